// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "editor/RowCheck.h"

namespace vandrell {

// A city file from elsewhere (`--import FILE`, a file dropped on the window): read with every
// refusal of the import reader, checked by the pilot on 20 seeds and saved among the player's
// cities only when it wins enough of them. done gets one line saying what happened and a
// status: kOk, kRefused (the file: nothing changed) or kLost (the pilot: nothing saved); a
// refusal comes from start() itself, a verdict from the check's last frame (the import may be
// destroyed in done).
class CityImport {
public:
    static constexpr int kOk = 0;
    static constexpr int kRefused = 2;
    static constexpr int kLost = 3;
    struct Outcome {
        int status = kRefused;
        std::string line;
        CityRow row;                             // as read (empty when refused)
        std::optional<RowCheck::Summary> check;  // when the pilot played it
    };
    using Done = std::function<void(const Outcome&)>;

    CityImport(std::string path, Done done);
    void start();
    // -1 until done.
    int status() const { return status_; }

private:
    void end(Outcome outcome);

    std::string path_;
    Done done_;
    std::unique_ptr<RowCheck> check_;
    int status_ = -1;
};

}  // namespace vandrell
