// SPDX-License-Identifier: MIT
// A store made durable by flush survives the process being killed at any moment, with one
// writer and with two copies of the program on one folder: every reload reads one whole
// generation of values -- the last one seen or a newer one, never a mix, a torn or an empty
// file. tests/checks/store_kill runs the same at full size.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "StoreKiller.h"

namespace {

struct KillCase {
    const char* name;
    int writers;
    StoreKiller::Layout layout;
    int cycles;
};

void PrintTo(const KillCase& c, std::ostream* out) { *out << c.name; }

class UserDefaultKillTest : public EngineTest, public ::testing::WithParamInterface<KillCase> {};

// The file kept through a symbolic link stays a link; where the lock cannot be taken (a folder in
// its place) or the file is a FIFO, writers start at once and nobody writes.
TEST_P(UserDefaultKillTest, EveryReloadAfterSigkillReadsTheOldOrTheNewValues) {
    const KillCase& c = GetParam();
    StoreKiller::Report report = StoreKiller(dir_.string(), 12345, c.layout).run(c.cycles, c.writers);
    EXPECT_EQ(report.failures, 0) << report.firstFailure;
    EXPECT_EQ(report.kills, report.cycles * c.writers);
    const bool writes = c.layout == StoreKiller::Layout::File || c.layout == StoreKiller::Layout::Symlink;
    EXPECT_EQ(report.flushesSeen > 0, writes);
}

using Layout = StoreKiller::Layout;
INSTANTIATE_TEST_SUITE_P(Layouts, UserDefaultKillTest,
                         ::testing::Values(KillCase{"OneWriter", 1, Layout::File, 40},
                                           KillCase{"TwoCopies", 2, Layout::File, 20},
                                           KillCase{"Symlink", 1, Layout::Symlink, 20},
                                           KillCase{"TwoCopiesSymlink", 2, Layout::Symlink, 10},
                                           KillCase{"TwoCopiesNoLock", 2, Layout::NoLock, 10},
                                           KillCase{"TwoCopiesFifo", 2, Layout::Fifo, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
