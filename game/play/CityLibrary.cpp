// SPDX-License-Identifier: MIT
#include "play/CityLibrary.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "base/ChosenCity.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace vandrell {

namespace {

// Keeps players' cities as one file per row, with both the file name and the best-time key derived
// from the row's fingerprint. Saving checks the pilot's wins, the rules and the number of files
// before it touches the disk. Listing reads each file back through the same checks as an import
// and computes the key anew from the content, so renaming a file does not change its key.
std::string hex(uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, value);
    return text;
}

constexpr const char* kSuffix = ".plist";

}  // namespace

std::string CityLibrary::folder() {
    const std::string& data = engine::FileUtils::getInstance()->getWritablePath();
    return data.empty() ? std::string() : data + "cities/";
}

std::string CityLibrary::fileNameFor(const CityRow& row) {
    return "city-" + hex(row.fingerprint()) + kSuffix;
}

std::string CityLibrary::bestKeyFor(const CityRow& row) {
    return "CityBest_" + hex(row.fingerprint());
}

bool CityLibrary::save(const CityRow& row, int wonSeeds, std::string& message,
                       std::string* path) {
    if (wonSeeds < kMinWins) {
        message = "the pilot won " + std::to_string(wonSeeds) + " of " +
                  std::to_string(kCheckSeeds) + "; a city is saved once it wins " +
                  std::to_string(kMinWins);
        return false;
    }
    if (Refusal r = CityRules::checkRow(row)) {
        message = r.message;
        return false;
    }
    const std::string dir = folder();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (dir.empty()) {
        message = "the game keeps no files here (no data directory)";
        return false;
    }
    // The fingerprint leaves out the city's name, so saving the same row under a new name replaces
    // its file.
    const std::string full = dir + fileNameFor(row);
    const std::vector<std::string> saved = files->listFiles(dir, kSuffix);
    const bool known = std::find(saved.begin(), saved.end(), full) != saved.end();
    // A known row may be saved even at the limit, as it adds no file. Damaged files count here
    // too, since only names are listed.
    if (!known && saved.size() >= size_t(kMaxCities)) {
        message = "there are " + std::to_string(kMaxCities) + " cities already";
        return false;
    }
    std::string error;
    if (!files->createFolder(dir, error) ||
        !files->writeFileAtomically(full, CityFile::write(row), error)) {
        message = "not saved: " + error;
        return false;
    }
    if (path) *path = full;
    message = "saved " + row.name;
    return true;
}

std::vector<SavedCity> CityLibrary::list() {
    std::vector<SavedCity> cities;
    const std::string dir = folder();
    if (dir.empty()) return cities;
    for (const std::string& path : engine::FileUtils::getInstance()->listFiles(dir, kSuffix)) {
        // Counts cities that could be read, so damaged files do not use up places.
        if (cities.size() >= size_t(kMaxCities)) break;
        CityRow row;
        if (Refusal r = readFile(path, row)) {
            engine::Log::warning("saved city %s passed over: %s", path.c_str(), r.message.c_str());
            continue;
        }
        cities.push_back(SavedCity{row, path, bestKeyFor(row)});
    }
    return cities;
}

Refusal CityLibrary::readFile(const std::string& path, CityRow& out) {
    std::string text, error;
    if (!engine::FileUtils::getInstance()->readFile(path, CityFile::kMaxBytes, text, error)) {
        // Failures of the file system get their own code; those of the content come from
        // CityFile::read.
        return Refusal{Refusal::Code::Unreadable, error};
    }
    return CityFile::read(text, out);
}

// Uses the same key as list, so a row's best time is found again whichever way it was chosen.
void CityLibrary::choose(const CityRow& row) {
    ChosenCity::choose(CityFile::toLevelFile(row), bestKeyFor(row), row.name);
}

}  // namespace vandrell
