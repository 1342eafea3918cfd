#include "engine/UserDefault.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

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

bool parseInt(const std::string& text, int& out) {
    if (text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// fsync on a path (file or folder); false when it cannot be opened or synced.
bool syncPath(const std::string& path, bool directory) {
    int fd = ::open(path.c_str(), directory ? (O_RDONLY | O_DIRECTORY) : O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool writeWholeFile(const std::string& path, const std::string& content, bool synced) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return false;
    const char* p = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    bool ok = !synced || ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

UserDefault::~UserDefault() { saveIfDirty(); }

UserDefault* UserDefault::getInstance() { return Director::getInstance()->getUserDefault(); }

std::string UserDefault::getFilePath() const {
    Director* director = Director::getInstanceIfCreated();
    if (!director) return std::string();
    const std::string& dir = director->getFileUtils()->getWritablePath();
    return dir.empty() ? std::string() : dir + kFileName;
}

void UserDefault::ensureLoaded() {
    if (loaded_) return;
    loaded_ = true;
    load();
}

void UserDefault::reload() {
    entries_.clear();
    dirty_ = false;
    dirtyAge_ = 0.0;
    loaded_ = false;
}

void UserDefault::load() {
    std::string path = getFilePath();
    if (path.empty()) {
        if (!warnedNoPath_) Log::warning("settings store: no writable path, keeping settings in memory only");
        warnedNoPath_ = true;
        return;
    }
    // A temporary file left by a crash mid-write is never trusted: the rename did not happen.
    std::error_code ec;
    fs::remove(path + ".tmp", ec);
    std::ifstream in(path, std::ios::binary);
    if (!in) return;  // first run: nothing stored yet
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!parseFile(buffer.str())) {
        entries_.clear();
        setAside(path);
    }
}

bool UserDefault::parseFile(const std::string& content) {
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        size_t space = line.find(' ');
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
        entries_[key] = entry;
    }
    return true;
}

void UserDefault::setAside(const std::string& path) {
    std::string aside;
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        std::string candidate = path + ".corrupt-" + std::to_string(n);
        if (!fs::exists(candidate, ec)) {
            aside = candidate;
            break;
        }
    }
    // rename() would replace an existing file; link() never does, so nothing is overwritten
    // even if the name was taken meanwhile.
    if (!aside.empty() && ::link(path.c_str(), aside.c_str()) == 0 && ::unlink(path.c_str()) == 0) {
        syncPath(fs::path(path).parent_path().string(), true);
        Log::warning("settings file %s could not be read; kept it as %s and started from defaults",
                     path.c_str(), aside.c_str());
    } else {
        Log::warning("settings file %s could not be read and could not be set aside as %s (%s); "
                     "starting from defaults",
                     path.c_str(), aside.c_str(), std::strerror(errno));
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) {
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.type == Entry::Type::String) return std::strtol(it->second.text.c_str(), nullptr, 10) != 0 || it->second.text == "true";
    return it->second.intValue != 0;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) {
    ensureLoaded();
    auto it = entries_.find(key);
    if (it == entries_.end()) return defaultValue;
    if (it->second.type == Entry::Type::String) {
        long long v = std::strtoll(it->second.text.c_str(), nullptr, 10);
        return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
    }
    return it->second.intValue;
}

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
    if (key.empty()) {
        Log::warning("settings store: empty key ignored");
        return;
    }
    auto it = entries_.find(key);
    if (it != entries_.end() && it->second == entry) return;  // equal: nothing to do
    entries_[key] = entry;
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

bool UserDefault::write(const char* traceLine, bool synced) {
    std::string path = getFilePath();
    if (path.empty()) {
        if (!warnedNoPath_) Log::warning("settings store: no writable path, settings are not saved");
        warnedNoPath_ = true;
        return false;
    }
    std::string content = "# settings: <type> <key>=<value>\n";
    for (const auto& kv : entries_) {
        const Entry& e = kv.second;
        const char* type = e.type == Entry::Type::Bool ? "bool " : e.type == Entry::Type::Int ? "int " : "str ";
        std::string value = e.type == Entry::Type::Bool ? (e.intValue ? "true" : "false")
                            : e.type == Entry::Type::Int ? std::to_string(e.intValue)
                                                         : escape(e.text);
        content += type + escape(kv.first) + "=" + value + "\n";
    }
    std::string tmp = path + ".tmp";
    std::string dir = fs::path(path).parent_path().string();
    bool ok = writeWholeFile(tmp, content, synced) && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (ok && synced) syncPath(dir.empty() ? "." : dir, true);
    if (!ok) {
        if (!lastWriteFailed_) Log::warning("settings store: cannot write %s: %s", path.c_str(), std::strerror(errno));
        lastWriteFailed_ = true;
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    lastWriteFailed_ = false;
    dirty_ = false;
    dirtyAge_ = 0.0;
    Trace::emit(traceLine);
    return true;
}

bool UserDefault::flush() {
    ensureLoaded();
    return write("store flushed");
}

void UserDefault::saveIfDirty() {
    if (dirty_) write("store saved");
}

void UserDefault::advance(double dt) {
    if (!dirty_) return;
    dirtyAge_ += dt;
    if (dirtyAge_ + 1e-9 >= kAutoSaveDelay && !write("store saved", false)) {
        dirtyAge_ = 0.0;  // try again in a second, not every frame
    }
}

}  // namespace engine
