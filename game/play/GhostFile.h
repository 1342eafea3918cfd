// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>

#include "play/GhostRecord.h"

namespace vandrell {

// A level's best run on disk, "ghost-<level>.txt" beside the settings file: a format line,
// the game's version, then one line per field and "end". Written all at once as the settings
// are (a kill leaves the old file or the new one); a damaged, foreign or older file is
// ignored with one warning, and the next won run of its level takes its place.
//
//     vandrell-ghost 1
//     version 0.1.0
//     level 1
//     seed 3
//     powerups 0 0 0 0          coin x2, magnet, rebound, plane
//     time 0x1.e666p+3          seconds, exact (hex float)
//     hash 0123456789abcdef     the run's state hash in the frame it was won
//     dt 906 0x1.111112p-6      906 frames of that length (runs of equal frames)
//     tap 107 676.281677 180.629486
//     end
class GhostFile {
public:
    GhostFile() = delete;

    static constexpr const char* kFormatLine = "vandrell-ghost 1";

    // The game's version, as the file's second line names it.
    static std::string gameVersion();
    // The file of a level in the writable path; "" without one.
    static std::string pathForLevel(int level);

    static std::string toText(const GhostRecord& record);
    // The record, or nothing with why set: not a ghost file, another version, a damaged or
    // cut-off file.
    static std::optional<GhostRecord> parse(const std::string& text, std::string& why);

    // The record in path; nothing when there is no file (silently) or it is refused (one
    // warning per file and process).
    static std::optional<GhostRecord> load(const std::string& path);
    // Replaces path all at once, first removing what killed writers left of it. False, with a
    // warning, when it cannot be written. Only for the copy that holds the settings' lock.
    static bool save(const std::string& path, const GhostRecord& record);
};

}  // namespace vandrell
