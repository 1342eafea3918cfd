// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// The settings store's side of the disk: one file, the lock that keeps a second running copy
// of the program from writing it, atomic replacement and setting a damaged file aside.
// Knows nothing of the file's format. Main thread only.
class SettingsFile {
public:
    enum class ReadResult { Read, Missing, Unreadable, TooLarge };
    enum class LockResult { Held, HeldByAnother, Unavailable };
    // Largest file read or written: the game's own is a few hundred bytes.
    static constexpr size_t kMaxBytes = 1u << 20;

    explicit SettingsFile(std::string path);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;
    // Releases the lock.
    ~SettingsFile();

    const std::string& path() const { return path_; }
    // "<path>.lock", held with flock for as long as this object lives (the kernel drops it
    // when the process dies, however it dies).
    std::string lockPath() const { return path_ + ".lock"; }

    // Takes the lock without waiting. HeldByAnother when another process holds it;
    // Unavailable, with why, when the lock file cannot be opened (a read-only folder, no free
    // inodes, another user's file, a folder or a link in its place): without the lock this
    // program may not write either. A link is never followed, so no other file is touched.
    LockResult lock(std::string& why);
    // Removes temporary files that writers killed mid-write left behind. Only the lock holder
    // may do this: another copy's temporary file may be in the middle of its write.
    void removeStaleTemporaries() const;

    // Whole file into content. Missing only when there is no such file; TooLarge past
    // kMaxBytes; every other failure (anything but a regular file among them, refused without
    // waiting on it) is Unreadable, with why set to the reason.
    ReadResult read(std::string& content, std::string& why) const;
    // Writes content to a temporary file of this process, syncs it, renames it over the file
    // and syncs the folder. When the file is a symbolic link, all of this happens to the file
    // it leads to, in that file's folder, so the link stays. On failure returns false with why
    // naming the step that failed.
    bool replace(const std::string& content, std::string& why) const;
    // Moves the file (a link's target) to "<name>.corrupt-N" beside it, the first N not
    // taken, never replacing a file. Returns the new name, or "" with why set.
    std::string setAside(std::string& why) const;
    // The file a save replaces: the path, or where its links lead. A dangling link leads to
    // the file it names (the save creates it). "" with why for a loop of links.
    std::string target(std::string& why) const;

private:
    static std::string temporaryPath(const std::string& file);

    std::string path_;
    int lockFd_ = -1;
};

}  // namespace engine
