// SPDX-License-Identifier: MIT
#include "engine/FileUtils.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Director.h"
#include "engine/FileReader.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "SettingsFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Finds resources by name, loads them as text, bytes or property lists, and does plain file work
// on full paths. Loads by name go through fullPathForFilename, which remembers hits in found_;
// changing the resource root or the search paths empties that cache, because its entries depend on
// both. The property list getters share readPlist and give an empty container when the root is
// null or of the wrong type. Both ways of writing a file hand over to SettingsFile, which replaces
// it by rename.
bool isRegularFile(const fs::path& path) {
    // The error_code overload makes a failed status query count as "not a regular file" instead of
    // throwing.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool readWhole(const std::string& path, size_t maxBytes, std::string& out, std::string& why) {
    FileReader::Options options;
    options.maxBytes = maxBytes;
    // The path was checked during lookup, but it may name something else by now; regularOnly makes
    // the reader check the opened file itself and not wait on a pipe.
    options.regularOnly = true;
    return FileReader::read(path, options, out, why) == FileReader::Result::Read;
}
}  // namespace

FileUtils* FileUtils::getInstance() { return Director::getInstance()->getFileUtils(); }

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = root;
    found_.clear();
}
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    // Even a name already found may now resolve to a different file, since an earlier search path
    // wins.
    found_.clear();
}
void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    found_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    auto known = found_.find(name);
    // A remembered path is returned without looking at the disk again, so it stays the answer
    // until the root or the search paths are set.
    if (known != found_.end()) return known->second;
    std::string full = lookUp(name);
    // Only hits are remembered. A name that was missing is searched for again on the next call, so
    // a file created in between is found.
    if (!full.empty()) found_.emplace(name, full);
    return full;
}

// The first match wins: search paths in their order, then the root itself. With root "res", search
// path "hd" and name "a.png" it tries res/hd/a.png, then res/a.png. Returns an empty string when
// nothing matches.
std::string FileUtils::lookUp(const std::string& name) const {
    if (name.empty()) return std::string();
    fs::path given(name);
    // An absolute name skips the search and comes back exactly as given, not normalized.
    if (given.is_absolute()) return isRegularFile(given) ? name : std::string();
    fs::path root(root_.empty() ? "." : root_);
    for (const std::string& search : searchPaths_) {
        fs::path dir(search);
        // A relative search path is taken from the root, an absolute one stands by itself.
        fs::path candidate = (dir.is_absolute() ? dir : root / dir) / given;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    fs::path candidate = root / given;
    if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    // A successful check also fills the cache, so loading the same name afterwards needs no second
    // search.
    return !fullPathForFilename(name).empty();
}

// An empty result can mean a missing file, a failed read or a file with no bytes; only the first
// two are logged.
std::string FileUtils::getStringFromFile(const std::string& name, size_t maxBytes) const {
    std::string full = fullPathForFilename(name);
    std::string text, why;
    if (full.empty()) {
        Log::warning("file not found: %s", name.c_str());
    } else if (!readWhole(full, maxBytes, text, why)) {
        Log::warning("cannot read file: %s (%s)", full.c_str(), why.c_str());
        text.clear();
    }
    return text;
}

bool FileUtils::replaceFile(const std::string& path, const std::string& content,
                            std::string& why) const {
    // The path is used as given, without the resource search. SettingsFile refuses content above
    // its kMaxBytes, so that limit holds here too.
    return SettingsFile(path).replace(content, why);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text = getStringFromFile(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The file's root value, or None (logged) when it is missing or malformed.
Value FileUtils::readPlist(const std::string& name) const {
    std::string text = getStringFromFile(name);
    // A missing or unreadable file has already been logged by getStringFromFile, so nothing is
    // added here.
    if (text.empty()) return Value();
    Value root;
    std::string error;
    std::vector<std::string> warnings;
    if (!PlistReader::parse(text, root, error, &warnings)) {
        Log::warning("property list %s is malformed: %s", name.c_str(), error.c_str());
    }
    // Runs after a failed parse as well, so warnings gathered before the error still reach the
    // log.
    for (const std::string& warning : warnings) {
        Log::warning("property list %s: %s", name.c_str(), warning.c_str());
    }
    return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    Value root = readPlist(name);
    // Tested apart from the type check below, so a file that could not be loaded does not also
    // draw the wrong-root warning.
    if (root.isNull()) return ValueMap();
    if (root.getType() != Value::Type::Map) {
        Log::warning("property list %s: the root is not a dictionary", name.c_str());
        return ValueMap();
    }
    return root.asValueMap();
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    Value root = readPlist(name);
    if (root.isNull()) return ValueVector();
    if (root.getType() != Value::Type::Vector) {
        Log::warning("property list %s: the root is not an array", name.c_str());
        return ValueVector();
    }
    return root.asValueVector();
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    // Ends a non-empty path in a slash so that a file name can be appended directly. An empty path
    // stays empty: a lone "/" would mean the file system root.
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

bool FileUtils::readFile(const std::string& fullPath, size_t maxBytes, std::string& out,
                         std::string& error) const {
    std::error_code ec;
    if (!fs::is_regular_file(fullPath, ec)) {
        error = fullPath + " is not a file that can be read";
        return false;
    }
    // The size is checked before the buffer is allocated, so an oversized file costs no memory.
    const auto size = fs::file_size(fullPath, ec);
    if (ec || size > maxBytes) {
        error = fullPath + (ec ? " cannot be read" : " is larger than " +
                                                         std::to_string(maxBytes) + " bytes");
        return false;
    }
    std::ifstream in(fullPath, std::ios::binary);
    // A file that grows meanwhile is read only as far as the size it had: never whole.
    std::string text(size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // Reaching the end early sets both the fail and the eof bits. That means the file shrank after
    // its size was taken and is accepted; other failures are errors.
    if (!in && !in.eof()) {
        error = fullPath + " cannot be read";
        return false;
    }
    // Drops the zero bytes left at the end when fewer bytes arrived than the size promised.
    text.resize(size_t(in.gcount()));
    // out is assigned only here, so a failed read leaves the caller's string as it was.
    out = std::move(text);
    return true;
}

bool FileUtils::writeFileAtomically(const std::string& fullPath, const std::string& content,
                                    std::string& error) const {
    return SettingsFile(fullPath).replace(content, error);
}

bool FileUtils::createFolder(const std::string& fullPath, std::string& error) const {
    std::error_code ec;
    fs::create_directories(fullPath, ec);
    // create_directories reports false for a folder that already existed, so success is judged by
    // the folder being there.
    if (fs::is_directory(fullPath)) return true;
    error = "cannot make the folder " + fullPath + (ec ? ": " + ec.message() : std::string());
    return false;
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder,
                                              const std::string& suffix) const {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The length test keeps the subtraction from wrapping below zero. For "a.plist" and
        // ".plist" the comparison starts at 7 - 6 = 1; an empty suffix matches every name.
        const bool matches = name.size() >= suffix.size() &&
                             name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
        if (matches && isRegularFile(it->path())) files.push_back(it->path().string());
    }
    // Directory iteration has no defined order; sorting makes the result the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool FileUtils::removeFile(const std::string& fullPath) const {
    std::error_code ec;
    fs::remove(fullPath, ec);
    // What counts is that the path is gone, so removing a file that was not there succeeds.
    return !fs::exists(fullPath, ec);
}

}  // namespace engine
