// SPDX-License-Identifier: MIT
// vandrell: the desktop program. Parses the command line and hands over to DesktopHost.
#include <cstdio>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "DesktopHost.h"
#include "engine/Log.h"

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#endif

#ifdef VANDRELL_HAS_GAME
#include "shell/AppDelegate.h"
#else
#include "TestApplication.h"
#endif

#ifndef VANDRELL_VERSION
#define VANDRELL_VERSION "0"
#endif

namespace {

#ifdef __GLIBC__
// The launch writes some 18 MiB into the heap once each (its textures, the files it decodes):
// as 4 KiB pages that is over 4,000 page faults, over a quarter of a launch. The heap grows here by
// this much at once, handed to the kernel as room for transparent huge pages, which fault it
// in 2 MiB at a time; what is never touched stays unmapped. Freed at once, it stays with the
// heap (no trim below M_TRIM_THRESHOLD) for what comes. Below M_MMAP_THRESHOLD, or it would be
// mapped on its own.
void reserveHeap() {
    constexpr size_t kReserve = 30u << 20;
    constexpr uintptr_t kHugePage = 2u << 20;
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    void* block = std::malloc(kReserve);
    const auto after = reinterpret_cast<uintptr_t>(sbrk(0));
    // Whole huge pages, short of the last one: malloc has written the heap's top there
    // already, and a huge page around that one word would count 2 MiB for nothing.
    const uintptr_t start = (before + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (after & ~(kHugePage - 1)) - kHugePage;
    // Only a heap that grew (not a sanitizer's allocator, nor a mapping of its own).
    if (block && after > before && end > start) {
        madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    }
    std::free(block);
}

#endif

// One heap for all threads: the launch decodes files on helper threads, and what they free
// must serve the textures and scenes that come after instead of staying in their own arenas
// (that cost several MiB of peak memory). For a game with a screen, every buffer from that
// heap, none mapped on its own: the launch decodes file after file into buffers of a few
// hundred KiB to a few MiB that it frees at once, and a mapped one goes back to the system
// when freed, so the next is faulted in and zeroed by the kernel again. Nor is the heap's free
// top handed back as soon as it is free: the next file takes it. The proof and an import's
// check draw nothing and keep their own growth low.
void tuneHeap(bool drawing) {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
    if (!drawing) return;
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    reserveHeap();
#else
    (void)drawing;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    desktop::LaunchOptions options;
    std::string error;
    if (!desktop::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options,
                                     error)) {
        std::fprintf(stderr, "vandrell: %s\n", error.c_str());
        return desktop::DesktopHost::kBadInput;
    }
    tuneHeap(!options.prove && options.importFile.empty());
    if (options.help) {
        std::fputs(desktop::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("vandrell %s\n", VANDRELL_VERSION);
        return 0;
    }
    // A plain start says nothing unless something is wrong; --verbose tells all.
    engine::Log::setMinLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
    // The start-up hook: one debug line under the tag "main", then the application object.
    engine::Log::debug("main: creating the application");
#ifdef VANDRELL_HAS_GAME
    vandrell::AppDelegate app;
#else
    desktop::TestApplication app;
#endif
    desktop::DesktopHost host(options, argv[0]);
    return host.run(app);
}
