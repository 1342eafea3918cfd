// SPDX-License-Identifier: MIT
#pragma once

#include <functional>

#include "engine/Layer.h"

namespace vandrell {

// The popup laid over a paused run: it dims the level, shows the title and offers exit (a new
// main menu), resume and replay (a new power-up shop for the same level). Leaving abandons the
// run: nothing is recorded or counted. It has no key handler: the back key stays with the
// gameplay scene, which ignores pause requests while paused. The scene adds it at z-order 200.
class PauseLayer : public engine::Layer {
public:
    // The popup, autoreleased, or null when the layer cannot be initialised.
    static PauseLayer* create();

    bool init() override;
    // Lays out the modal blocker, the dimmer, the title and the three buttons.
    void addDesign();
    // The function the resume button calls before the popup removes itself (copied; a later
    // call replaces it). Without one, resume only removes the popup.
    void setResumeFunc(const std::function<void()>& func) { resumeFunc = func; }

protected:
    PauseLayer() = default;

private:
    void resume();

    std::function<void()> resumeFunc;
};

}  // namespace vandrell
