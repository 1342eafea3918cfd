// SPDX-License-Identifier: MIT
#include "play/DayDate.h"

#include <cstdlib>

#include "engine/Application.h"

namespace vandrell {

namespace {

// A date is checked by shape first, then by range; digits tests no bounds itself, so isDate must
// settle the length before calling it.
bool digits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

}  // namespace

bool DayDate::isDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    if (!digits(date, 0, 4) || !digits(date, 5, 2) || !digits(date, 8, 2)) return false;
    const int month = std::atoi(date.substr(5, 2).c_str());
    const int day = std::atoi(date.substr(8, 2).c_str());
    // The day's limit ignores the month: 2023-02-31 passes, 2023-13-01 does not.
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string DayDate::today() {
    engine::Application* app = engine::Application::getInstance();
    // Without an application the text is empty, and isDate refuses it by its length.
    const std::string date = app ? app->getLaunchOption(kOption) : std::string();
    return isDate(date) ? date : std::string();
}

}  // namespace vandrell
