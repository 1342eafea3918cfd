// SPDX-License-Identifier: MIT
#pragma once

class AssetWriter;

// The level select's twelve city tiles ("level_1.png" ... "level_12.png", 242 x 242): each
// city's landmark silhouette on a sky of its own hue; and from the same drawings the runs'
// far layers ("city/run_1.jpg" ...), the landmark on the dusk sky, a little wider than the
// window so that it can slide slowly behind the towers.
class CityArt {
public:
    static constexpr int kBackdropWidth = 1456;  // the window's 1136 and 320 to slide by
    static constexpr int kBackdropHeight = 640;

    explicit CityArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

private:
    AssetWriter& out_;
};
