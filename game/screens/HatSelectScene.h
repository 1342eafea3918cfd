#pragma once

#include <functional>

#include "engine/Layer.h"

// Placeholder popup until the screen is built: an empty layer that keeps its opener's
// functions.
class HatSelectScene : public engine::Layer {
public:
    // The popup, autoreleased, or null when it cannot be initialised.
    static HatSelectScene* create();

    bool init() override;
    // Called after the popup has removed itself.
    void setFuncClose(std::function<void()> f) { funcClose = std::move(f); }
    // Called after every tap on a hat tile.
    void setFuncSelectHat(std::function<void()> f) { funcSelectHat = std::move(f); }

protected:
    HatSelectScene() = default;

    std::function<void()> funcClose;
    std::function<void()> funcSelectHat;
};
