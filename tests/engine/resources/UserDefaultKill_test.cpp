// SPDX-License-Identifier: MIT
// A store made durable by flush survives the process being killed at any moment, with one
// writer and with two copies of the program on one folder: every reload reads one whole
// generation of values -- the last one seen or a newer one, never a mix, a torn or an empty
// file. tests/checks/store_kill runs the same at full size.
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "StoreKiller.h"

namespace {

class UserDefaultKillTest : public EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(UserDefaultKillTest, EveryReloadAfterSigkillReadsTheOldOrTheNewValues) {
    const int writers = GetParam();
    StoreKiller::Report report = StoreKiller(dir_.string(), 12345).run(40 / writers, writers);
    EXPECT_EQ(report.failures, 0) << report.firstFailure;
    EXPECT_EQ(report.kills, report.cycles * writers);
    EXPECT_GT(report.flushesSeen, 0);
}

INSTANTIATE_TEST_SUITE_P(Writers, UserDefaultKillTest, ::testing::Values(1, 2));

}  // namespace
