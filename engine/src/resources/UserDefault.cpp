// SPDX-License-Identifier: MIT
#include "engine/UserDefault.h"

#include "SettingsFile.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

namespace {

// Keeps typed settings in entries_ and stores them as text, one typed key and value to a line.
// Getters and setters go through ensureLoaded, which on first use opens the file, takes its lock
// and parses it; when the file cannot be used, play goes on from memory. A changed entry marks the
// store dirty, and advance, flush or the destructor then brings it to write, which replaces the
// whole file. Between beginMemoryOnly and endMemoryOnly write refuses, and the snapshot in held_
// is put back at the end.
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '%': out += "%25"; break;
            case '=': out += "%3D"; break;
            case '\r': out += "%0D"; break;
            case '\n': out += "%0A"; break;
            default: out += c;
        }
    }
    return out;
}

// Undoes escape: a % must be followed by two hex digits, which become one byte, so 50%25 gives
// 50%. A cut-off or non-hex sequence returns false and leaves out partly filled, so its content
// counts only on true.
bool unescape(const std::string& text, std::string& out) {
    out.clear();
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        unsigned char hi = static_cast<unsigned char>(text[i + 1]);
        unsigned char lo = static_cast<unsigned char>(text[i + 2]);
        if (!std::isxdigit(hi) || !std::isxdigit(lo)) return false;
        char hex[3] = {char(hi), char(lo), 0};
        out += static_cast<char>(std::strtol(hex, nullptr, 16));
        i += 2;
    }
    return true;
}

// Takes a whole number or nothing: 12x fails because end stops at the x, and 2147483648 fails as
// one above INT_MAX. Parsing as long long lets the range test see such values before they are
// narrowed. out is untouched on failure.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

UserDefault::UserDefault() = default;
// Saves a change that is still waiting for the autosave delay.
UserDefault::~UserDefault() { saveIfDirty(); }

UserDefault* UserDefault::getInstance() { return Director::getInstance()->getUserDefault(); }

// Uses the director only if it exists already, so asking for the path never creates one. The file
// name is joined without a separator, so the writable path has to end in its own.
std::string UserDefault::getFilePath() const {
    Director* director = Director::getInstanceIfCreated();
    if (!director) return std::string();
    const std::string& dir = director->getFileUtils()->getWritablePath();
    return dir.empty() ? std::string() : dir + kFileName;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    // Set before load and left set whatever load finds, so a store without a usable file is not
    // opened again at each access. Only reload clears it.
    loaded_ = true;
    load();
}

// Forgets everything in memory, unsaved changes and a memory-only snapshot included, without
// writing. The file is read again at the next access, not here; saving_ goes back to true so that
// load can judge afresh whether saving is allowed.
void UserDefault::reload() {
    entries_.clear();
    held_.reset();
    file_.reset();
    saving_ = true;
    dirty_ = false;
    dirtyAge_ = 0.0;
    loaded_ = false;
}

bool UserDefault::isSaving() {
    ensureLoaded();
    return saving_ && file_ != nullptr;
}

void UserDefault::load() {
    if (memoryOnly_) return;
    std::string path = getFilePath();
    if (path.empty()) {
        if (!warnedNoPath_) Log::warning("settings store: no writable path, keeping settings in memory only");
        warnedNoPath_ = true;
        return;
    }
    file_ = std::make_unique<SettingsFile>(path);
    // Taken before the read, so that no other copy holding the same lock can replace the file
    // between our read and our later save. Without the lock the settings are still read and used,
    // but saving_ is false.
    takeLock();
    std::string content, why;
    switch (file_->read(content, why)) {
        case SettingsFile::ReadResult::Missing: return;  // first run: nothing stored yet
        case SettingsFile::ReadResult::Unreadable:
            // Not a first run: writing the defaults over it would lose the player's progress.
            saving_ = false;
            Log::warning("settings file %s cannot be read (%s); playing from the defaults "
                         "without saving over it", path.c_str(), why.c_str());
            return;
        case SettingsFile::ReadResult::TooLarge:  // never one this program wrote
        case SettingsFile::ReadResult::Read: break;
    }
    // An empty file is never a store this program wrote (it always writes a header line).
    if (content.empty() && why.empty()) why = "it is empty";
    if (content.empty() || !parseFile(content, why)) {
        // The lines before the bad one are in entries_ already; dropping them makes play start
        // wholly from the defaults, not from half a file.
        entries_.clear();
        setAside(why);
    }
}

