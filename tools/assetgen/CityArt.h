// SPDX-License-Identifier: MIT
#pragma once

class AssetWriter;
class Lettering;

// The level select's twelve city tiles ("level_1.png" ... "level_12.png", 242 x 242): each
// city's landmark silhouette on a sky of its own hue; and for the runs, from the same
// drawings, the city's dusk sky ("city/sky_1.jpg" ..., window-sized), its landmark alone
// ("city/landmark_1.png" ..., standing on its lower edge) to slide slowly over that sky, and
// its name lettered for the start of the run ("city/name_1.png" ...).
class CityArt {
public:
    static constexpr int kSkyWidth = 1136;  // the window
    static constexpr int kSkyHeight = 640;
    static constexpr int kGroundUp = 24;  // the far ground line, above the sky's lower edge
    static constexpr double kLandmarkScale = 1.45;
    static constexpr double kNameSize = 44;

    CityArt(AssetWriter& out, const Lettering& letters) : out_(out), letters_(letters) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

private:
    AssetWriter& out_;
    const Lettering& letters_;
};
