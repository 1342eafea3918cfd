// SPDX-License-Identifier: MIT
#pragma once

class AssetWriter;

// Every "sound/....mp3" the game plays: short effects made from a few voices with envelopes,
// peaking at -1 dBFS, and four seamless music loops peaking at -6 dBFS, sitting under them.
class SoundArt {
public:
    explicit SoundArt(AssetWriter& out) : out_(out) {}
    // Synthesises and writes every sound; throws std::runtime_error on an encoding or write
    // error.
    void drawAll();

private:
    void effects();
    void loops();

    AssetWriter& out_;
};
