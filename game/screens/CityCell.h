// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"

namespace vandrell {

// A level select tile after the twelve cities: the city of the day, or a city a player made
// (saved or imported). It shows the city's name, what it is and its best time.
class CityCell : public engine::TableViewCell {
public:
    static constexpr float kSize = 280.0f;

    static CityCell* create();
    bool init() override;

    // kind is the line under the name ("city of the day", "your city"); bestKey the stored
    // key of its best time.
    void show(const std::string& name, const std::string& kind, const std::string& bestKey);
    // The tile's place after the twelve (0 the city of the day).
    void setSlot(int slot) { slot_ = slot; }
    int getSlot() const { return slot_; }
    void select(bool on);
    bool isSelect() const;
    engine::Label* getNameLabel() const { return name_; }
    engine::Label* getBestTimeLabel() const { return best_; }

private:
    engine::Sprite* picture_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    engine::Label* name_ = nullptr;
    engine::Label* kind_ = nullptr;
    engine::Label* best_ = nullptr;
    int slot_ = 0;
};

}  // namespace vandrell
