// SPDX-License-Identifier: MIT
#include "ResourceRoot.h"

#include <filesystem>
#include <system_error>

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Picks the folder that images and sounds are read from, and finds the folder the program runs in.
// resolve tests its candidates on disk in order and returns a path even when none exists, so
// callers get a path rather than an error. Filesystem errors go into error_code objects, so a
// failed lookup does not throw.
bool isFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

fs::path absoluteNormal(const fs::path& path) {
    std::error_code ec;
    fs::path result = fs::absolute(path, ec);
    // Folds ".." by text alone, so /opt/bin/../share/vandrell becomes /opt/share/vandrell without
    // following symlinks.
    return ec ? path : result.lexically_normal();
}

}  // namespace

std::string ResourceRoot::resolve(const std::string& given, const std::string& programFolder) {
    if (!given.empty()) return absoluteNormal(given).string();
    const fs::path installed = absoluteNormal(fs::path(programFolder) / ".." / "share" / "vandrell");
    const fs::path buildTree = absoluteNormal(fs::path(programFolder) / "resources");
    if (isFolder(installed)) return installed.string();
    if (isFolder(buildTree)) return buildTree.string();
    return installed.string();
}

// One file in one of the folders is enough: a damaged or half-deleted root still starts (each
// missing file then warns), a folder that is no root at all does not.
bool ResourceRoot::holdsGameFiles(const std::string& root) {
    for (const char* folder : kFolders) {
        std::error_code ec;
        fs::directory_iterator it(fs::path(root) / folder, ec);
        if (!ec && it != fs::directory_iterator()) return true;
    }
    return false;
}

std::string ResourceRoot::programFolder(const std::string& programPath) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);  // Linux: the real executable
    // Reached where /proc is missing; a relative programPath is then taken against the current
    // directory.
    if (ec || self.empty()) self = fs::absolute(programPath, ec);
    return self.parent_path().string();
}

}  // namespace desktop
