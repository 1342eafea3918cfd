// SPDX-License-Identifier: MIT
#include "play/GhostFile.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "engine/FileReader.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <unistd.h>

#ifndef VANDRELL_VERSION
// Used when the build defines no version. Ghost files of such builds all say "version unknown" and
// so accept one another.
#define VANDRELL_VERSION "unknown"
#endif

namespace vandrell {

namespace {

// A run longer than a day is not kept (the best time itself stops there).
constexpr unsigned long kMaxFrames = 86400ul * 240ul;
// A ghost from outside (--ghost) is read no further: an hour of a window's frames of every
// length takes some 4 MiB.
constexpr size_t kMaxFileBytes = size_t(16) << 20;

// Hex form loses no bits: 1.5 becomes 0x1.8p+0 and strtof reads back the same float. The replay
// check compares the time with ==, so a rounded decimal could refuse a good ghost.
std::string hexFloat(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a", double(value));
    return text;
}

// The input script's form of a point: round-trips a float.
std::string scriptFloat(float value) {
    char text[64];
    // Nine significant digits are enough to bring any float back unchanged.
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

// Splits at any run of white space. A blank line gives an empty list, which parse refuses before
// parseField reads w[0].
std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string word; in >> word;) out.push_back(word);
    return out;
}

bool toFloat(const std::string& text, float& out) {
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an older error would
    // otherwise refuse a good number.
    errno = 0;
    out = std::strtof(text.c_str(), &end);
    // The whole word must be used up, so "1.5x" fails. isfinite turns away "inf" and "nan", which
    // strtof itself accepts.
    return end && *end == '\0' && end != text.c_str() && errno == 0 && std::isfinite(out);
}

// Decimal whole numbers with both bounds included. out is written even when the answer is false,
// so callers must not use it then.
bool toLong(const std::string& text, long low, long high, long& out) {
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return end && *end == '\0' && end != text.c_str() && errno == 0 && out >= low && out <= high;
}

bool toFlag(const std::string& text, bool& out) {
    if (text != "0" && text != "1") return false;
    out = text == "1";
    return true;
}

// One field line into record; false when it is not one.
bool parseField(const std::vector<std::string>& w, GhostRecord& record) {
    const std::string& key = w[0];
    long n = 0;
    if (key == "level" && w.size() == 2) {
        if (!toLong(w[1], 1, 1000, n)) return false;
        record.level = int(n);
        return true;
    }
    if (key == "seed" && w.size() == 2) return toLong(w[1], 0, 1L << 30, record.seed);
    if (key == "powerups" && w.size() == 5) {
        PowerUp& p = record.powerUp;
        return toFlag(w[1], p.coinX2) && toFlag(w[2], p.magnet) && toFlag(w[3], p.rebound) &&
               toFlag(w[4], p.plane);
    }
    if (key == "time" && w.size() == 2) return toFloat(w[1], record.time) && record.time >= 0;
    // Exactly 16 digits, the width toText pads to with leading zeros.
    if (key == "hash" && w.size() == 2 && w[1].size() == 16) {
        char* end = nullptr;
        record.finishHash = std::strtoull(w[1].c_str(), &end, 16);
        return end && *end == '\0';
    }
    if (key == "dt" && w.size() == 3) {
        float dt = 0.0f;
        if (!toLong(w[1], 1, long(kMaxFrames), n) || !toFloat(w[2], dt) || dt < 0.0f) return false;
        // One short dt line can stand for millions of frames, so the file's size does not bound
        // the memory. The sum over all dt lines is held to 86400 * 240 = 20736000 before anything
        // is inserted.
        if (record.frames.size() + size_t(n) > kMaxFrames) return false;
        record.frames.insert(record.frames.end(), size_t(n), dt);
        return true;
    }
    if (key == "tap" && w.size() == 4) {
        GhostRecord::Tap tap;
        if (!toLong(w[1], 1, long(kMaxFrames), n)) return false;
        tap.frame = (unsigned long)n;
        // Taps must come in frame order; several in the same frame are allowed. Whether the frame
        // exists is checked in parse, once all dt lines are in.
        if (!record.taps.empty() && tap.frame < record.taps.back().frame) return false;
        if (!toFloat(w[2], tap.x) || !toFloat(w[3], tap.y)) return false;
        record.taps.push_back(tap);
        return true;
    }
    return false;
}

// Paths already warned about in this process. load adds to it and save takes a path out again.
std::set<std::string>& warnedFiles() {
    static std::set<std::string> files;
    return files;
}

}  // namespace

std::string GhostFile::gameVersion() { return VANDRELL_VERSION; }

std::string GhostFile::pathForLevel(int level) {
    // No separator is added, so the writable path must end with one.
    const std::string& folder = engine::FileUtils::getInstance()->getWritablePath();
    if (folder.empty()) return std::string();
    return folder + "ghost-" + std::to_string(level) + ".txt";
}

