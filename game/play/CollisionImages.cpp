// SPDX-License-Identifier: MIT
#include "play/CollisionImages.h"

namespace vandrell {

namespace {
// One borrowed pointer holds the list on show; get copies the list but shares its images.
const CollisionImages::List* shown = nullptr;
}  // namespace

void CollisionImages::show(const List* images) { shown = images; }

CollisionImages::List CollisionImages::get() { return shown ? *shown : List(); }

}  // namespace vandrell
