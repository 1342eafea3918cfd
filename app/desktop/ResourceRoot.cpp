// SPDX-License-Identifier: MIT
#include "ResourceRoot.h"

#include <cstdio>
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
    if (!given.empty()) {
        fs::path root = absoluteNormal(given);
        if (!isFolder(root)) {
            std::fprintf(stderr, "vandrell: resource folder %s not found; images and sounds "
                                 "will be missing\n", root.string().c_str());
        }
        return root.string();
    }
    const fs::path installed = absoluteNormal(fs::path(programFolder) / ".." / "share" / "vandrell");
    const fs::path buildTree = absoluteNormal(fs::path(programFolder) / "resources");
    // The installed folder wins when both exist.
    if (isFolder(installed)) return installed.string();
    if (isFolder(buildTree)) return buildTree.string();
    std::fprintf(stderr, "vandrell: no resource folder at %s or %s; images and sounds will be "
                         "missing (see --resources)\n", installed.string().c_str(),
                 buildTree.string().c_str());
    return installed.string();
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
