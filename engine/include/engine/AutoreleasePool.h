// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds references handed over by Ref::autorelease and drops them in drain(). The director
// drains it at the end of every frame; tests may drain it by hand.
class AutoreleasePool {
public:
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    // The one pool of the process.
    static AutoreleasePool& getInstance();

    // Takes over one reference of object; called by Ref::autorelease.
    void addObject(Ref* object);
    // Releases every object added so far, once per addition. Objects autoreleased while
    // draining are released too.
    void drain();
    // Number of pending releases.
    size_t size() const { return objects_.size(); }
    // True when object has a pending release in the pool.
    bool contains(const Ref* object) const;

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
