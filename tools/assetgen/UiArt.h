// SPDX-License-Identifier: MIT
#pragma once

#include <cairo.h>

#include <string>

#include "Rgb.h"

class AssetWriter;
class Lettering;

// Title banners, coins, plates, check marks, locks, badges, the shop's power-up cards and the
// app icon.
class UiArt {
public:
    UiArt(AssetWriter& out, const Lettering& letters) : out_(out), letters_(letters) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

    // A gold coin of radius r centred on (cx, cy).
    static void coin(cairo_t* cr, double cx, double cy, double r);
    // A padlock whose body is w wide, centred on (cx, cy).
    static void padlock(cairo_t* cr, double cx, double cy, double w);
    // The app icon, drawn on a kIconSide square; scale the context for other sizes.
    static constexpr int kIconSide = 192;
    static void drawIcon(cairo_t* cr);

private:
    void ribbon(const std::string& file, const std::string& text, int w, int h, Rgb colour);
    void coins();
    void timerPlate();
    void checkMark();
    void locks();
    void highlight();
    void badge();
    void shopCard(const std::string& file, const std::string& caption, int kind);
    void launcherIcon();

    AssetWriter& out_;
    const Lettering& letters_;
};
