// SPDX-License-Identifier: MIT
#include "engine/StateHash.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"

namespace engine {

// Folds the running scene's node tree and the user defaults text into one 64-bit hash that depends
// on the order of the bytes. Each node adds its properties, then its own hashState, then its
// hashed children in draw order, recursively. Without a running scene only the user defaults
// count.
void StateHash::add(const void* bytes, size_t size) {
    const auto* p = static_cast<const uint8_t*>(bytes);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

void StateHash::add(const std::string& text) {
    // The length goes first so that "ab", "c" and "a", "bc" hash differently.
    add(int64_t(text.size()));
    add(text.data(), text.size());
}

std::string StateHash::hex() const {
    char buffer[17];
    std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(hash_));
    return buffer;
}

StateHash StateHash::ofFrame(Director& director) {
    StateHash hash;
    if (Scene* scene = director.getRunningScene()) hash.addTree(*scene);
    hash.add(director.getUserDefault()->toText());
    return hash;
}

// Children in draw order (z, then arrival), whether or not a draw has sorted them yet.
void StateHash::addTree(const Node& node) {
    add(node.getName());
    add(node.getPosition().x);
    add(node.getPosition().y);
    add(node.getContentSize().width);
    add(node.getContentSize().height);
    add(node.getScaleX());
    add(node.getScaleY());
    add(node.getRotation());
    add(int(node.getOpacity()));
    // One number for three channels: 255, 128, 0 gives 16744448.
    add(int(node.getColor().r) << 16 | int(node.getColor().g) << 8 | int(node.getColor().b));
    add(node.isVisible());
    add(node.getLocalZOrder());
    add(node.getTag());
    node.hashState(*this);
    std::vector<const Node*> children;
    for (const Node* child : node.getChildren()) {
        // Skipping a node leaves out its whole subtree, and it is missing from the count below
        // too.
        if (child->isHashed()) children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(), [](const Node* a, const Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder())
            return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    // The count marks where the list ends, so a grandchild and a second child do not hash alike.
    add(int64_t(children.size()));
    for (const Node* child : children) addTree(*child);
}

}  // namespace engine
