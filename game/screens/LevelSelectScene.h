#pragma once

#include <functional>

#include "engine/Layer.h"

// Placeholder popup until the screen is built: an empty layer that keeps its opener's
// functions.
class LevelSelectScene : public engine::Layer {
public:
    // The popup, autoreleased, or null when it cannot be initialised.
    static LevelSelectScene* create();

    bool init() override;
    // Called after the popup has removed itself.
    void setFuncClose(std::function<void()> f) { funcClose = std::move(f); }

protected:
    LevelSelectScene() = default;

    std::function<void()> funcClose;
};
