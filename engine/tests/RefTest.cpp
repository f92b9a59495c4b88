#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/Ref.h"

namespace {

int liveProbes = 0;

class Probe : public engine::Ref {
public:
    Probe() { ++liveProbes; }
    ~Probe() override { --liveProbes; }
    bool init(bool succeed) { return succeed; }
};

// Autoreleases itself again when the pool releases it, the way an object created inside a
// drain would.
class Reautoreleasing : public engine::Ref {
public:
    bool init() { return true; }
    ~Reautoreleasing() override { ++destroyed; }
    static inline int destroyed = 0;
};

TEST(RefTest, CreateAutoreleasesOnSuccessAndDeletesOnFailure) {
    auto& pool = engine::AutoreleasePool::current();
    pool.drain();
    const int before = liveProbes;

    Probe* made = engine::create<Probe>(true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getReferenceCount(), 1u);
    EXPECT_TRUE(pool.contains(made));
    EXPECT_EQ(engine::create<Probe>(false), nullptr);
    EXPECT_EQ(liveProbes, before + 1);

    made->retain();
    pool.drain();
    EXPECT_EQ(liveProbes, before + 1);  // the retain keeps it past the drain
    made->release();
    EXPECT_EQ(liveProbes, before);
}

TEST(RefTest, ObjectAutoreleasedDuringDrainWaitsForTheNextDrain) {
    auto& pool = engine::AutoreleasePool::current();
    pool.drain();
    Reautoreleasing::destroyed = 0;
    auto* object = engine::create<Reautoreleasing>();
    object->retain();  // count 2: the first drain leaves one reference

    struct Autoreleaser : engine::Ref {
        engine::Ref* target = nullptr;
        ~Autoreleaser() override { target->autorelease(); }
    };
    auto* trigger = new Autoreleaser;
    trigger->target = object;
    trigger->autorelease();

    pool.drain();  // releases object once (count 1) and the trigger, which autoreleases object
    EXPECT_EQ(Reautoreleasing::destroyed, 0);
    EXPECT_TRUE(pool.contains(object));
    pool.drain();
    EXPECT_EQ(Reautoreleasing::destroyed, 1);
}

}  // namespace
