// SPDX-License-Identifier: MIT
#include "base/ChosenCity.h"

namespace vandrell {

namespace {

// Keeps the one chosen city in a function-local static, which the accessors read by reference.
// choose and clear replace the whole record at once, so flag, row, key and name stay in step;
// references handed out earlier then show the new contents.
struct Choice {
    bool chosen = false;
    engine::ValueMap levelFile;
    std::string bestKey;
    std::string name;
};

Choice& choice() {
    static Choice current;
    return current;
}

}  // namespace

void ChosenCity::choose(engine::ValueMap levelFile, std::string bestKey, std::string name) {
    choice() = Choice{true, std::move(levelFile), std::move(bestKey), std::move(name)};
}

void ChosenCity::clear() { choice() = Choice{}; }

bool ChosenCity::isChosen() { return choice().chosen; }

const engine::ValueMap& ChosenCity::levelFile() { return choice().levelFile; }

const std::string& ChosenCity::bestKey() { return choice().bestKey; }

const std::string& ChosenCity::name() { return choice().name; }

}  // namespace vandrell
