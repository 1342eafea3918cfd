// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "backend/Backend.h"

namespace engine {
namespace null {

// No devices: delivers only what a test pushed into it.
class NullInputSource : public InputSource {
public:
    void poll(std::vector<InputEvent>& out) override;
    // Queues an event for the next poll.
    void push(const InputEvent& event) { pending_.push_back(event); }

private:
    std::vector<InputEvent> pending_;
};

}  // namespace null
}  // namespace engine
