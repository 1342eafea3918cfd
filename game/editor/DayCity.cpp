// SPDX-License-Identifier: MIT
#include "editor/DayCity.h"

#include <cstdlib>

#include "base/ChosenCity.h"
#include "base/Navigation.h"
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "play/CityFile.h"
#include "play/CityGenerator.h"

namespace vandrell {

namespace {

uint64_t fnv(const std::string& text) {
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

bool digits(const std::string& text, size_t from, size_t count) {
    for (size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

std::unique_ptr<DayCity::Finder>& openFinder() {
    static std::unique_ptr<DayCity::Finder> finder;
    return finder;
}

void play(const std::string& date, const CityRow& row) {
    ChosenCity::choose(CityFile::toLevelFile(row), DayCity::bestKey(date), row.name);
    Navigation::get().openShop();
}

}  // namespace

bool DayCity::isDate(const std::string& date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    if (!digits(date, 0, 4) || !digits(date, 5, 2) || !digits(date, 8, 2)) return false;
    const int month = std::atoi(date.substr(5, 2).c_str());
    const int day = std::atoi(date.substr(8, 2).c_str());
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string DayCity::today() {
    engine::Application* app = engine::Application::getInstance();
    const std::string date = app ? app->getLaunchOption(kDateOption) : std::string();
    return isDate(date) ? date : std::string();
}

CityRow DayCity::candidate(const std::string& date, int index) {
    CityRow row = CityGenerator::generate(fnv(date) + uint64_t(index) * 0x9e3779b97f4a7c15ull);
    row.name = "City of " + date;
    return row;
}

std::string DayCity::bestKey(const std::string& date) { return "DayBest_" + date; }

int DayCity::kept(const std::string& date) {
    const std::string stored = engine::UserDefault::getInstance()->getStringForKey(kKeptKey);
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
        const Found found = found_;
        found(false, CityRow(), -1);
        return;
    }
    const CityRow row = candidate(date_, index);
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
    const std::string date = today();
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
