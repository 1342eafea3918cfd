// SPDX-License-Identifier: MIT
#include "effects/PanelPop.h"

#include <algorithm>

namespace vandrell {

namespace {
// With kSeconds at 0.25 the fall back takes the other 0.2 s.
constexpr float kRiseSeconds = 0.05f;  // up fast, then back over the rest of the pop
}

PanelPop::PanelPop(engine::Node* number) : number_(number) {
    // Read once, so a pop begun while another runs still scales from rest and never adds up.
    if (number_) restScale_ = number_->getScale();
}

void PanelPop::update(float dt) {
    if (!isPopping() || !number_) return;
    age_ += dt;
    if (age_ >= kSeconds) {
        age_ = -1.0f;
        number_->setScale(restScale_);
        return;
    }
    float size = age_ < kRiseSeconds ? age_ / kRiseSeconds
                                     : 1.0f - (age_ - kRiseSeconds) / (kSeconds - kRiseSeconds);
    size = std::clamp(size, 0.0f, 1.0f);
    // At 0.15 s size is 0.5, the curve makes it 0.75, and the label stands at about 1.26 times
    // rest.
    number_->setScale(restScale_ * (1.0f + kLift * size * (2.0f - size)));
}

}  // namespace vandrell
