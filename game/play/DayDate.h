// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace vandrell {

// The date of the city of the day as the host gives it (launch option "date", YYYY-MM-DD):
// game code reads no clock. The level select and the editor's finder both go by it.
class DayDate {
public:
    static constexpr const char* kOption = "date";

    // YYYY-MM-DD with a month 1 to 12 and a day 1 to 31.
    static bool isDate(const std::string& date);
    // The host's date, or "" when it gave none (or no date).
    static std::string today();
    // The stored key of the day's best time.
    static std::string bestKey(const std::string& date) { return "DayBest_" + date; }
};

}  // namespace vandrell
