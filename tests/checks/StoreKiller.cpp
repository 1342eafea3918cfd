// SPDX-License-Identifier: MIT
#include "StoreKiller.h"

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "backend/Backend.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "play/GhostFile.h"

namespace {

// Enough keys that one write takes a while, so kills land inside it.
constexpr int kKeys = 300;
// Longest wait between a writer's first flush and its kill, in microseconds.
constexpr int kMaxKillDelayMicros = 4000;
// A writer not through its first flush by then hangs.
constexpr int kReadyTimeoutMillis = 10000;
// What the file holds where no writer may write.
const char* const kUntouchable = "# settings\nint generation=7\n";
const char* const kLinkTarget = "linked/settings.txt";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// True once the writer said it is ready; false when it died or hung first.
bool waitReady(int readyFd) {
    pollfd ready{readyFd, POLLIN, 0};
    char byte = 0;
    return ::poll(&ready, 1, kReadyTimeoutMillis) == 1 && ::read(readyFd, &byte, 1) == 1;
}

std::string key(int i) { return "key_" + std::to_string(i); }
// The letter comes round every 26 generations: 1 and 27 both give 'b', while neighbouring
// generations always differ.
std::string text(int generation) { return std::string(64, char('a' + generation % 26)); }

// A level's ghost written after each flush, as a won run writes it: every field carries the
// generation, so a file mixing two shows.
constexpr int kGhostTaps = 400;

std::string ghostPath(const std::string& folder) { return folder + "ghost-1.txt"; }

vandrell::GhostRecord ghostOf(int generation) {
    vandrell::GhostRecord record;
    record.level = 1;
    record.seed = generation;
    record.time = float(generation);
    record.frames.assign(size_t(kGhostTaps), 1.0f / 60.0f);
    for (int i = 0; i < kGhostTaps; ++i) {
        record.taps.push_back({static_cast<unsigned long>(i + 1), float(generation), float(i)});
    }
    return record;
}

// Empty when the ghost in folder is one whole generation; otherwise what is wrong.
std::string checkGhost(const std::string& folder, int& ghostGeneration) {
    std::optional<vandrell::GhostRecord> ghost = vandrell::GhostFile::load(ghostPath(folder));
    if (!ghost) return "the ghost file was lost or refused";
    ghostGeneration = int(ghost->seed);
    if (ghost->time != float(ghostGeneration) || ghost->taps.size() != size_t(kGhostTaps)) {
        return "a ghost file of two generations";
    }
    for (const vandrell::GhostRecord::Tap& tap : ghost->taps) {
        if (tap.x != float(ghostGeneration)) return "a ghost file of two generations";
    }
    return std::string();
}

engine::UserDefault* openStore(const std::string& folder) {
    // Starts from a new Director, so nothing set up for an earlier folder is carried over; the
    // folder is set before the store is asked for.
    engine::Director::reset();
    engine::Director* director = engine::Director::getInstance();
    director->setBackend(engine::createNullBackend());
    director->getFileUtils()->setWritablePath(folder);
    return director->getUserDefault();
}

// Writer process: bumps the generation, writes it under every key, flushes, for ever. Says
// "ready" through the pipe after its first flush, saved or not (a second copy saves nothing).
[[noreturn]] void writeForever(const std::string& folder, int readyFd) {
    engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::UserDefault* store = openStore(folder);
    bool told = false;
    for (;;) {
        int generation = store->getIntegerForKey("generation", 0) + 1;
        for (int i = 0; i < kKeys; ++i) store->setIntegerForKey(key(i), generation);
        store->setStringForKey("text", text(generation));
        store->setIntegerForKey("generation", generation);
        store->flush();
        // Only the copy that saves the settings keeps ghosts, as in the game.
        if (store->isSaving()) vandrell::GhostFile::save(ghostPath(folder), ghostOf(generation));
        if (!told) {
            char byte = 1;
            (void)!::write(readyFd, &byte, 1);
            ::close(readyFd);
            told = true;
        }
    }
}

}  // namespace

StoreKiller::StoreKiller(std::string folder, unsigned seed, Layout layout)
    : folder_(std::move(folder)), seed_(seed), layout_(layout) {
    if (!folder_.empty() && folder_.back() != '/') folder_ += '/';
}

bool StoreKiller::layoutNamed(const std::string& name, Layout& layout) {
    const std::pair<const char*, Layout> names[] = {{"file", Layout::File},
                                                    {"symlink", Layout::Symlink},
                                                    {"nolock", Layout::NoLock},
                                                    {"fifo", Layout::Fifo}};
    for (const auto& [known, value] : names) {
        if (name == known) {
            layout = value;
            return true;
        }
    }
    return false;
}

void StoreKiller::prepare() {
    namespace fs = std::filesystem;
    const std::string file = folder_ + engine::UserDefault::kFileName;
    switch (layout_) {
        case Layout::File: break;
        case Layout::Symlink:
            fs::create_directories(folder_ + "linked");
            fs::create_symlink(kLinkTarget, file);
            break;
        case Layout::NoLock:
            std::ofstream(file, std::ios::binary) << kUntouchable;
            fs::create_directories(file + ".lock");
            break;
        case Layout::Fifo: ::mkfifo(file.c_str(), 0644); break;
    }
}

