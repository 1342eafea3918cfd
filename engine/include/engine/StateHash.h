// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class Director;
class Node;

// A 64-bit FNV-1a hash of what a frame left behind, to tell whether two runs went the same way
// (the desktop program's --trace-hash prints one per frame). Numbers are hashed by their bits,
// so the smallest difference shows.
class StateHash {
public:
    void add(const void* bytes, size_t size);
    void add(float value) { add(&value, sizeof value); }
    void add(double value) { add(&value, sizeof value); }
    void add(int64_t value) { add(&value, sizeof value); }
    void add(int value) { add(int64_t(value)); }
    void add(bool value) { add(int64_t(value)); }
    void add(const std::string& text);

    uint64_t value() const { return hash_; }
    // The value as 16 hex digits.
    std::string hex() const;

    // The running scene (its name and every node's transform, size, colour, opacity,
    // visibility, z-order, tag and name, with what each node adds itself through
    // Node::hashState, in draw order) and the settings store's text.
    static StateHash ofFrame(Director& director);

private:
    void addTree(const Node& node);

    uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace engine
