// SPDX-License-Identifier: MIT
// Ownership helpers: adopting a new reference, the one create body, and a RefPtr that never
// turns into a raw pointer by itself.
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/AutoreleasePool.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"

using namespace engine;

namespace {

// Counts its destructions.
class Probe : public Ref {
public:
    explicit Probe(int* destroyed) : destroyed_(destroyed) {}
    bool init(bool ok) { return ok; }

protected:
    ~Probe() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// `delete ptr;` on a RefPtr would compile through such a conversion and free what others hold.
static_assert(!std::is_convertible_v<RefPtr<Probe>, Probe*>,
              "a RefPtr hands out its pointer through get() only");

TEST(RefPtrTest, AdoptTakesOverTheNewReferenceAndAPlainRefPtrRetains) {
    int destroyed = 0;
    {
        RefPtr<Probe> owner = adopt(new Probe(&destroyed));
        EXPECT_EQ(owner->getReferenceCount(), 1u);
        RefPtr<Probe> second(owner.get());
        EXPECT_EQ(owner->getReferenceCount(), 2u);
        EXPECT_TRUE(second == owner);
        EXPECT_TRUE(second == owner.get());
        EXPECT_FALSE(second == nullptr);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrTest, CreateHandsBackAutoreleasedOrFreesAFailedInit) {
    int destroyed = 0;
    Probe* made = autoreleased(new Probe(&destroyed), [](Probe* p) { return p->init(true); });
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(made));
    EXPECT_EQ(autoreleased(new Probe(&destroyed), [](Probe* p) { return p->init(false); }),
              nullptr);
    EXPECT_EQ(destroyed, 1) << "the failed one at once";
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(destroyed, 2) << "the made one with the pool";
}

}  // namespace
