// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>

#include "base/Common.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/SceneRegistry.h"
#include "play/EndGameTest.h"

namespace vandrell {

// Screens opened alone the way --scene opens them, over a fresh install or over what an
// earlier run left, with counts of what they played and of the labels they show.
class ScreensTest : public EndGameTest {
protected:
    // Launches straight into the named screen ("levels", "hats", "shop", "tutorial").
    bool launchInto(const std::string& name) {
        game().setOption("scene", name);
        if (!game().launch()) return false;
        game().step(1);
        game().clearRecords();
        return true;
    }

    // Replaces whatever runs with the named screen (after a run, say).
    void openScreen(const std::string& name) {
        engine::Director::getInstance()->replaceScene(engine::SceneRegistry::create(name));
        game().step(1);
        game().clearRecords();
    }

    // Visible labels in the running scene that read text.
    int countLabels(const std::string& text) {
        int n = 0;
        for (engine::Label* label : game().findAll<engine::Label>()) {
            n += label->getString() == text && shown(label);
        }
        return n;
    }

    static bool shown(const engine::Node* node) {
        for (; node; node = node->getParent()) {
            if (!node->isVisible()) return false;
        }
        return true;
    }

    // Counts the calls of a close function.
    std::function<void()> counter(int& calls) {
        return [&calls] { ++calls; };
    }
};

}  // namespace vandrell
