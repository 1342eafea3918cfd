// SPDX-License-Identifier: MIT
#include "engine/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/PlistReader.h"
#include "SettingsFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
bool isRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool readWhole(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return false;
    out = buffer.str();
    return true;
}
}  // namespace

FileUtils* FileUtils::getInstance() { return Director::getInstance()->getFileUtils(); }

void FileUtils::setResourceRoot(const std::string& root) {
    root_ = root;
    found_.clear();
}
void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    found_.clear();
}
void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    found_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    auto known = found_.find(name);
    if (known != found_.end()) return known->second;
    std::string full = lookUp(name);
    if (!full.empty()) found_.emplace(name, full);
    return full;
}

std::string FileUtils::lookUp(const std::string& name) const {
    if (name.empty()) return std::string();
    fs::path given(name);
    if (given.is_absolute()) return isRegularFile(given) ? name : std::string();
    fs::path root(root_.empty() ? "." : root_);
    for (const std::string& search : searchPaths_) {
        fs::path dir(search);
        fs::path candidate = (dir.is_absolute() ? dir : root / dir) / given;
        if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    }
    fs::path candidate = root / given;
    if (isRegularFile(candidate)) return candidate.lexically_normal().string();
    return std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    std::string text;
    if (full.empty()) {
        Log::warning("file not found: %s", name.c_str());
    } else if (!readWhole(full, text)) {
        Log::warning("cannot read file: %s", full.c_str());
        text.clear();
    }
    return text;
}

bool FileUtils::replaceFile(const std::string& path, const std::string& content,
                            std::string& why) const {
    return SettingsFile(path).replace(content, why);
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string text = getStringFromFile(name);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// The file's root value, or None (logged) when it is missing or malformed.
Value FileUtils::readPlist(const std::string& name) const {
    std::string text = getStringFromFile(name);
    if (text.empty()) return Value();
    Value root;
    std::string error;
    std::vector<std::string> warnings;
    if (!PlistReader::parse(text, root, error, &warnings)) {
        Log::warning("property list %s is malformed: %s", name.c_str(), error.c_str());
    }
    for (const std::string& warning : warnings) {
        Log::warning("property list %s: %s", name.c_str(), warning.c_str());
    }
    return root;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    Value root = readPlist(name);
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
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
}

}  // namespace engine
