// SPDX-License-Identifier: MIT
#pragma once

class AssetWriter;

// The run's effects ("fx/..."): the catch spark, the miss puff, the coin sparkle, the fall
// glow along the bottom edge, the progress bar's track, fill and finish flag, and the tab
// that marks where a rope runs off the top of the window.
class EffectArt {
public:
    static constexpr int kTrackWidth = 520;
    static constexpr int kTrackHeight = 14;
    // The window's width: the glow is drawn at its own size.
    static constexpr int kGlowWidth = 1136;
    static constexpr int kGlowHeight = 12;
    static constexpr int kMarkerWidth = 30;
    static constexpr int kMarkerHeight = 32;

    explicit EffectArt(AssetWriter& out) : out_(out) {}
    // Draws and writes every image of this group; throws std::runtime_error on a write error.
    void drawAll();

private:
    void spark();
    void puff();
    void sparkle();
    void fallGlow();
    void progressTrack();
    void progressFill();
    void progressFlag();
    void anchorMarker();

    AssetWriter& out_;
};
