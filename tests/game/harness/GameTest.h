// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "harness/GameHarness.h"

namespace vandrell {

// A test with its own harness (fresh data directory, named after the test). The game is not
// launched until the test calls game().launch(); TearDown resets the director and caches.
class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        harness_ = std::make_unique<GameHarness>(std::string(info->test_suite_name()) + "_" +
                                                 info->name());
    }
    void TearDown() override { harness_.reset(); }

    GameHarness& game() { return *harness_; }

private:
    std::unique_ptr<GameHarness> harness_;
};

}  // namespace vandrell
