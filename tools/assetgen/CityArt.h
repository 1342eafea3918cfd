// SPDX-License-Identifier: MIT
#pragma once

class AssetWriter;

// The level select's twelve city tiles ("level_1.png" ... "level_12.png", 242 x 242): each
// city's landmark silhouette on a sky of its own hue.
class CityArt {
public:
    explicit CityArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

private:
    AssetWriter& out_;
};
