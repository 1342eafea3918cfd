// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace engine {

// The settings store's side of the disk: one file, the lock that keeps a second running copy
// of the program from writing it, atomic replacement and setting a damaged file aside.
// Knows nothing of the file's format. Main thread only.
class SettingsFile {
public:
    enum class ReadResult { Read, Missing, Unreadable };

    explicit SettingsFile(std::string path);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    // Releases the lock.
    ~SettingsFile();

    const std::string& path() const { return path_; }
    // "<path>.lock", held with flock for as long as this object lives (the kernel drops it
    // when the process dies, however it dies).
    std::string lockPath() const { return path_ + ".lock"; }

    // Takes the lock without waiting. False when another process holds it. A lock file that
    // cannot be created (a read-only folder) counts as taken by us: writes will fail on their
    // own and say why.
    bool lock();
    // Removes temporary files that writers killed mid-write left behind. Only the lock holder
    // may do this: another copy's temporary file may be in the middle of its write.
    void removeStaleTemporaries() const;

    // Whole file into content. Missing only when there is no such file; every other failure
    // is Unreadable, with why set to the system's reason.
    ReadResult read(std::string& content, std::string& why) const;
    // Writes content to a temporary file of this process, syncs it, renames it over the file
    // and syncs the folder. On failure returns false with why naming the step that failed.
    bool replace(const std::string& content, std::string& why) const;
    // Moves the file to "<path>.corrupt-N", the first N not taken, never replacing a file.
    // Returns the new name, or "" with why set.
    std::string setAside(std::string& why) const;

private:
    std::string temporaryPath() const;

    std::string path_;
    int lockFd_ = -1;
};

}  // namespace engine
