// SPDX-License-Identifier: MIT
// Jobs side by side, results in order: every job once, taken in index order on the calling
// thread, never more than `ahead` started past the last one taken.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "src/base/OrderedJobs.h"

using engine::OrderedJobs;

TEST(OrderedJobsTest, EveryJobOnceTakenInOrderOnTheCaller) {
    for (unsigned helpers : {0u, 1u, 3u}) {
        const size_t count = 40;
        std::vector<std::atomic<int>> runs(count);
        std::vector<size_t> taken;
        const std::thread::id caller = std::this_thread::get_id();
        bool takenOnCaller = true;
        OrderedJobs::run(
            count, 3, helpers,
            [&](size_t i) {
                // Later jobs finish first, so order has to be restored.
                std::this_thread::sleep_for(std::chrono::microseconds((count - i) * 20));
                ++runs[i];
            },
            [&](size_t i) {
                takenOnCaller = takenOnCaller && std::this_thread::get_id() == caller;
                EXPECT_EQ(runs[i], 1) << "job " << i << " taken before it ran";
                taken.push_back(i);
            });
        ASSERT_EQ(taken.size(), count) << helpers << " helpers";
        for (size_t i = 0; i < count; ++i) {
            EXPECT_EQ(taken[i], i) << helpers << " helpers";
            EXPECT_EQ(runs[i], 1) << "job " << i << ", " << helpers << " helpers";
        }
        EXPECT_TRUE(takenOnCaller) << helpers << " helpers";
    }
}

// What bounds the memory results hold while they wait.
TEST(OrderedJobsTest, NoJobStartsMoreThanAheadPastTheLastTaken) {
    const size_t count = 30, ahead = 2;
    std::mutex lock;
    size_t takenSoFar = 0;
    size_t furthest = 0;  // the most a job started past the ones taken
    OrderedJobs::run(
        count, ahead, 3,
        [&](size_t i) {
            {
                std::lock_guard<std::mutex> guard(lock);
                furthest = std::max(furthest, i + 1 - takenSoFar);
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        },
        [&](size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(300));  // a slow taker
            std::lock_guard<std::mutex> guard(lock);
            ++takenSoFar;
        });
    EXPECT_LE(furthest, ahead);
    EXPECT_EQ(takenSoFar, count);
}

TEST(OrderedJobsTest, NoJobsAndOneJobNeedNoHelpers) {
    int works = 0, takes = 0;
    OrderedJobs::run(0, 4, 3, [&](size_t) { ++works; }, [&](size_t) { ++takes; });
    EXPECT_EQ(works + takes, 0);
    std::thread::id ranOn;
    OrderedJobs::run(1, 4, 3, [&](size_t) { ranOn = std::this_thread::get_id(); },
                     [&](size_t) { ++takes; });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(takes, 1);
}
