// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "editor/RowCheck.h"

namespace vandrell {

// `--import FILE`: a city file from elsewhere, read with every refusal of the import reader,
// checked by the pilot on 20 seeds and saved among the player's cities only when it wins
// enough of them. One line says what happened; then the director ends with kOk, kRefused
// (the file: nothing changed) or kLost (the pilot: nothing saved).
class CityImport {
public:
    static constexpr int kOk = 0;
    static constexpr int kRefused = 2;
    static constexpr int kLost = 3;
    using Print = std::function<void(const std::string& line)>;

    CityImport(std::string path, Print print);
    void start();
    int status() const { return status_; }

private:
    void end(int status, const std::string& line);

    std::string path_;
    Print print_;
    std::unique_ptr<RowCheck> check_;
    int status_ = -1;
};

}  // namespace vandrell
