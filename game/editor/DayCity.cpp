// SPDX-License-Identifier: MIT
#include "editor/DayCity.h"

#include <cstdlib>

#include "base/ChosenCity.h"
#include "base/Navigation.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "play/CityFile.h"
#include "play/CityGenerator.h"
#include "play/DayDate.h"

namespace vandrell {

namespace {

// Turns a date into a city and sends the player to the shop with it. The hash of the date seeds
// the generator, so a date and an index are enough to make the same row again, and only the index
// is stored. open uses the stored index when it belongs to today; otherwise a Finder has the pilot
// try the candidates in order, and the first one won on every seed is stored and played.
uint64_t fnv(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// Held outside any scene, because the check's runs replace the scene that asked for the city.
std::unique_ptr<DayCity::Finder>& openFinder() {
    static std::unique_ptr<DayCity::Finder> finder;
    return finder;
}

void play(const std::string& date, const CityRow& row) {
    // The choice comes before the shop opens, since the shop is made for the chosen level.
    ChosenCity::choose(CityFile::toLevelFile(row), DayDate::bestKey(date), row.name);
    Navigation::get().openShop();
}

}  // namespace

CityRow DayCity::candidate(const std::string& date, int index) {
    // Index 0 uses the hash alone; later ones add a multiple of a constant, wrapping at 64 bits.
    CityRow row = CityGenerator::generate(fnv(date) + uint64_t(index) * 0x9e3779b97f4a7c15ull);
    row.name = "City of " + date;
    return row;
}

int DayCity::kept(const std::string& date) {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kKeptKey);
    // With a date of 10 characters the text needs at least 12: the date, a space and a digit.
    // Another day's entry fails the comparison and counts as none.
    if (stored.size() < date.size() + 2 || stored.compare(0, date.size() + 1, date + " ") != 0) {
        return -1;
    }
    const int index = std::atoi(stored.c_str() + date.size() + 1);
    return index >= 0 && index < kCandidates ? index : -1;
}

DayCity::Finder::Finder(std::string date, Found found)
    : date_(std::move(date)), found_(std::move(found)) {}

void DayCity::Finder::start() { check(0); }

void DayCity::Finder::check(int index) {
    if (index >= kCandidates) {
        // A copy, so that found may replace the finder and still run to its end.
        const Found found = found_;
        found(false, CityRow(), -1);
        return;
    }
    const CityRow row = candidate(date_, index);
    // check is called from the callback of the old RowCheck, which must not be destroyed while it
    // runs. It is parked here until the next candidate takes its place.
    finished_ = std::move(check_);
    check_ = std::make_unique<RowCheck>(row, kSeeds, [this, row, index](const RowCheck::Summary& s) {
        if (s.won == s.runs) {
            const Found found = found_;
            found(true, row, index);
            return;
        }
        check(index + 1);
    });
    check_->start();
}

void DayCity::open() {
    const std::string date = DayDate::today();
    if (date.empty()) {
        engine::Log::warning("no date from the host: no city of the day");
        return;
    }
    const int index = kept(date);
    if (index >= 0) {
        play(date, candidate(date, index));
        return;
    }
    openFinder() = std::make_unique<Finder>(date, [date](bool found, const CityRow& row, int i) {
        if (found) {
            // Stored before the shop opens, so that a later open today skips the check.
            engine::UserDefault::getInstance()->setStringForKey(kKeptKey,
                                                                date + " " + std::to_string(i));
            play(date, row);
        } else {
            engine::Log::warning("no city of the day for %s: the pilot lost every candidate",
                                 date.c_str());
            Navigation::get().openMainMenu();
        }
    });
    openFinder()->start();
}

}  // namespace vandrell
