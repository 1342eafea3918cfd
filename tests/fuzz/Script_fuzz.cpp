// SPDX-License-Identifier: MIT
// Scripts: any bytes parsed; a script that parses yields its events for every frame it names.
#include <string>
#include <vector>

#include "FuzzWorld.h"
#include "engine/ScriptedInput.h"

using namespace vandrell;

// Feeds the bytes to ScriptedInput::parse and follows one of two paths. A refusal must leave an
// error that begins with "line " and an empty command list; a success has each command's frame
// queried for events and screenshots, with the answers discarded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::ScriptedInput script;
    std::string error;
    if (!script.parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        FuzzWorld::require(error.rfind("line ", 0) == 0, "an error names its line");
        FuzzWorld::require(script.getCommands().empty(), "a refused script keeps nothing");
        return 0;
    }
    std::vector<engine::InputEvent> events;
    for (const auto& command : script.getCommands()) {
        FuzzWorld::require(command.frame >= 1, "frames count from 1");
        events.clear();
        script.eventsForFrame(command.frame, events);
        // The frame after is queried too, except at kMaxFrame, so no query goes past the limit.
        if (command.frame < engine::ScriptedInput::kMaxFrame) {
            script.eventsForFrame(command.frame + 1, events);
        }
        script.screenshotsForFrame(command.frame);
    }
    script.getLastFrame();
    return 0;
}
