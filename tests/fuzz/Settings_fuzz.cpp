// SPDX-License-Identifier: MIT
// The settings file: any bytes loaded, as the file itself and through a symbolic link. A file
// the store takes must come back the same after a save and a fresh load (the link staying a
// link); a file it refuses must be kept aside byte for byte. With a lock that cannot be opened,
// or a FIFO in the file's place, nothing may be written and nothing may wait.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FuzzWorld.h"
#include "engine/UserDefault.h"

using namespace vandrell;

namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void clear(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
}

engine::UserDefault* loadedStore() {
    engine::UserDefault* store = engine::Director::getInstance()->getUserDefault();
    store->reload();
    store->hasKey("C_COIN");  // loads
    return store;
}

// The file at the store's name, or a link there to linked/settings.txt.
void takeOrRefuse(const std::string& bytes, bool linked) {
    const fs::path& dir = FuzzWorld::get().dir();
    const fs::path file = linked ? dir / "linked" / "settings.txt" : dir / "settings.txt";
    clear(dir);
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    if (linked) fs::create_symlink("linked/settings.txt", dir / "settings.txt");
    engine::UserDefault* store = loadedStore();
    const fs::path aside = file.string() + ".corrupt-1";
    if (fs::exists(aside)) {
        FuzzWorld::require(readAll(aside) == bytes, "a refused file is kept aside unchanged");
        return;
    }
    const std::string taken = store->toText();
    FuzzWorld::require(store->flush(), "a file the store took can be saved");
    store->reload();
    FuzzWorld::require(store->toText() == taken, "what was saved reads back the same");
    FuzzWorld::require(!fs::exists(aside), "what the store wrote it takes");
    FuzzWorld::require(!linked || fs::is_symlink(dir / "settings.txt"), "the link stays a link");
}

// No lock (a folder in its place), or a FIFO for the file: read what can be read, write nothing.
void neverWrites(const std::string& bytes, bool fifo) {
    const fs::path& dir = FuzzWorld::get().dir();
    clear(dir);
    if (fifo) {
        ::mkfifo((dir / "settings.txt").c_str(), 0644);
    } else {
        std::ofstream(dir / "settings.txt", std::ios::binary) << bytes;
        fs::create_directories(dir / "settings.txt.lock");
    }
    engine::UserDefault* store = loadedStore();
    store->setIntegerForKey("C_COIN", 1);
    FuzzWorld::require(!store->flush(), "a store without its lock or file saves nothing");
    store->reload();
    FuzzWorld::require(fifo ? fs::is_fifo(dir / "settings.txt")
                            : readAll(dir / "settings.txt") == bytes,
                       "the file is as it was");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    takeOrRefuse(bytes, false);
    takeOrRefuse(bytes, true);
    neverWrites(bytes, false);
    static bool fifoTried = false;  // the same whatever the bytes
    if (!fifoTried) neverWrites(bytes, true);
    fifoTried = true;
    return 0;
}
