// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace desktop {

// Where the game's resource root ("res", "fonts", "data") is. No path of the build is compiled
// in: an installed program finds its root beside itself, whatever prefix it was installed to.
class ResourceRoot {
public:
    // The given folder if any; otherwise the installed layout's "../share/vandrell" next to
    // programFolder, else the build tree's "resources" folder beside the program (where
    // ./play runs it). Warns on stderr when no such folder exists (the game then runs with
    // missing-resource warnings). Returns an absolute path.
    static std::string resolve(const std::string& given, const std::string& programFolder);

    // The folder of the running executable (through /proc/self/exe, which follows the
    // symlinks to it), or of programPath (argv[0]) where that is unavailable.
    static std::string programFolder(const std::string& programPath);
};

}  // namespace desktop
