// SPDX-License-Identifier: MIT
#include "play/CityFile.h"

#include <cmath>
#include <cstdio>

#include "engine/PlistReader.h"
#include "play/LevelLayout.h"
#include "play/Tree.h"

namespace vandrell {

namespace {

// Turns a city row into property list text or a level dictionary, and turns such data from outside
// back into a checked row. Reading narrows step by step: size, XML, root dictionary, list, then
// name, towers and coins field by field, and last the rules for the row as a whole. Each step
// returns a Refusal, which tests true when it refuses, so the first problem ends the read and its
// message reaches the caller. The finish is an entry of the list in a file but a separate finishX
// in a CityRow, and both directions convert between the two.
constexpr const char* kHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n";

Refusal refuse(Refusal::Code code, const std::string& message) { return Refusal{code, message}; }

// Replaces the characters that would break element text; quotes may stand, as the result is never
// put in an attribute. One pass over the input means the ampersands it adds are not escaped again:
// "A&B" becomes "A&amp;B".
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Whole numbers as integers, the rest with every digit a double needs.
std::string numberElement(double value) {
    char text[64];
    // Below 1e15 a double holds every whole number exactly and the cast to long long cannot
    // overflow. So 4.0 is written as the integer 4, while 2.5 goes to the other branch as a real.
    if (std::fabs(value) < 1e15 && value == std::floor(value)) {
        std::snprintf(text, sizeof text, "<integer>%lld</integer>", static_cast<long long>(value));
    } else {
        // Seventeen significant digits are enough for any finite double to read back as the same
        // value.
        std::snprintf(text, sizeof text, "<real>%.17g</real>", value);
    }
    return text;
}

std::string entry(int type, double posx, double posy) {
    return "\t\t<dict><key>type</key>" + numberElement(type) + "<key>posx</key>" +
           numberElement(posx) + "<key>posy</key>" + numberElement(posy) + "</dict>\n";
}

std::string coinsEntry(const RowCoins& coins) {
    return "\t\t<dict><key>pattern</key>" + numberElement(coins.pattern) + "<key>posx</key>" +
           numberElement(coins.posx) + "<key>posy</key>" + numberElement(coins.posy) +
           "</dict>\n";
}

engine::Value coinsValue(const RowCoins& coins) {
    engine::ValueMap entry;
    entry["pattern"] = engine::Value(coins.pattern);
    entry["posx"] = engine::Value(coins.posx);
    entry["posy"] = engine::Value(coins.posy);
    return engine::Value(entry);
}

engine::Value towerValue(int type, double posx, double posy) {
    engine::ValueMap tower;
    tower["type"] = engine::Value(type);
    tower["posx"] = engine::Value(posx);
    tower["posy"] = engine::Value(posy);
    return engine::Value(tower);
}

// A field of tower index: a number of the list, nothing else (the game's own reader would
// take "abc" as 0; a file from elsewhere is held to more).
Refusal readField(const engine::ValueMap& tower, const char* key, size_t index, bool needed,
                  double& out, const char* what = "tower") {
    // Messages count entries from 1, in the order of the file, since the row is sorted only after
    // all fields are read.
    const std::string who = what + (" " + std::to_string(index + 1));
    auto it = tower.find(key);
    if (it == tower.end()) {
        if (needed) return refuse(Refusal::Code::MissingField, who + " has no " + key);
        out = 0.0;
        return Refusal::none();
    }
    const engine::Value::Type type = it->second.getType();
    if (type != engine::Value::Type::Integer && type != engine::Value::Type::Double) {
        return refuse(Refusal::Code::NotANumber, who + ": " + key + " is not a number");
    }
    out = it->second.asDouble();
    // This has to happen before the row is sorted: sortTowers compares posx with <, and a NaN
    // there would leave the sort without a valid order.
    if (!std::isfinite(out)) {
        return refuse(Refusal::Code::NotANumber, who + ": " + key + " is not a finite number");
    }
    return Refusal::none();
}

// The type as a whole number, or a refusal; the range is the rules' to judge.
Refusal readType(double value, size_t index, int& type) {
    // The bound of 1000 keeps the cast to int in range whatever the file holds. 7.0 becomes 7 and
    // 2.5 is refused here, while 999 passes and is left to checkRow.
    if (value != std::floor(value) || std::fabs(value) > 1000.0) {
        return refuse(Refusal::Code::UnknownType, "tower " + std::to_string(index + 1) +
                                                      ": type " + CityRules::number(value) +
                                                      " is no tower type");
    }
    type = int(value);
    return Refusal::none();
}

// Gives a file without a name a default one, so a plain level file can be read too. A name that is
// present must be text and pass checkName. The name is set before that check, so on refusal the
// caller has to drop it, as fromLevelFile does with its local row.
Refusal readName(const engine::ValueMap& file, std::string& name) {
    auto it = file.find(CityFile::kNameKey);
    if (it == file.end()) {
        name = "My city";
        return Refusal::none();
    }
    if (it->second.getType() != engine::Value::Type::String) {
        return refuse(Refusal::Code::BadName, "the city's name is not text");
    }
    name = it->second.asString();
    return CityRules::checkName(name);
}

// The coins' pattern as a whole number, or a refusal; the range is the rules' to judge.
Refusal readPattern(double value, size_t index, int& pattern) {
    if (value != std::floor(value) || std::fabs(value) > 1000.0) {
        return refuse(Refusal::Code::NotCoins, "coins " + std::to_string(index + 1) +
                                                   ": pattern " + CityRules::number(value) +
                                                   " is no coin pattern");
    }
    pattern = int(value);
    return Refusal::none();
}

// No key: the seed's patterns. A list of more than the rules allow is refused before its
// entries are read.
Refusal readCoins(const engine::ValueMap& file, CityRow& row) {
    auto it = file.find(CityFile::kCoinsKey);
    if (it == file.end()) return Refusal::none();
    if (it->second.getType() != engine::Value::Type::Vector) {
        return refuse(Refusal::Code::NotCoins, "coins is not a list of coin patterns");
    }
    const engine::ValueVector& list = it->second.asValueVector();
    if (list.size() > size_t(CityRules::kMaxCoins)) {
        return refuse(Refusal::Code::TooManyCoins,
                      "the row has " + std::to_string(list.size()) + " coin patterns; at most " +
                          std::to_string(CityRules::kMaxCoins) + " fit");
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].getType() != engine::Value::Type::Map) {
            return refuse(Refusal::Code::NotCoins,
                          "entry " + std::to_string(i + 1) + " of coins is not a coin pattern");
        }
        const engine::ValueMap& entry = list[i].asValueMap();
        double pattern = 0, posx = 0, posy = 0;
        if (Refusal r = readField(entry, "pattern", i, true, pattern, "coins")) return r;
        if (Refusal r = readField(entry, "posx", i, true, posx, "coins")) return r;
        if (Refusal r = readField(entry, "posy", i, true, posy, "coins")) return r;
        // An empty list adds nothing and so ends up the same as a missing key.
        RowCoins coins;
        if (Refusal r = readPattern(pattern, i, coins.pattern)) return r;
        coins.posx = posx;
        coins.posy = posy;
        row.coins.push_back(coins);
    }
    return Refusal::none();
}

