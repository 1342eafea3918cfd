// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference owned by its creator.
// `create(...)` functions hand objects back autoreleased: the pool drops that first reference
// at the end of the frame unless someone retained the object meanwhile.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // Adds one reference.
    void retain();
    // Drops one reference; deletes the object when none is left.
    void release();
    // Hands one reference to the current autorelease pool, which releases it when drained
    // (once per frame by the director). Returns this.
    Ref* autorelease();
    // Current number of references (pending autoreleases included).
    unsigned int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned int referenceCount_ = 1;
};

// The one body of every create(...). object is new (its one reference is the caller's);
// init(object) initialises it: a member function (&Sprite::init) or a callable returning
// bool. It comes back autoreleased when init succeeds, and is freed (null back) when not.
template <typename T, typename Init>
T* autoreleased(T* object, Init&& init) {
    if (object == nullptr) return nullptr;
    if (!std::invoke(std::forward<Init>(init), object)) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for an object that needs no initialising.
template <typename T>
T* autoreleased(T* object) {
    if (object != nullptr) object->autorelease();
    return object;
}

}  // namespace engine