std::string GhostFile::toText(const GhostRecord& record) {
    std::ostringstream out;
    const PowerUp& p = record.powerUp;
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016" PRIx64, record.finishHash);
    // The flags are streamed as 0 or 1, the only two words toFlag takes. parse compares the first
    // two lines whole, so their wording and order must match there.
    out << kFormatLine << "\nversion " << gameVersion() << "\nlevel " << record.level
        << "\nseed " << record.seed << "\npowerups " << p.coinX2 << ' ' << p.magnet << ' '
        << p.rebound << ' ' << p.plane << "\ntime " << hexFloat(record.time) << "\nhash "
        << hash << '\n';
    // Packs neighbouring frames of equal length into one line. Lengths 0.5, 0.5, 0.25 give i = 0,
    // j = 2, "dt 2 0x1p-1", then i = 2, j = 3, "dt 1 0x1p-2". Equal frames that are not neighbours
    // stay on separate lines, since the order is part of the run.
    for (size_t i = 0; i < record.frames.size();) {
        size_t j = i;
        while (j < record.frames.size() && record.frames[j] == record.frames[i]) ++j;
        out << "dt " << (j - i) << ' ' << hexFloat(record.frames[i]) << '\n';
        i = j;
    }
    for (const GhostRecord::Tap& tap : record.taps) {
        out << "tap " << tap.frame << ' ' << scriptFloat(tap.x) << ' ' << scriptFloat(tap.y)
            << '\n';
    }
    // parse takes a text without this line as cut off.
    out << "end\n";
    return out.str();
}

std::optional<GhostRecord> GhostFile::parse(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kFormatLine) {
        why = "not a ghost file";
        return std::nullopt;
    }
    if (!std::getline(in, line) || line != "version " + gameVersion()) {
        why = "made by another version of the game (" + line + ")";
        return std::nullopt;
    }
    GhostRecord record;
    bool ended = false;
    // The two header lines are already read, so the first field line counts as 3.
    int lineNumber = 2;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string> w = words(line);
        // Nothing may follow "end", not even a blank line. The newline that closes "end" itself is
        // fine, as getline yields no further line for it.
        if (ended || w.empty()) {
            why = "damaged at line " + std::to_string(lineNumber);
            return std::nullopt;
        }
        if (w.size() == 1 && w[0] == "end") {
            ended = true;
            continue;
        }
        if (!parseField(w, record)) {
            why = "damaged at line " + std::to_string(lineNumber);
            return std::nullopt;
        }
    }
    // Level 0 means no level line came, because parseField takes only 1 to 1000.
    if (!ended || record.level == 0 || record.frames.empty()) {
        why = "cut off or incomplete";
        return std::nullopt;
    }
    // A tap's frame counts the frames already run, so one equal to the number of frames is still
    // valid.
    if (!record.taps.empty() && record.taps.back().frame > record.frames.size()) {
        why = "a tap after the last frame";
        return std::nullopt;
    }
    return record;
}

std::optional<GhostRecord> GhostFile::load(const std::string& path) {
    std::string text, why;
    engine::FileReader::Options options;
    options.maxBytes = kMaxFileBytes;
    options.regularOnly = true;
    const engine::FileReader::Result read = engine::FileReader::read(path, options, text, why);
    if (read == engine::FileReader::Result::Missing) return std::nullopt;
    std::optional<GhostRecord> record;
    if (read == engine::FileReader::Result::Read) record = parse(text, why);
    // insert reports true only the first time a path goes in, which keeps the warning to one for
    // each file.
    if (!record && warnedFiles().insert(path).second) {
        engine::Log::warning("ghost file %s ignored: %s", path.c_str(), why.c_str());
    }
    return record;
}

// What a writer killed mid-write left of path. The caller holds the settings' lock, so no other
// copy of the game is writing a ghost there now.
static void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path file(path);
    // The prefix holds the full file name, so for ghost-3.txt the files of ghost-13.txt do not
    // match.
    const std::string prefix = file.filename().string() + ".tmp-";
    const std::string mine = prefix + std::to_string(::getpid());
    std::error_code ec;
    // With ec given, a folder that cannot be opened yields an empty loop instead of an exception.
    // A failed remove is passed over too.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), ec)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 tests only the start of the name. The file with this process's own
        // id is left alone.
        if (name.rfind(prefix, 0) == 0 && name != mine) fs::remove(entry.path(), ec);
    }
}

bool GhostFile::save(const std::string& path, const GhostRecord& record) {
    removeStaleTemporaries(path);
    std::string why;
    if (engine::FileUtils::getInstance()->replaceFile(path, toText(record), why)) {
        // The path now holds a good file, so if it is found damaged later that deserves a new
        // warning.
        warnedFiles().erase(path);
        return true;
    }
    engine::Log::warning("the ghost of level %d is not kept: %s", record.level, why.c_str());
    return false;
}

}  // namespace vandrell
