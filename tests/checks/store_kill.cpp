// SPDX-License-Identifier: MIT
// store_kill: the settings store's kill test at scale.
//   store_kill [--cycles N] [--writers 1|2] [--seed S] [--layout file|symlink|nolock|fifo]
// Prints one line of figures; exits 1 on the first failure.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "StoreKiller.h"

// Turns the command line into one StoreKiller run in a scratch folder of its own and prints the
// figures. Arguments are checked first, so a refused command line touches no file. The exit code
// is 2 for refused arguments, 1 for a failed run and 0 otherwise.
int main(int argc, char** argv) {
    int cycles = 1000;
    int writers = 1;
    unsigned seed = 1;
    StoreKiller::Layout layout = StoreKiller::Layout::File;
    bool known = true;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--cycles") == 0)
            cycles = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--writers") == 0)
            writers = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--seed") == 0)
            seed = unsigned(std::strtoul(argv[i + 1], nullptr, 10));
        else if (std::strcmp(argv[i], "--layout") == 0)
            known = StoreKiller::layoutNamed(argv[i + 1], layout);
        else
            known = false;
    }
    // An even argc means an option without its value: "store_kill --cycles" gives 2, and the loop
    // above never looks at it.
    if (!known || argc % 2 == 0) {
        std::fprintf(stderr, "usage: store_kill [--cycles N] [--writers 1|2] [--seed S] "
                             "[--layout file|symlink|nolock|fifo]\n");
        return 2;
    }
    // A value atoi cannot read becomes 0 and is refused here.
    if (cycles < 1 || writers < 1 || writers > 2) {
        std::fprintf(stderr, "store_kill: --cycles must be at least 1 and --writers 1 or 2\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::path folder =
        fs::temp_directory_path() / ("vandrell-store-kill-" + std::to_string(::getpid()));
    // StoreKiller needs an empty folder, and an earlier process with the same id may have left
    // one.
    fs::remove_all(folder);
    fs::create_directories(folder);
    StoreKiller::Report report = StoreKiller(folder.string(), seed, layout).run(cycles, writers);
    fs::remove_all(folder);
    // The nolock and fifo layouts save nothing, so their generations stay at 0.
    std::printf(
        "store_kill: %d cycles, %d writer(s), %d kills, %d generations saved, %d failures\n",
        report.cycles, writers, report.kills, report.flushesSeen, report.failures);
    if (report.failures > 0)
        std::printf("store_kill: first failure: %s\n", report.firstFailure.c_str());
    return report.failures > 0 ? 1 : 0;
}
