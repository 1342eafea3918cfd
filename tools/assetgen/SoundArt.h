#pragma once

class AssetWriter;

// Every "sound/....mp3" the game plays: short effects made from a few voices with envelopes,
// peaking at -1 dBFS, and four seamless music loops peaking at -6 dBFS, sitting under them.
class SoundArt {
 public:
  explicit SoundArt(AssetWriter& out) : out_(out) {}
  void drawAll();  // named like the art modules': it writes every sound

 private:
  void effects();
  void loops();

  AssetWriter& out_;
};
