// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace desktop {

// Where the game's resource root ("res", "fonts", "data") is. No path of the build is compiled
// in: an installed program finds its root beside itself, whatever prefix it was installed to.
class ResourceRoot {
public:
    // The folders a root holds the game's files in.
    static constexpr const char* kFolders[] = {"res", "fonts", "data"};

    // The given folder if any; otherwise the installed layout's "../share/vandrell" next to
    // programFolder, else the build tree's "resources" folder beside the program (where
    // ./play runs it), else the installed one all the same. Returns an absolute path.
    static std::string resolve(const std::string& given, const std::string& programFolder);
    // False when root holds none of the game's files (no entry in any of kFolders): the game
    // would run a blank screen, so the host refuses to start.
    static bool holdsGameFiles(const std::string& root);

    // The folder of the running executable (through /proc/self/exe, which follows the
    // symlinks to it), or of programPath (argv[0]) where that is unavailable.
    static std::string programFolder(const std::string& programPath);
};

}  // namespace desktop
