/*
 * Checks the reference counting that engine objects rely on. Probe objects add to an outside
 * counter when destroyed, so a test can tell a delete from a mere drop in the count. The tests
 * follow that count through copies, moves, casts, manual retain and release, and creation that may
 * fail.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using eng::Ptr;

// The counter must outlive the object, because the destructor writes through the pointer.
struct Probe : eng::Ref {
    explicit Probe(int* counter) : deaths(counter) {}
    ~Probe() override { ++*deaths; }
    int* deaths;
};

struct Derived : Probe {
    using Probe::Probe;
};

// Unrelated to Probe, so a cast from a Probe to it must give null. The argument decides whether
// init succeeds.
struct Failing : eng::Ref {
    bool init(bool ok) { return ok; }
};

TEST(RefTest, pointersCountOwnersAndDeleteWithTheLast)
{
    int deaths = 0;
    {
        Ptr<Probe> a = eng::makePtr<Probe>(&deaths);
        EXPECT_EQ(a->getReferenceCount(), 1u);
        Ptr<Probe> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        Ptr<Probe> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->getReferenceCount(), 2u);
        c = a; // self-assignment through another owner keeps the count
        EXPECT_EQ(a->getReferenceCount(), 2u);
        c = nullptr;
        EXPECT_EQ(a->getReferenceCount(), 1u);
        // The object has one owner here, so releasing the old pointer before retaining the new one
        // would destroy it midway.
        a = a.get(); // reassigning the same raw pointer must not free it
        EXPECT_EQ(a->getReferenceCount(), 1u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, retainAndReleaseByHandAndCasts)
{
    int deaths = 0;
    Ptr<Probe> base = eng::makePtr<Derived>(&deaths);
    base->retain();
    Ptr<Derived> down = eng::dynamicPtrCast<Derived>(base);
    ASSERT_TRUE(down);
    // Three holds: base, the manual retain and down.
    EXPECT_EQ(base->getReferenceCount(), 3u);
    EXPECT_FALSE(eng::dynamicPtrCast<Failing>(Ptr<eng::Ref>(base)));
    Ptr<Probe> up = down; // implicit upcast shares ownership
    EXPECT_EQ(base->getReferenceCount(), 4u);
    up.reset();
    down.reset();
    // Balances the manual retain; without it the last reset would leave the object alive and
    // deaths at 0.
    base->release();
    EXPECT_EQ(base->getReferenceCount(), 1u);
    base.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(RefTest, copiedObjectsStartWithTheirOwnCount)
{
    int deaths = 0;
    Ptr<Probe> a = eng::makePtr<Probe>(&deaths);
    // Copies the object and not the pointer: the count must start afresh, not be copied along.
    Ptr<Probe> b = eng::makePtr<Probe>(*a);
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
}

TEST(RefTest, createWithInitGivesNullOnFailureAndHashesByAddress)
{
    EXPECT_FALSE(eng::createWithInit<Failing>(false));
    Ptr<Failing> ok = eng::createWithInit<Failing>(true);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getReferenceCount(), 1u);
    // Both entries point to one object, so the set keeps one.
    std::unordered_set<Ptr<Failing>> set{ok, ok};
    EXPECT_EQ(set.size(), 1u);
}

} // namespace
