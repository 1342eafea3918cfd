// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Value.h"

namespace vandrell {

// A city that is not one of the twelve (a saved, imported, generated or edited row), chosen
// for the next runs. While one is chosen every run plays its row, keeps its best time under
// its own key and opens no level. Choosing one of the twelve clears it. Main thread only.
class ChosenCity {
public:
    ChosenCity() = delete;

    // levelFile is a level file's root dictionary holding the row under the key level 1
    // reads; bestKey is the stored key of the city's best time; name is what screens show.
    static void choose(engine::ValueMap levelFile, std::string bestKey, std::string name);
    static void clear();
    static bool isChosen();
    // Empty when none is chosen.
    static const engine::ValueMap& levelFile();
    static const std::string& bestKey();
    static const std::string& name();
};

}  // namespace vandrell
