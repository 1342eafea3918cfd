#include "ResourceRoot.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#ifndef VANDRELL_DEFAULT_RESOURCE_ROOT
#define VANDRELL_DEFAULT_RESOURCE_ROOT ""
#endif

namespace desktop {
namespace {

namespace fs = std::filesystem;

fs::path programFolder(const std::string& programPath) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);  // Linux: the real executable
    if (ec || self.empty()) self = fs::absolute(programPath, ec);
    return self.parent_path();
}

bool isFolder(const fs::path& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

}  // namespace

std::string ResourceRoot::resolve(const std::string& given, const std::string& programPath) {
    fs::path root;
    if (!given.empty()) {
        root = given;
    } else if (isFolder(VANDRELL_DEFAULT_RESOURCE_ROOT)) {
        root = VANDRELL_DEFAULT_RESOURCE_ROOT;
    } else {
        root = programFolder(programPath) / "resources";
    }
    std::error_code ec;
    fs::path absolute = fs::absolute(root, ec);
    if (!ec) root = absolute;
    if (!isFolder(root)) {
        std::fprintf(stderr, "vandrell: resource folder %s not found; images and sounds will "
                             "be missing (see --resources)\n", root.string().c_str());
    }
    return root.string();
}

}  // namespace desktop
