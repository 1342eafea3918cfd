// SPDX-License-Identifier: MIT
#pragma once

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

}  // namespace engine
