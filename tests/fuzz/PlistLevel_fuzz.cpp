// SPDX-License-Identifier: MIT
// Property lists as the level file: any bytes through the reader, and every level laid out
// from what it gives.
#include <string>

#include "FuzzWorld.h"
#include "engine/Layer.h"
#include "engine/PlistReader.h"
#include "play/LevelLayout.h"

using namespace vandrell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld::get();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::Value root;
    std::string error;
    const bool parsed = engine::PlistReader::parse(text, root, error);
    FuzzWorld::require(parsed || !error.empty(), "a refused list says why");
    if (!parsed || root.getType() != engine::Value::Type::Map) return 0;
    engine::Layer* container = engine::Layer::create();
    for (int level = 1; level <= 12; ++level) {
        LevelLayout layout = LevelLayout::build(root.asValueMap(), level);
        FuzzWorld::require(layout.isValid() || !layout.getError().empty(), "a bad level says why");
        FuzzWorld::require(layout.isValid() || layout.getTrees().empty(),
                           "a bad level has no towers");
        layout.addFinishMarker(container);
    }
    engine::Director::getInstance()->mainLoop(0.0f);  // drains the autorelease pool
    return 0;
}
