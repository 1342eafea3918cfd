// SPDX-License-Identifier: MIT
#pragma once

#include "Rgb.h"

// Every colour of the game's art in one place: change one here and the build redraws all.
namespace palette {

// Dusk sky, top to horizon; the last stop is held flat near the bottom so that the scrolling
// strips, whose sky is painted in, meet the background without a seam.
constexpr Rgb kSkyTop = Rgb::hex(0x241a45);
constexpr Rgb kSkyMid = Rgb::hex(0x6a3d7a);
constexpr Rgb kSkyHorizon = Rgb::hex(0xf28c5b);
constexpr double kSkyMidStop = 0.45;
constexpr double kSkyHorizonStop = 0.78;

constexpr Rgb kFarSkyline = Rgb::hex(0x3b2f5e);
constexpr Rgb kFarWindow = Rgb::hex(0xf7c873);
constexpr double kFarWindowAlpha = 0.4;

constexpr Rgb kSlate = Rgb::hex(0x4a5f80);
constexpr Rgb kBrick = Rgb::hex(0x9a5240);
constexpr Rgb kTeal = Rgb::hex(0x2f7a78);
constexpr double kSideFaceDarker = 0.12;

constexpr Rgb kWindowLit = Rgb::hex(0xffd98a);
constexpr Rgb kWindowDark = Rgb::hex(0x2a2f45);

constexpr Rgb kLimb = Rgb::hex(0x111318);
constexpr Rgb kRim = Rgb::hex(0xffffff);
// Wide enough to read on the darkest tower face and window (see ART-NOTES.md).
constexpr double kRimWidth = 3.0;
// The run's head image keeps its size (the coins are collected with its box): a narrower rim
// leaves the tallest hats room.
constexpr double kHeadRimWidth = 2.0;

constexpr Rgb kRope = Rgb::hex(0xc89b5a);

constexpr Rgb kCoinFace = Rgb::hex(0xffc933);
constexpr Rgb kCoinRim = Rgb::hex(0xe59a00);

constexpr Rgb kPrimary = Rgb::hex(0xff7a45);
constexpr Rgb kSecondary = Rgb::hex(0x3aa0d8);
constexpr Rgb kNeutral = Rgb::hex(0x8a8fa3);
constexpr double kButtonRimDarker = 0.2;

constexpr Rgb kText = Rgb::hex(0xffffff);
constexpr Rgb kTextOutline = Rgb::hex(0x2a1d3d);
constexpr Rgb kPrice = Rgb::hex(0xcf2736);

// Supporting colours the art direction (docs/art-direction.md) leaves open, chosen to sit with
// the ones above.
constexpr Rgb kCard = Rgb::hex(0xfff4e6);
constexpr Rgb kCardEdge = Rgb::hex(0xe8c9a8);
constexpr Rgb kGood = Rgb::hex(0x45b649);
constexpr Rgb kStreet = Rgb::hex(0x221a3a);
constexpr Rgb kFinishRed = Rgb::hex(0xe8323c);
constexpr Rgb kCloud = Rgb::hex(0xffffff);
constexpr double kCloudAlpha = 0.9;

}  // namespace palette
