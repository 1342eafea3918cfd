// SPDX-License-Identifier: MIT
#include "Monkey.h"

#include <vector>

#include "engine/Director.h"
#include "engine/InputEvent.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"

namespace desktop {
namespace {

// Feeds random touches and back keys into the director's input queue, one step for each
// beforeFrame call. A call counts the frame, notes the running scene, then takes one branch:
// advance a drag, count settling frames once the quota is sent, count down the gap, or start an
// action. A drag in progress comes first, so no other touch begins before it ends and a single
// touch id is enough. Random choices draw from random_, so adding or reordering a draw changes
// what a given seed plays.
constexpr int kTouchId = 9500;
// Frames between two actions: long enough for a popup to open between them now and then.
constexpr int kMinGap = 1;
constexpr int kMaxGap = 30;
constexpr int kMinDragFrames = 3;
constexpr int kMaxDragFrames = 20;
// Of all actions: taps, then drags; the rest are back keys.
constexpr float kTapShare = 0.78f;
constexpr float kDragShare = 0.17f;

// Buttons a finger could press now: enabled, with every ancestor visible.
void collectButtons(engine::Node* node, std::vector<engine::MenuItem*>& out) {
    // A hidden node ends the walk for its whole subtree, which is how a button under a hidden
    // ancestor is left out without looking upwards.
    if (!node->isVisible()) return;
    if (auto* item = dynamic_cast<engine::MenuItem*>(node)) {
        if (item->isEnabled()) out.push_back(item);
    }
    for (engine::Node* child : node->getChildren()) collectButtons(child, out);
}

}  // namespace

Monkey::Monkey(long events, unsigned long seed) : events_(events), random_(seed) {}

float Monkey::uniform(float from, float to) {
    return std::uniform_real_distribution<float>(from, to)(random_);
}

void Monkey::beforeFrame(engine::Director& director) {
    ++frames_;
    if (engine::Scene* scene = director.getRunningScene()) {
        const std::string& name = scene->getName().empty() ? "unnamed" : scene->getName();
        // Counts arrivals, not frames: scenes named A, A, B, A in turn give A 2 and B 1. Without
        // the word "unnamed", a nameless first scene would equal the initially empty lastScene_
        // and go uncounted.
        if (name != lastScene_) ++scenes_[name];
        lastScene_ = name;
    }
    // Tested before the quota, because the last action may be a drag that still owes its
    // TouchEnded.
    if (dragging()) {
        continueDrag(director);
    } else if (sent_ >= events_) {
        ++settle_;
    } else if (wait_ > 0) {
        --wait_;
    } else {
        startAction(director);
        // Drag frames do not use up this gap, since the drag branch runs first. A wait of 1 leaves
        // one idle frame between a tap and the next action.
        wait_ = std::uniform_int_distribution<int>(kMinGap, kMaxGap)(random_);
    }
}

void Monkey::startAction(engine::Director& director) {
    ++sent_;
    // A pick of 0.5 is a tap, 0.9 a drag (below 0.78 + 0.17 = 0.95) and 0.97 a back key.
    const float pick = uniform(0.0f, 1.0f);
    if (pick < kTapShare) {
        tap(director);
    } else if (pick < kTapShare + kDragShare) {
        startDrag(director);
    } else {
        ++backKeys_;
        director.queueInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyPressed,
                                                         engine::KeyCode::Back));
        director.queueInput(engine::InputEvent::keyEvent(engine::InputEvent::Type::KeyReleased,
                                                         engine::KeyCode::Back));
    }
}

void Monkey::tap(engine::Director& director) {
    ++taps_;
    const engine::Size size = director.getVisibleSize();
    float x = uniform(0.0f, size.width);
    float y = uniform(0.0f, size.height);
    if (uniform(0.0f, 1.0f) < 0.5f) buttonPoint(director, x, y);
    using Type = engine::InputEvent::Type;
    director.queueInput(engine::InputEvent::touch(Type::TouchBegan, kTouchId, x, y));
    director.queueInput(engine::InputEvent::touch(Type::TouchEnded, kTouchId, x, y));
}

// The centre of a random button on screen; false (x, y untouched) when there is none.
bool Monkey::buttonPoint(engine::Director& director, float& x, float& y) {
    std::vector<engine::MenuItem*> buttons;
    if (engine::Scene* scene = director.getRunningScene()) collectButtons(scene, buttons);
    if (buttons.empty()) return false;
    // Both bounds are inclusive, hence size() - 1; the empty check above keeps that from wrapping
    // round.
    engine::MenuItem* button =
        buttons[std::uniform_int_distribution<size_t>(0, buttons.size() - 1)(random_)];
    const engine::Size& size = button->getContentSize();
    const engine::Vec2 centre =
        button->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
    x = centre.x;
    y = centre.y;
    return true;
}

void Monkey::startDrag(engine::Director& director) {
    ++drags_;
    const engine::Size size = director.getVisibleSize();
    dragX_ = uniform(0.0f, size.width);
    dragY_ = uniform(0.0f, size.height);
    dragLeft_ = std::uniform_int_distribution<int>(kMinDragFrames, kMaxDragFrames)(random_);
    // The drawn end point becomes a per-frame step: from 200 to 800 in 10 frames is 60 a frame.
    dragDx_ = (uniform(0.0f, size.width) - dragX_) / float(dragLeft_);
    dragDy_ = (uniform(0.0f, size.height) - dragY_) / float(dragLeft_);
    director.queueInput(
        engine::InputEvent::touch(engine::InputEvent::Type::TouchBegan, kTouchId, dragX_, dragY_));
}

void Monkey::continueDrag(engine::Director& director) {
    dragX_ += dragDx_;
    dragY_ += dragDy_;
    --dragLeft_;
    // Decided after the decrement, so a 3-frame drag queues TouchMoved, TouchMoved, TouchEnded,
    // and the end falls on the target point.
    const auto type =
        dragLeft_ > 0 ? engine::InputEvent::Type::TouchMoved : engine::InputEvent::Type::TouchEnded;
    director.queueInput(engine::InputEvent::touch(type, kTouchId, dragX_, dragY_));
}

std::string Monkey::summary() const {
    std::string scenes;
    for (const auto& [name, visits] : scenes_) {
        scenes += (scenes.empty() ? "" : ", ") + name + " " + std::to_string(visits);
    }
    return "monkey: " + std::to_string(sent_) + " events (" + std::to_string(taps_) + " taps, " +
           std::to_string(drags_) + " drags, " + std::to_string(backKeys_) + " back keys) in " +
           std::to_string(frames_) + " frames, " + std::to_string(launches_) +
           " launches; scenes shown: " + (scenes.empty() ? "none" : scenes);
}

}  // namespace desktop
