// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "engine/RefPtr.h"
#include "play/CollisionImage.h"

namespace vandrell {

// The towers' collision images start-up decoded ("tower/0 copy.png" ... "tower/8 copy.png",
// "tower/13 copy.png"), in load order, shared by every run and the pilot. The composition root
// owns them and shows them here for as long as it lives. Main thread only.
class CollisionImages {
public:
    using List = std::vector<engine::RefPtr<CollisionImage>>;

    CollisionImages() = delete;

    // Shows images (not owned; they must outlive the showing), or nothing for null.
    static void show(const List* images);
    // A copy of the list shown; empty before launch or without an owner.
    static List get();
};

}  // namespace vandrell
