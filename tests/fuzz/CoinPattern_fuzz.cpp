// SPDX-License-Identifier: MIT
// Coin pattern files: any bytes loaded, shown, collected and pulled by the magnet. The seed
// corpus holds a huge grid (past the size limit) beside the game's own patterns.
#include "FuzzWorld.h"
#include "engine/Layer.h"
#include "engine/Rect.h"
#include "play/Coin.h"

using namespace vandrell;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::get();
    world.write("coin_fuzz", data, size);
    Coin* pattern = Coin::createWithFileName("coin_fuzz");
    FuzzWorld::require(size <= Coin::kMaxFileBytes || pattern->getRows().empty(),
                       "a file over the size limit gives no coins");
    FuzzWorld::require(pattern->getRows().size() <= Coin::kMaxRows, "rows capped");
    for (const auto& row : pattern->getRows()) {
        FuzzWorld::require(row.size() <= Coin::kMaxColumns, "columns capped");
    }
    FuzzWorld::require(pattern->getRows().empty() || pattern->getScale() > 0.0f,
                       "a pattern with coins has a scale above 0");
    engine::Layer* container = engine::Layer::create();
    pattern->show(true, container, engine::Vec2(100.0f, 200.0f));
    const engine::Vec2 head(150.0f, 250.0f);
    for (int frame = 0; frame < 3; ++frame) pattern->moveToPoint(head);
    pattern->checkWithPoint(head, engine::Rect(0.0f, 0.0f, 400.0f, 400.0f));
    pattern->release();
    engine::Director::getInstance()->mainLoop(0.0f);
    return 0;
}
