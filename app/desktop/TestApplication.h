// SPDX-License-Identifier: MIT
#pragma once

#include "engine/Application.h"

namespace desktop {

// Stands in for the game's application object until the game has one: sets up the view and
// the search paths like the game will, and opens the "test" scene.
class TestApplication : public engine::Application {
public:
    // Runs the "test" scene; false when it is not registered.
    bool applicationDidFinishLaunching() override;
};

}  // namespace desktop
