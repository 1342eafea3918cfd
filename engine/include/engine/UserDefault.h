// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class SettingsFile;

// The settings store: typed keys kept in memory and in one plain-text file,
// "settings.txt" in the writable path (FileUtils::getWritablePath()). The file is read on first
// use. One key per line, `<type> <key>=<value>`, lines starting with '#' are comments:
//
//     # settings
//     bool SoundOn=true
//     int C_COIN=100
//     str name=text
//
// Types: bool (true/false), int (32-bit signed decimal), str (any text). In keys and str
// values '%', '=', CR and LF are written as %25, %3D, %0D, %0A.
//
// Durability: flush() writes "settings.txt.tmp-<pid>", syncs it, renames it over
// "settings.txt" and syncs the folder, so a crash leaves either the old or the new file, never
// a torn one (leftover temporary files are ignored and removed at load). Unflushed changes
// save themselves the same way at most about once a second (driven by the frame loop's dt),
// when the app goes to the background, and when the director ends. Writing a value equal to
// the stored one changes nothing. Traces "store flushed" (flush) and "store saved" (automatic
// save).
//
// Only a file that does not exist is a first run. A file that exists but cannot be parsed (an
// empty one included) is renamed to "settings.txt.corrupt-N" (the first N not taken; never
// overwritten), a warning names both files, and the store starts empty, so every read returns
// its default. A file that cannot be read at all (permissions) is left as it is: a warning
// names it and why, and the store plays on from its defaults without saving.
//
// Anything but a regular file (a FIFO, a device) is refused without waiting on it, as a file
// that cannot be read. A file larger than 1 MiB (SettingsFile::kMaxBytes) is damage. When
// "settings.txt" is a symbolic link, saves replace the file it leads to, in that file's folder,
// and the link stays; a dangling link is a first run whose first save creates its target; a
// loop of links is a file that cannot be read.
//
// One writer per folder: the store holds "settings.txt.lock" (flock) from its load on. A
// second program on the same folder reads the file, warns, and never writes it. A lock that
// cannot be taken at all (the lock file cannot be opened) is no lock: the store warns once
// and never writes either.
class UserDefault {
public:
    static constexpr const char* kFileName = "settings.txt";
    // Seconds an unflushed change may wait before it is saved.
    static constexpr double kAutoSaveDelay = 1.0;

    UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;
    ~UserDefault();

    // Director's store.
    static UserDefault* getInstance();

    // Stored value, or defaultValue when the key was never written. An int key reads as bool
    // (non-zero) and a bool key as int (1/0); a str key as a number through strtol.
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    // Text of any key: an int key gives its decimal digits, a bool "true"/"false".
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "");
    // True when the key was ever written.
    bool hasKey(const std::string& key);

    // Writes in memory (visible at once); saved later or by flush. Equal values are a no-op.
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Makes every write so far durable now. Returns false (with a warning) if the file
    // cannot be written; the changes stay pending.
    bool flush();
    // Saves pending changes now, if any (background, shutdown).
    void saveIfDirty();
    // Frame tick from the director: saves pending changes once they are kAutoSaveDelay old.
    void advance(double dt);
    bool isDirty() const { return dirty_; }
    // False when this store will not write its file: another program holds its lock, or the
    // file could not be read or set aside. Loads the store first.
    bool isSaving();
    // The file's text as a save now would write it (what is in memory, pending changes too).
    // Loads the store first.
    std::string toText();
    // Full path of the store's file ("" without a writable path).
    std::string getFilePath() const;
    // From the next load on, keeps every setting in memory only, by choice: no file is read,
    // written or locked, and nothing warns of it (runs that must leave the player's settings
    // alone). A store that is not told so and has no writable path warns once.
    void keepInMemory() { memoryOnly_ = true; }
    // For a while, from now on: pending changes are saved first (they are the player's), then
    // every write stays in memory and nothing touches the file (no save, flush or save at the
    // end) until endMemoryOnly() puts back exactly the values there were here, and saving goes
    // on as before. For work that plays with the settings and must leave none of it behind (a
    // simulated run); a kill in between leaves the file as it was. Calls do not nest: a
    // second begin is ignored.
    void beginMemoryOnly();
    void endMemoryOnly();
    bool isMemoryOnly() const { return held_ != nullptr; }
    // Called after every write of the file that succeeded (flush or automatic save), once the
    // new file is in place: a host whose files stay in memory until it copies them out (the
    // browser's) copies them then. An empty function removes it.
    void setWriteObserver(std::function<void()> observer) { writeObserver_ = std::move(observer); }
    // Drops what is in memory and the lock, so the next access reads the file again as a new
    // program would (tests).
    void reload();

private:
    struct Entry {
        enum class Type { Bool, Int, String } type = Type::Int;
        int intValue = 0;       // bool and int
        std::string text;       // str
        bool operator==(const Entry& o) const {
            return type == o.type && intValue == o.intValue && text == o.text;
        }
    };
    void ensureLoaded();
    void load();
    void takeLock();
    bool parseFile(const std::string& content, std::string& why);
    bool parseLine(const std::string& line);
    void setAside(const std::string& why);
    bool write(const char* traceLine);
    void setEntry(const std::string& key, const Entry& entry);

    // What beginMemoryOnly() found, put back by endMemoryOnly().
    struct Held {
        std::map<std::string, Entry> entries;
        bool dirty = false;
        double dirtyAge = 0.0;
    };

    std::map<std::string, Entry> entries_;
    std::unique_ptr<Held> held_;
    std::unique_ptr<SettingsFile> file_;  // null without a writable path
    std::function<void()> writeObserver_;
    bool saving_ = true;
    bool loaded_ = false;
    bool dirty_ = false;
    double dirtyAge_ = 0.0;
    bool memoryOnly_ = false;
    bool warnedNoPath_ = false;
    bool lastWriteFailed_ = false;
};

}  // namespace engine