// The checking process holds no store while it forks: its lock would pass to the writers.
int StoreKiller::startWriter(int& readyFd) const {
    // The parent closes its writing end after the fork, so a writer that dies early makes read()
    // in run() return 0 instead of waiting for ever.
    int ready[2];
    if (::pipe(ready) != 0) return -1;
    pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        // Never returns, so the child cannot run on into the parent's code.
        writeForever(folder_, ready[1]);
    }
    ::close(ready[1]);
    readyFd = ready[0];
    return child;
}

StoreKiller::Report StoreKiller::run(int cycles, int writers) {
    Report report;
    std::mt19937 random(seed_);
    std::uniform_int_distribution<int> delay(0, kMaxKillDelayMicros);
    engine::Director::reset();
    prepare();
    for (int cycle = 0; cycle < cycles && report.failures == 0; ++cycle) {
        std::vector<pid_t> children;
        for (int w = 0; w < writers; ++w) {
            int readyFd = -1;
            pid_t child = startWriter(readyFd);
            if (child < 0) {
                fail(report, "cannot start a writer");
                break;
            }
            children.push_back(child);
            if (!waitReady(readyFd)) fail(report, "a writer died or hung before its first flush");
            ::close(readyFd);
        }
        for (pid_t child : children) {
            ::usleep(useconds_t(delay(random)));
            ::kill(child, SIGKILL);
            int status = 0;
            ::waitpid(child, &status, 0);
            report.kills += WIFSIGNALED(status) ? 1 : 0;
        }
        ++report.cycles;
        if (!check(cycle, report)) break;
    }
    engine::Director::reset();
    return report;
}

bool StoreKiller::check(int cycle, Report& report) {
    namespace fs = std::filesystem;
    const std::string at = "cycle " + std::to_string(cycle) + ": ";
    if (writesAllowed()) checkGeneration(at, report);
    if (!writesAllowed()) checkUnwritten(at, report);
    if (layout_ == Layout::Symlink && !fs::is_symlink(folder_ + engine::UserDefault::kFileName)) {
        fail(report, at + "the link was replaced by a file");
    }
    for (const std::string& folder : {folder_, folder_ + "linked"}) {
        std::error_code ec;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.find("corrupt") != std::string::npos) fail(report, at + "set aside as " + name);
        }
    }
    return report.failures == 0;
}

// Nobody may write: the file (or FIFO) is as it was, and no writer left a temporary file.
bool StoreKiller::checkUnwritten(const std::string& at, Report& report) {
    namespace fs = std::filesystem;
    const std::string file = folder_ + engine::UserDefault::kFileName;
    if (layout_ == Layout::NoLock && readFile(file) != kUntouchable) {
        fail(report, at + "a copy without the lock wrote the file");
    }
    if (layout_ == Layout::Fifo && !fs::is_fifo(file)) fail(report, at + "the FIFO was replaced");
    for (const auto& entry : fs::directory_iterator(folder_)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) fail(report, at + "a writer wrote " + name);
    }
    return report.failures == 0;
}

void StoreKiller::checkGeneration(const std::string& at, Report& report) {
    std::vector<std::string> warnings;
    engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Warning) warnings.push_back(line);
    });
    engine::UserDefault* store = openStore(folder_);
    const int generation = store->getIntegerForKey("generation", -1);
    if (generation < 1) fail(report, at + "the store was lost");
    if (generation < seen_) fail(report, at + "an older store came back");
    for (int i = 0; i < kKeys && report.failures == 0; ++i) {
        if (store->getIntegerForKey(key(i), -1) != generation)
            fail(report, at + "a torn store at " + key(i));
    }
    if (generation >= 1 && store->getStringForKey("text") != text(generation)) {
        fail(report, at + "a torn text value");
    }
    int ghostGeneration = 0;
    const std::string ghostWrong = checkGhost(folder_, ghostGeneration);
    if (!ghostWrong.empty()) fail(report, at + ghostWrong);
    if (ghostGeneration < seenGhost_) fail(report, at + "an older ghost came back");
    if (ghostGeneration > generation) fail(report, at + "a ghost newer than its store");
    seenGhost_ = std::max(seenGhost_, ghostGeneration);
    if (!warnings.empty()) fail(report, at + "the store warned: " + warnings.front());
    if (generation > seen_) report.flushesSeen += generation - seen_;
    seen_ = std::max(seen_, generation);
    engine::Director::reset();  // releases the lock before the next writers start
    engine::Log::setSink(nullptr);
}

void StoreKiller::fail(Report& report, const std::string& what) const {
    // Each failure is counted but only the first is described, as later ones may just follow from
    // it.
    if (report.failures++ == 0) report.firstFailure = what;
}
