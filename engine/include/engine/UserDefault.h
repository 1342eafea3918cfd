#pragma once

#include <map>
#include <string>

namespace engine {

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
// Durability: flush() writes "settings.txt.tmp", syncs it, renames it over "settings.txt" and
// syncs the folder, so a crash leaves either the old or the new file, never a torn one (a
// leftover .tmp is ignored and removed at load). Unflushed changes save themselves the same
// way when the app goes to the background and when the director ends, and at most about once
// a second (driven by the frame loop's dt) through the same temporary file and rename but
// without the syncs: those can stall a frame for milliseconds, and what must be durable at
// once is flushed. Writing a value equal to the stored one changes
// nothing. A file that cannot be parsed is renamed to "settings.txt.corrupt-N" (the first N
// not taken; never overwritten), a warning names both files, and the store starts empty, so
// every read returns its default. Traces "store flushed" (flush) and "store saved"
// (automatic save).
class UserDefault {
public:
    static constexpr const char* kFileName = "settings.txt";
    // Seconds an unflushed change may wait before it is saved.
    static constexpr double kAutoSaveDelay = 1.0;

    UserDefault() = default;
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
    // Full path of the store's file ("" without a writable path).
    std::string getFilePath() const;
    // Drops what is in memory so the next access reads the file again (tests).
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
    bool parseFile(const std::string& content);
    void setAside(const std::string& path);
    // synced: the file and the folder are synced (flush, background, end).
    bool write(const char* traceLine, bool synced = true);
    void setEntry(const std::string& key, const Entry& entry);

    std::map<std::string, Entry> entries_;
    bool loaded_ = false;
    bool dirty_ = false;
    double dirtyAge_ = 0.0;
    bool warnedNoPath_ = false;
    bool lastWriteFailed_ = false;
};

}  // namespace engine
