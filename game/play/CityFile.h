// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Value.h"
#include "play/CityRules.h"

namespace vandrell {

// A city's row in the level file's format: a property list whose root dictionary holds the
// row under the key level 1 reads ("level_2"), each tower a dictionary of type, posx and
// posy, the finish (type 13) last; the city's name under "name", which the level reader
// passes over. LevelLayout lays such a file out as it lays out a city of level.plist. A row
// with coin patterns of its own lists them under "coins" (each a dictionary of pattern, posx
// and posy), which the level reader passes over too; without the key a run lays out the
// seed's patterns, as for the twelve.
class CityFile {
public:
    // A row file is never larger: 80 towers take some 12 KiB.
    static constexpr size_t kMaxBytes = 64 * 1024;
    static constexpr const char* kNameKey = "name";
    static constexpr const char* kCoinsKey = "coins";

    // The row's key in the file.
    static std::string rowKey();
    // The file's text. Numbers are written so that reading them gives the same doubles.
    static std::string write(const CityRow& row);
    // The row as the level reader takes it (what write's text reads as).
    static engine::ValueMap toLevelFile(const CityRow& row);

    // Reads a file someone gave us (an import, a saved city): any bytes. On refusal out is
    // left as it was and the refusal says why; nothing else changes. A row read is in posx
    // order and passes CityRules::checkRow.
    static Refusal read(const std::string& text, CityRow& out);
    // The same from a level file's root dictionary.
    static Refusal fromLevelFile(const engine::ValueMap& file, CityRow& out);
};

}  // namespace vandrell
