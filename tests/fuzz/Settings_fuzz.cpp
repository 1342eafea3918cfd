// SPDX-License-Identifier: MIT
// The settings file: any bytes loaded. A file the store takes must come back the same after a
// save and a fresh load; a file it refuses must be kept aside byte for byte.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzWorld.h"
#include "engine/UserDefault.h"

using namespace vandrell;

namespace {
std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzWorld& world = FuzzWorld::get();
    for (const auto& entry : std::filesystem::directory_iterator(world.dir())) {
        std::filesystem::remove(entry.path());
    }
    world.write(engine::UserDefault::kFileName, data, size);
    engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
    store->reload();
    store->hasKey("C_COIN");  // loads
    const std::filesystem::path aside = world.dir() / "settings.txt.corrupt-1";
    if (std::filesystem::exists(aside)) {
        FuzzWorld::require(readAll(aside) == std::string(reinterpret_cast<const char*>(data), size),
                           "a refused file is kept aside unchanged");
        return 0;
    }
    const std::string taken = store->toText();
    FuzzWorld::require(store->flush(), "a file the store took can be saved");
    store->reload();
    FuzzWorld::require(store->toText() == taken, "what was saved reads back the same");
    FuzzWorld::require(!std::filesystem::exists(aside), "what the store wrote it takes");
    return 0;
}
