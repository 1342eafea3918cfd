// SPDX-License-Identifier: MIT
// vandrell_assetgen: draws every image and synthesises every sound the game names, into the
// "res" folder of the resource root, the desktop icons at their theme sizes, and a contact
// sheet of all images.
//
//   vandrell_assetgen --out ROOT --black-font FILE --light-font FILE --sheet FILE.png
//                     --icons DIR

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include "AssetWriter.h"
#include "ButtonArt.h"
#include "CityArt.h"
#include "ContactSheet.h"
#include "EffectArt.h"
#include "HeroArt.h"
#include "IconSet.h"
#include "Lettering.h"
#include "ScreenArt.h"
#include "SkyArt.h"
#include "SoundArt.h"
#include "TowerArt.h"
#include "UiArt.h"

namespace {

struct Options {
    std::string out, blackFont, lightFont, sheet, icons;
};

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--out")
            o.out = argv[i + 1];
        else if (key == "--black-font")
            o.blackFont = argv[i + 1];
        else if (key == "--light-font")
            o.lightFont = argv[i + 1];
        else if (key == "--sheet")
            o.sheet = argv[i + 1];
        else if (key == "--icons")
            o.icons = argv[i + 1];
        else
            return false;
    }
    return !o.out.empty() && !o.blackFont.empty() && !o.lightFont.empty() && !o.sheet.empty() &&
           !o.icons.empty();
}

void drawArt(AssetWriter& out, const Lettering& letters) {
    SkyArt(out).drawAll();
    TowerArt(out).drawAll();
    HeroArt(out).drawAll();
    ButtonArt(out).drawAll();
    UiArt(out, letters).drawAll();
    CityArt(out, letters).drawAll();
    EffectArt(out).drawAll();
    ScreenArt(out, letters).drawAll();
}

int run(const Options& o) {
    // Lettering goes last: it tears down Cairo's font caches.
    Lettering letters(o.blackFont, o.lightFont);
    ContactSheet sheet;
    const std::filesystem::path res = std::filesystem::path(o.out) / "res";
    // Start clean so a renamed image never lingers from an earlier build.
    std::filesystem::remove_all(res);
    std::filesystem::create_directories(res);
    AssetWriter out(res.string(), sheet);
    // Sound needs nothing from the art, so it is made alongside.
    std::exception_ptr soundError;
    std::thread sound([&out, &soundError] {
        try {
            SoundArt(out).drawAll();
        } catch (...) {
            soundError = std::current_exception();
        }
    });
    try {
        drawArt(out, letters);
    } catch (...) {
        sound.join();
        throw;
    }
    sound.join();
    if (soundError) std::rethrow_exception(soundError);
    IconSet::write(o.icons);
    sheet.write(o.sheet, letters);
    std::printf("assetgen: %d files in %s, contact sheet %s\n", out.filesWritten(),
                res.string().c_str(), o.sheet.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: %s --out ROOT --black-font FILE --light-font FILE --sheet FILE.png "
                     "--icons DIR\n",
                     argv[0]);
        return 2;
    }
    try {
        return run(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
