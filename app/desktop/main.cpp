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
#endif

#ifdef VANDRELL_HAS_GAME
#include "shell/AppDelegate.h"
#else
#include "TestApplication.h"
#endif

#ifndef VANDRELL_VERSION
#define VANDRELL_VERSION "0"
#endif

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // One heap for all threads: the launch decodes files on helper threads, and what they free
    // must serve the textures and scenes that come after instead of staying in their own
    // arenas (that cost several MiB of peak memory).
    mallopt(M_ARENA_MAX, 1);
    // Every buffer from that heap, none mapped on its own: the launch decodes file after file
    // into buffers of a few hundred KiB to a few MiB that it frees at once, and a mapped one
    // goes back to the system when freed, so the next is faulted in and zeroed by the kernel
    // again (a third of a launch's page faults). Nor is the heap's free top handed back as
    // soon as it is free: the next file takes it.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    desktop::LaunchOptions options;
    std::string error;
    if (!desktop::CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), options,
                                     error)) {
        std::fprintf(stderr, "vandrell: %s\n", error.c_str());
        return desktop::DesktopHost::kBadInput;
    }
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
