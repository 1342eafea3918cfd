// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/RowCheck.h"
#include "play/CityRow.h"

namespace vandrell {

// The city of the day: the first of a few rows generated from the date that the pilot wins
// on every one of 20 seeds, so every player gets the same crossable city that day. The date
// comes from the host (DayDate); game code reads no clock. Which
// candidate the day kept is stored, so the check runs once a day.
class DayCity {
public:
    static constexpr int kCandidates = 8;
    static constexpr int kSeeds = 20;
    static constexpr const char* kKeptKey = "DayCity";  // "<date> <candidate>"

    static CityRow candidate(const std::string& date, int index);
    // The candidate stored for date, or -1.
    static int kept(const std::string& date);

    // Finds the day's row: each candidate checked in turn (RowCheck, so the runs replace the
    // running scene) until one is won on every seed. found gets the row, or false and an
    // empty row when no candidate is. The finder must live until then.
    class Finder {
    public:
        using Found = std::function<void(bool found, const CityRow& row, int index)>;
        Finder(std::string date, Found found);
        void start();

    private:
        void check(int index);
        std::string date_;
        Found found_;
        std::unique_ptr<RowCheck> check_;
        std::unique_ptr<RowCheck> finished_;  // the check whose callback is running
    };

    // The level select's tile: the day's row chosen (its own best time) and the shop opened,
    // after finding it first when the store holds no candidate for today.
    static void open();
};

}  // namespace vandrell
