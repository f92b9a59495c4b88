/*
 * Checks how notifications reach observers: order, sender filter, removal, changes made during a
 * post, and destroyed targets. Listeners append their label to one shared list when called, so a
 * single comparison shows both who was called and in which order. The fixture empties that list
 * before each test, and tests that post repeatedly clear it in between.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/NotificationCenter.h"
#include "engine/tests/PlatformFixture.h"

namespace engine {
namespace {

// Shared by all listeners so that the order across them is visible.
std::vector<std::string> calls;

class Listener : public Ref {
public:
    explicit Listener(std::string label) : label_(std::move(label)) {}

    // The entry is written before whenCalled runs, so whatever the callback changes comes after
    // this listener's own record. The "+obj" suffix marks a post that carried a sender.
    void onNotice(Ref* object) {
        calls.push_back(label_ + (object != nullptr ? "+obj" : ""));
        if (whenCalled) whenCalled();
    }

    std::function<void()> whenCalled;

private:
    std::string label_;
};

class NotificationCenterTest : public testing::PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        calls.clear();
    }
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    // A null sender means the observer accepts posts from anyone, including posts without a
    // sender.
    void observe(Listener* listener, const std::string& name, Ref* sender = nullptr) {
        center()->addObserver(listener, callfuncO_selector(Listener::onNotice), name, sender);
    }
    using Calls = std::vector<std::string>;
};

class Sender : public Ref {};

TEST_F(NotificationCenterTest, DeliversInRegistrationOrderHonouringTheSenderFilter) {
    Listener a("a"), b("b"), c("c");
    Sender expected, other;
    observe(&a, "saved");
    observe(&b, "saved", &expected);
    observe(&c, "saved");
    observe(&c, "saved");  // already observing: not added twice
    observe(&a, "other");

    center()->postNotification("saved", &expected);
    EXPECT_EQ(calls, (Calls{"a+obj", "b+obj", "c+obj"}));
    calls.clear();
    center()->postNotification("saved", &other);
    EXPECT_EQ(calls, (Calls{"a+obj", "c+obj"}));
    calls.clear();
    // A post without a sender doesn't match b's filter, so b is left out just as it is for the
    // wrong sender.
    center()->postNotification("saved");
    EXPECT_EQ(calls, (Calls{"a", "c"}));
    calls.clear();
    center()->postNotification("nobody");
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(a.getReferenceCount(), 1u) << "targets are not retained";
    EXPECT_EQ(expected.getReferenceCount(), 1u);
}

TEST_F(NotificationCenterTest, RemovingByNameOrAll) {
    Listener a("a"), b("b");
    observe(&a, "x");
    observe(&a, "y");
    observe(&b, "x");
    center()->removeObserver(&a, "x");
    center()->postNotification("x");
    center()->postNotification("y");
    EXPECT_EQ(calls, (Calls{"b", "a"}));
    calls.clear();
    center()->removeAllObservers(&a);
    center()->postNotification("y");
    center()->postNotification("x");
    EXPECT_EQ(calls, (Calls{"b"}));
}

TEST_F(NotificationCenterTest, ChangesDuringAPostAreSafe) {
    Listener first("first"), second("second"), third("third"), late("late");
    observe(&first, "n");
    observe(&second, "n");
    observe(&third, "n");
    first.whenCalled = [&] {
        center()->removeObserver(&second, "n");  // before its turn: not called
        center()->removeObserver(&first, "n");   // itself
        observe(&late, "n");                     // joins from the next post on
    };
    center()->postNotification("n");
    EXPECT_EQ(calls, (Calls{"first", "third"}));
    calls.clear();
    center()->postNotification("n");
    EXPECT_EQ(calls, (Calls{"third", "late"}));
}

TEST_F(NotificationCenterTest, DestroyedTargetsStopObserving) {
    // These two live on the heap with a single reference each, so one release destroys them.
    auto* doomed = new Listener("doomed");
    auto* killer = new Listener("killer");
    Listener survivor("survivor");
    observe(killer, "n");
    observe(doomed, "n");
    observe(&survivor, "n");
    // Destroys the second observer in the middle of the post, before its turn. Its destruction
    // must end its registration, or the post would go on to call a dead object.
    killer->whenCalled = [&] { doomed->release(); };
    center()->postNotification("n");
    EXPECT_EQ(calls, (Calls{"killer", "survivor"}));

    calls.clear();
    killer->release();
    center()->postNotification("n");
    EXPECT_EQ(calls, (Calls{"survivor"}));
}

TEST_F(NotificationCenterTest, ComesBackEmptyAfterAReset) {
    Listener a("a");
    observe(&a, "n");
    // The listener itself outlives the reset, but its registration doesn't: the next getInstance
    // yields a center without observers.
    SingletonRegistry::destroyAll();
    center()->postNotification("n");
    EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace engine