// Splits the list into towers and the finish. The finish may stand anywhere in the list but must
// occur exactly once; its posx becomes finishX and it never enters row.towers, so code that walks
// the towers does not meet it. Entries of types 0, 13 and 7 give two towers and a finish.
Refusal readTowers(const engine::ValueVector& list, CityRow& row) {
    bool finish = false;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].getType() != engine::Value::Type::Map) {
            return refuse(Refusal::Code::NotATower,
                          "entry " + std::to_string(i + 1) + " of the row is not a tower");
        }
        const engine::ValueMap& tower = list[i].asValueMap();
        double type = 0, posx = 0, posy = 0;
        if (Refusal r = readField(tower, "type", i, true, type)) return r;
        if (Refusal r = readField(tower, "posx", i, true, posx)) return r;
        // posy may be left out and then counts as 0. For the finish it is still checked to be a
        // number, but its value is not kept.
        if (Refusal r = readField(tower, "posy", i, false, posy)) return r;
        RowTower t;
        if (Refusal r = readType(type, i, t.type)) return r;
        t.posx = posx;
        t.posy = posy;
        if (t.type != kTreeFinish) {
            row.towers.push_back(t);
            continue;
        }
        if (finish) {
            return refuse(Refusal::Code::SecondFinish,
                          "tower " + std::to_string(i + 1) + " is a second finish");
        }
        finish = true;
        row.finishX = posx;
    }
    if (!finish) return refuse(Refusal::Code::NoFinish, "the row has no finish (type 13)");
    return Refusal::none();
}

}  // namespace