void UserDefault::takeLock() {
    std::string why;
    switch (file_->lock(why)) {
        case SettingsFile::LockResult::Held:
            // Temporary files left now are from writers that died before their rename.
            file_->removeStaleTemporaries();
            return;
        case SettingsFile::LockResult::HeldByAnother:
            Log::warning("settings store: another copy of the game is using %s (it holds %s); "
                         "this one plays on without saving its settings",
                         file_->path().c_str(), file_->lockPath().c_str());
            break;
        case SettingsFile::LockResult::Unavailable:
            // Without the lock a second copy could write at the same time and undo our saves.
            Log::warning("settings store: cannot take the lock %s (%s); playing on without "
                         "saving the settings in %s",
                         file_->lockPath().c_str(), why.c_str(), file_->path().c_str());
            break;
    }
    // Reached in both cases without the lock. write tests this flag, so changes stay in memory for
    // the session or until reload.
    saving_ = false;
}

bool UserDefault::parseFile(const std::string& content, std::string& why) {
    // A byte-order mark from an editor that saved the file as "UTF-8 with BOM".
    static const std::string kBom = "\xEF\xBB\xBF";
    std::istringstream lines(content.compare(0, kBom.size(), kBom) == 0 ? content.substr(kBom.size())
                                                                         : content);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Accepts files with Windows line ends. A carriage return that belongs to a value is not
        // lost, since escape wrote it as %0D.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // One bad line fails the whole file. Skipping it would let the next save drop that setting
        // for good, while a failure lets load set the file aside with its content.
        if (!parseLine(line)) {
            why = "line " + std::to_string(number) + " is not '<type> <key>=<value>'";
            return false;
        }
    }
    return true;
}

bool UserDefault::parseLine(const std::string& line) {
    size_t space = line.find(' ');
    // The first space ends the type and the first = after it ends the key. In "int lives=3" space
    // is 3 and equals is 9, so the key is the 5 characters from 4, lives, and the value is 3. Keys
    // may contain spaces; a = inside a key is stored as %3D.
    size_t equals = line.find('=', space == std::string::npos ? 0 : space);
    if (space == std::string::npos || equals == std::string::npos) return false;
    std::string type = line.substr(0, space);
    std::string key, value;
    if (!unescape(line.substr(space + 1, equals - space - 1), key) || key.empty()) return false;
    if (!unescape(line.substr(equals + 1), value)) return false;
    Entry entry;
    if (type == "bool") {
        if (value != "true" && value != "false") return false;
        entry.type = Entry::Type::Bool;
        entry.intValue = value == "true";
    } else if (type == "int") {
        entry.type = Entry::Type::Int;
        if (!parseInt(value, entry.intValue)) return false;
    } else if (type == "str") {
        entry.type = Entry::Type::String;
        entry.text = value;
    } else {
        return false;
    }
    // Reached only when type, key and value were all valid. If a key stands twice, the later line
    // wins.
    entries_[key] = entry;
    return true;
}

// Only the lock holder moves the file: another copy's store may be the one that wrote it.
void UserDefault::setAside(const std::string& damage) {
    const std::string& path = file_->path();
    if (!saving_) {
        Log::warning("settings file %s is damaged (%s); playing from the defaults",
                     path.c_str(), damage.c_str());
        return;
    }
    std::string why;
    std::string aside = file_->setAside(why);
    // saving_ stays true here: with the damaged file moved away, the next write can start a new
    // one.
    if (!aside.empty()) {
        Log::warning("settings file %s is damaged (%s); kept it as %s and started from defaults",
                     path.c_str(), damage.c_str(), aside.c_str());
        return;
    }
    saving_ = false;  // writing now would overwrite the only copy
    Log::warning("settings file %s is damaged (%s) and %s; playing from the defaults without "
                 "saving over it", path.c_str(), damage.c_str(), why.c_str());
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    // A string counts as true when it starts with a non-zero number or is exactly "true", so "2"
    // is true and "yes" is false. The default is used only for an absent key, not for odd text.
    if (it->second.type == Entry::Type::String) return std::strtol(it->second.text.c_str(), nullptr, 10) != 0 || it->second.text == "true";
    return it->second.intValue != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.type == Entry::Type::String) {
        // Reads the leading number of a string: "12abc" gives 12 and "abc" gives 0, not the
        // default. Values beyond int are clamped, so "99999999999" gives INT_MAX.
        long long v = std::strtoll(it->second.text.c_str(), nullptr, 10);
        return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    }
    return it->second.intValue;
}

