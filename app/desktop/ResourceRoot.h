#pragma once

#include <string>

namespace desktop {

// Where the game's resource root ("res", "fonts", "data") is.
class ResourceRoot {
public:
    // The given folder if any; otherwise the root the build wrote (baked in at compile time),
    // and when that is gone a "resources" folder next to the program. Warns on stderr when the
    // chosen folder does not exist (the game then runs with missing-resource warnings).
    static std::string resolve(const std::string& given, const std::string& programPath);
};

}  // namespace desktop
