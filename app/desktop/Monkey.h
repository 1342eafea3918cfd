// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <random>
#include <string>

namespace engine {
class Director;
}

namespace desktop {

// vandrell --monkey N: N random actions sent to whatever screen is showing, through the same
// input path as a finger: taps (half of them on a button that is on screen, the rest
// anywhere), drags across the screen and back keys, a few frames apart. Its own generator,
// seeded by --seed, so the game's random sequence is untouched and a run can be repeated.
class Monkey {
public:
    // Frames after the last action before the run ends, so that it is handled.
    static constexpr int kSettleFrames = 60;

    Monkey(long events, unsigned long seed);

    // Called before every frame: continues a drag, or starts the next action when it is due.
    void beforeFrame(engine::Director& director);
    // True once every action was sent and has had kSettleFrames to settle.
    bool done() const { return sent_ >= events_ && settle_ >= kSettleFrames && !dragging(); }
    // A new launch of the game (the back key on the menu ended the last one).
    void relaunched() { ++launches_; }
    // "monkey: ..." with what was sent, over how many frames and launches, and the scenes seen.
    std::string summary() const;

private:
    bool dragging() const { return dragLeft_ > 0; }
    void startAction(engine::Director& director);
    void tap(engine::Director& director);
    void startDrag(engine::Director& director);
    void continueDrag(engine::Director& director);
    bool buttonPoint(engine::Director& director, float& x, float& y);
    float uniform(float from, float to);

    long events_;
    long sent_ = 0;
    long taps_ = 0;
    long drags_ = 0;
    long backKeys_ = 0;
    long frames_ = 0;
    long launches_ = 1;
    int wait_ = 0;
    int settle_ = 0;
    int dragLeft_ = 0;
    float dragX_ = 0.0f, dragY_ = 0.0f, dragDx_ = 0.0f, dragDy_ = 0.0f;
    std::string lastScene_;
    std::map<std::string, long> scenes_;
    std::mt19937_64 random_;
};

}  // namespace desktop