// Bools come back as true or false and ints in decimal, the same forms toText writes.
std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) {
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    switch (it->second.type) {
        case Entry::Type::Bool: return it->second.intValue ? "true" : "false";
        case Entry::Type::Int: return std::to_string(it->second.intValue);
        case Entry::Type::String: return it->second.text;
    }
    return defaultValue;
}

bool UserDefault::hasKey(const std::string& key) {
    ensureLoaded();
    return entries_.count(key) != 0;
}

void UserDefault::setEntry(const std::string& key, const Entry& entry) {
    ensureLoaded();
    // parseLine rejects an empty key, so storing one would make the whole file count as damaged at
    // the next load.
    if (key.empty()) {
        Log::warning("settings store: empty key ignored");
        return;
    }
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == entry) return;  // equal: nothing to do
    entries_[key] = entry;
    // The age counts from the first unsaved change. Restarting it at each change would let a
    // setting that changes every frame put off the autosave without end.
    if (!dirty_) dirtyAge_ = 0.0;
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) {
    Entry e;
    e.type = Entry::Type::Bool;
    e.intValue = value ? 1 : 0;
    setEntry(key, e);
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    Entry e;
    e.type = Entry::Type::Int;
    e.intValue = value;
    setEntry(key, e);
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    Entry e;
    e.type = Entry::Type::String;
    e.text = value;
    setEntry(key, e);
}

// Puts the whole store in the file and returns true only if that happened. On failure dirty_ keeps
// its value, so a waiting change is tried again later.
bool UserDefault::write(const char* traceLine) {
    if (held_) return false;  // for now nothing of memory reaches the file
    if (!file_) {
        if (!warnedNoPath_ && !memoryOnly_) {
            Log::warning("settings store: no writable path, settings are not saved");
        }
        warnedNoPath_ = true;
        return false;
    }
    if (!saving_) return false;  // said why at load
    std::string why;
    if (!file_->replace(toText(), why)) {
        // Warns at the first failure of a row only; a success clears the flag, so a later failure
        // is reported again.
        if (!lastWriteFailed_) Log::warning("settings store: %s", why.c_str());
        lastWriteFailed_ = true;
        return false;
    }
    lastWriteFailed_ = false;
    dirty_ = false;
    dirtyAge_ = 0.0;
    Trace::emit(traceLine);
    // Called after the flags are cleared, so a setting changed by the observer marks the store
    // dirty again and is not lost.
    if (writeObserver_) writeObserver_();
    return true;
}

// Writes what parseLine reads back, so the two have to change together. Keys and strings are
// escaped; bools and numbers contain none of the escaped characters.
std::string UserDefault::toText() {
    ensureLoaded();
    std::string content = "# settings: <type> <key>=<value>\n";
    for (const auto& kv : entries_) {
        const Entry& e = kv.second;
        const char* type = e.type == Entry::Type::Bool ? "bool " : e.type == Entry::Type::Int ? "int " : "str ";
        std::string value = e.type == Entry::Type::Bool ? (e.intValue ? "true" : "false")
                            : e.type == Entry::Type::Int ? std::to_string(e.intValue)
                                                         : escape(e.text);
        content += type + escape(kv.first) + "=" + value + "\n";
    }
    return content;
}

bool UserDefault::flush() {
    // Loading comes first because write needs file_, which load creates. Unlike saveIfDirty this
    // writes even when nothing has changed.
    ensureLoaded();
    return write("store flushed");
}

void UserDefault::saveIfDirty() {
    if (dirty_) write("store saved");
}

void UserDefault::beginMemoryOnly() {
    ensureLoaded();
    if (held_) return;
    // Has to come before held_ is set, since write refuses from then on. If the save fails, the
    // snapshot keeps dirty_ and its age, and the change is saved after endMemoryOnly. A second
    // begin keeps the first snapshot.
    saveIfDirty();
    held_ = std::make_unique<Held>(Held{entries_, dirty_, dirtyAge_});
}

// Drops whatever was set since beginMemoryOnly and brings back the entries with their unsaved
// state, so an interrupted autosave goes on from its old age.
void UserDefault::endMemoryOnly() {
    if (!held_) return;
    entries_ = std::move(held_->entries);
    dirty_ = held_->dirty;
    dirtyAge_ = held_->dirtyAge;
    held_.reset();
}

void UserDefault::advance(double dt) {
    if (!dirty_) return;
    dirtyAge_ += dt;
    // The 1e-9 absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which would miss a
    // delay of 1.0 by one frame.
    if (dirtyAge_ + 1e-9 >= kAutoSaveDelay && !write("store saved")) {
        dirtyAge_ = 0.0;  // try again in a second, not every frame
    }
}

}  // namespace engine