// Asking LevelLayout for the key keeps reading and writing on the same key that the level reader
// uses.
std::string CityFile::rowKey() { return LevelLayout::keyForLevel(1); }

// Builds the text in one string, with the towers in the order the row has them. The name is the
// one free text in it and so the one part that is escaped. Nothing is checked here: a row that
// breaks the rules is written as it stands.
std::string CityFile::write(const CityRow& row) {
    std::string text = kHeader;
    text += "\t<key>" + std::string(kNameKey) + "</key>\n\t<string>" + escaped(row.name) +
            "</string>\n";
    text += "\t<key>" + rowKey() + "</key>\n\t<array>\n";
    for (const RowTower& tower : row.towers) text += entry(tower.type, tower.posx, tower.posy);
    text += entry(kTreeFinish, row.finishX, 0.0);
    text += "\t</array>\n";
    // An empty list is left out, because a missing key is what tells a run to lay out the seed's
    // patterns.
    if (!row.coins.empty()) {
        text += "\t<key>" + std::string(kCoinsKey) + "</key>\n\t<array>\n";
        for (const RowCoins& coins : row.coins) text += coinsEntry(coins);
        text += "\t</array>\n";
    }
    text += "</dict>\n</plist>\n";
    return text;
}

// Has to stay in step with write: the same keys, the finish last at height 0, and coins only when
// there are some. The name goes in unescaped, since no XML is involved.
engine::ValueMap CityFile::toLevelFile(const CityRow& row) {
    engine::ValueVector list;
    for (const RowTower& tower : row.towers) {
        list.push_back(towerValue(tower.type, tower.posx, tower.posy));
    }
    list.push_back(towerValue(kTreeFinish, row.finishX, 0.0));
    engine::ValueMap file;
    file[kNameKey] = engine::Value(row.name);
    file[rowKey()] = engine::Value(list);
    if (!row.coins.empty()) {
        engine::ValueVector coins;
        for (const RowCoins& c : row.coins) coins.push_back(coinsValue(c));
        file[kCoinsKey] = engine::Value(coins);
    }
    return file;
}

Refusal CityFile::read(const std::string& text, CityRow& out) {
    // Tested before parsing, so the parser never gets more than 65536 bytes; a text of exactly
    // that size still passes.
    if (text.size() > kMaxBytes) {
        return refuse(Refusal::Code::TooLarge, "the file is larger than " +
                                                   std::to_string(kMaxBytes / 1024) +
                                                   " KiB: no row is that long");
    }
    engine::Value root;
    std::string error;
    if (!engine::PlistReader::parse(text, root, error)) {
        return refuse(Refusal::Code::NotALevelFile, "the file is not a level file: " + error);
    }
    if (root.getType() != engine::Value::Type::Map) {
        return refuse(Refusal::Code::NotALevelFile,
                      "the file is not a level file: its root is not a dictionary");
    }
    return fromLevelFile(root.asValueMap(), out);
}

Refusal CityFile::fromLevelFile(const engine::ValueMap& file, CityRow& out) {
    auto it = file.find(rowKey());
    if (it == file.end()) {
        return refuse(Refusal::Code::NoRow, "the file holds no row (no key " + rowKey() + ")");
    }
    if (it->second.getType() != engine::Value::Type::Vector) {
        return refuse(Refusal::Code::NotAList, rowKey() + " is not a list of towers");
    }
    const engine::ValueVector& list = it->second.asValueVector();
    // The finish is an entry of the list as well, hence one more than kMaxTowers.
    if (list.size() > size_t(CityRules::kMaxTowers) + 1) {
        return refuse(Refusal::Code::TooManyTowers,
                      "the row has " + std::to_string(list.size()) + " entries; at most " +
                          std::to_string(CityRules::kMaxTowers) + " towers and the finish fit");
    }
    // Everything is read into a local row and moved to out after the last check, which is how out
    // stays untouched on refusal.
    CityRow row;
    if (Refusal r = readName(file, row.name)) return r;
    if (Refusal r = readTowers(list, row)) return r;
    if (Refusal r = readCoins(file, row)) return r;
    // The fingerprint depends on the order of the towers, so sorting here gives two files that
    // list the same towers at distinct posx in different orders the same fingerprint.
    row.sortTowers();
    if (Refusal r = CityRules::checkRow(row)) return r;
    out = std::move(row);
    return Refusal::none();
}

}  // namespace vandrell
