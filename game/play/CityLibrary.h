// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "play/CityFile.h"

namespace vandrell {

// A city saved in the data directory.
struct SavedCity {
    CityRow row;
    std::string path;
    std::string bestKey;
};

// The cities players made, one file each in "cities/" of the data directory, named after
// the row's fingerprint (never after anything a file or a player wrote: no name can reach
// another folder). Only a row the pilot has proved may be written.
class CityLibrary {
public:
    static constexpr int kCheckSeeds = 20;
    // A row is saved only when the pilot won it on at least this many of kCheckSeeds seeds.
    static constexpr int kMinWins = 15;
    static constexpr int kMaxCities = 200;

    // "<data directory>/cities/", or "" when the game keeps no files.
    static std::string folder();
    static std::string fileNameFor(const CityRow& row);
    // The stored key of the row's best time.
    static std::string bestKeyFor(const CityRow& row);

    // Writes row all or nothing, when wonSeeds (of kCheckSeeds) reaches kMinWins and the row
    // passes the rules. message says what happened, either way; path, when given, gets the
    // file's full path.
    static bool save(const CityRow& row, int wonSeeds, std::string& message,
                     std::string* path = nullptr);
    // The saved cities in file order; a damaged file is passed over with a warning.
    static std::vector<SavedCity> list();
    // Reads a row file someone gave us (an import, a saved city), never more than
    // CityFile::kMaxBytes of it. On refusal out is untouched.
    static Refusal readFile(const std::string& path, CityRow& out);
    // Chooses row for the next runs (ChosenCity) with its own best-time key.
    static void choose(const CityRow& row);
};

}  // namespace vandrell
