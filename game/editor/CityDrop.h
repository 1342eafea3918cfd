// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "editor/CityImport.h"

namespace vandrell {

// A city file dropped on the window, taken as `--import` takes one (CityImport: every refusal
// of the reader, then the pilot's check, listed among the player's cities only when it wins
// enough seeds). The check's runs replace the screen; then the editor shows the row with the
// check and the verdict (undo there goes back to the row it held). A file refused, or one
// dropped while a run is on (the player's, or the pilot's in a check), says why in a Notice
// over the screen and changes nothing. Main thread only.
class CityDrop {
public:
    CityDrop() = default;
    CityDrop(const CityDrop&) = delete;
    CityDrop& operator=(const CityDrop&) = delete;

    void take(const std::string& path);

private:
    void done(const CityImport::Outcome& outcome);

    std::unique_ptr<CityImport> import_;  // the last one; a new drop comes only once it is done
};

}  // namespace vandrell
