/*
 * Checks what the director does with a scene change, with and without a fade: when the scenes'
 * hooks run, which requests survive, and when input is on. The probe scenes write their hooks into
 * a journal, which framesOf cuts into one list per frame and nonEmpty reduces to the frames that
 * matter. A request takes effect only in a later frame, so the tests step once after the first
 * scene before they change it. The last tests follow the dispatcher's enabled state through the
 * start and the end of a fade.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TransitionFade.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/HookProbe.h"

namespace {

using coretest::Journal;
using engine::Director;
using engine::Scene;
using engine::TransitionFade;
namespace testing = engine::testing;

constexpr float kFade = 0.5f;  // 30 frames of 1/60 s

// Runs frames and returns, for each, what the journal gained in it.
std::vector<Journal> framesOf(Journal& journal, int frames) {
    std::vector<Journal> perFrame;
    for (int i = 0; i < frames; ++i) {
        // Whatever was written before this frame, by the setup or by the request itself, is
        // dropped here rather than counted as the frame's own.
        journal.clear();
        testing::step();
        perFrame.push_back(journal);
    }
    journal.clear();
    return perFrame;
}

// The frames (1-based, relative to the request) in which something happened, with what.
std::vector<std::pair<int, Journal>> nonEmpty(const std::vector<Journal>& perFrame) {
    std::vector<std::pair<int, Journal>> frames;
    for (std::size_t i = 0; i < perFrame.size(); ++i) {
        // The frame number is the index plus one: an entry at index 30 is reported as frame 31.
        if (!perFrame[i].empty()) frames.emplace_back(static_cast<int>(i) + 1, perFrame[i]);
    }
    return frames;
}

struct FadeCase {
    // Names the case in failures and also picks the setup: a name that starts with "launch" runs
    // without scene A.
    const char* name;
    // Makes the change with the scenes "A" (running, unless at launch) and "B" (new).
    std::function<void(Journal&)> change;
    // Compared as a whole, so a hook in a frame that is not listed fails the case too.
    std::vector<std::pair<int, Journal>> expected;
    std::size_t depthAfter;
};

TEST(TransitionTest, FadedChangesSplitTheHooksBetweenTheStartAndTheEnd) {
    // Frame 1 carries out the request and starts the fade, and 30 more frames of 1/60 s make up
    // 0.5 s, so the end hooks come in frame 31. A replaced scene is then cleaned up and released,
    // while a pushed-over one only exits, since it stays on the stack. Without a fade all the
    // hooks run in frame 1.
    const std::vector<FadeCase> cases = {
        {"launch fade from black",
         [](Journal& j) { Director::getInstance()->runWithScene(TransitionFade::create(kFade, coretest::probeScene(j, "B"))); },
         {{1, {"B:enter"}}, {31, {"B:enterDone"}}},
         1},
        {"replace with fade",
         [](Journal& j) { Director::getInstance()->replaceScene(TransitionFade::create(kFade, coretest::probeScene(j, "B"))); },
         {{1, {"A:exitStart", "B:enter"}}, {31, {"A:exit", "A:cleanup", "A:released", "B:enterDone"}}},
         1},
        {"push with fade",
         [](Journal& j) { Director::getInstance()->pushScene(TransitionFade::create(kFade, coretest::probeScene(j, "B"))); },
         {{1, {"A:exitStart", "B:enter"}}, {31, {"A:exit", "B:enterDone"}}},
         2},
        {"replace without fade",
         [](Journal& j) { Director::getInstance()->replaceScene(coretest::probeScene(j, "B")); },
         {{1, {"A:exitStart", "A:exit", "A:cleanup", "A:released", "B:enter", "B:enterDone"}}},
         1},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the harness and therefore destroyed after it, so a hook that runs while
        // the harness goes down still finds a live journal.
        Journal journal;
        testing::Harness harness;
        auto* director = Director::getInstance();
        const bool atLaunch = std::string(c.name).starts_with("launch");
        if (!atLaunch) {
            director->runWithScene(coretest::probeScene(journal, "A"));
            // A has to be running before the change is asked for; its own enter hooks are cleared
            // away by framesOf.
            testing::step();
        }
        c.change(journal);
        // Nine frames more than the fade takes, so a late or repeated hook would show up.
        const auto perFrame = framesOf(journal, 40);
        EXPECT_EQ(nonEmpty(perFrame), c.expected);
        EXPECT_EQ(director->getSceneStackDepth(), c.depthAfter);
        // Stops the test before the next line would read the name through a null pointer.
        ASSERT_NE(director->getRunningScene(), nullptr);
        EXPECT_EQ(director->getRunningScene()->getName(), "B");
        EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
    }
}

TEST(TransitionTest, DuringAFadeTheTransitionRunsAndHoldsBothScenes) {
    Journal journal;
    testing::Harness harness;
    auto* director = Director::getInstance();
    Scene* first = coretest::probeScene(journal, "A");
    director->runWithScene(first);
    testing::step();
    Scene* second = coretest::probeScene(journal, "B");
    auto* fade = TransitionFade::create(kFade, second, engine::Color3B::WHITE);
    director->replaceScene(fade);
    // This one frame starts the fade; the checks below look at the state in the middle of it.
    testing::step();

    EXPECT_EQ(director->getRunningScene(), fade);
    EXPECT_EQ(fade->getInScene(), second);
    EXPECT_EQ(fade->getOutScene(), first);
    EXPECT_EQ(fade->getFadeColor(), engine::Color3B::WHITE);
    EXPECT_EQ(second->getScene(), second);  // its own root, not the transition
    // Both scenes can be found by name while neither is the running scene.
    EXPECT_EQ(testing::findByName("A"), first);
    EXPECT_EQ(testing::findByName("B"), second);
    EXPECT_FALSE(director->getEventDispatcher()->isEnabled());

    testing::runFrames(29);
    EXPECT_EQ(director->getRunningScene(), fade);  // 29 frames: not yet 0.5 s
    // The 30th frame after the start completes the 0.5 s, and the new scene takes the transition's
    // place.
    testing::step();
    EXPECT_EQ(director->getRunningScene(), second);
}

TEST(TransitionTest, RequestsDuringAFadeAreHeldUntilItsEndAndTheLastOneWins) {
    Journal journal;
    testing::Harness harness;
    auto* director = Director::getInstance();
    director->runWithScene(coretest::probeScene(journal, "A"));
    testing::step();
    director->replaceScene(TransitionFade::create(kFade, coretest::probeScene(journal, "B")));
    testing::runFrames(5);

    director->replaceScene(coretest::probeScene(journal, "C"));
    // Draining this frame's pool leaves the pending request as the only owner of C, which is why
    // the next request frees C at once.
    testing::step();
    journal.clear();
    director->replaceScene(coretest::probeScene(journal, "D"));
    // C was held by its request alone once its frame's pool drained.
    EXPECT_EQ(journal, (Journal{"C:released"}));
    journal.clear();
    const auto perFrame = framesOf(journal, 30);

    // The fade started in frame 2; these are frames 8 to 37, and 0.5 s after frame 2 is frame 32.
    const std::vector<std::pair<int, Journal>> expected = {
        {25,
         {"A:exit", "A:cleanup", "A:released", "B:enterDone", "B:exitStart", "B:exit", "B:cleanup", "B:released",
          "D:enter", "D:enterDone"}},
    };
    // Entry 25 is frame 8 + 24 = 32. The fade's end and the held change share that frame: B
    // finishes entering and leaves again before D enters, and C never enters at all.
    EXPECT_EQ(nonEmpty(perFrame), expected);
    EXPECT_EQ(director->getRunningScene()->getName(), "D");
}

TEST(TransitionTest, AFadeSwitchesInputOffAndBackOnWhateverTheGameDidBefore) {
    testing::Harness harness;
    auto* director = Director::getInstance();
    auto* dispatcher = director->getEventDispatcher();
    director->runWithScene(Scene::create());
    testing::step();

    dispatcher->setEnabled(false);  // the game blocks input before a faded move
    director->replaceScene(TransitionFade::create(kFade, Scene::create()));
    testing::step();
    EXPECT_FALSE(dispatcher->isEnabled());

    // Switching input on here shows that the fade sets the state at its start and does not repeat
    // it in each frame.
    dispatcher->setEnabled(true);  // the game may switch it during the fade; that holds
    testing::runFrames(10);
    EXPECT_TRUE(dispatcher->isEnabled());
    dispatcher->setEnabled(false);
    // With the starting frame and the 10 above this makes 30 frames, one short of the end.
    testing::runFrames(19);
    EXPECT_FALSE(dispatcher->isEnabled());
    testing::step();  // the fade ends
    // The end switches input on even though the game had it off both before the fade and just now.
    EXPECT_TRUE(dispatcher->isEnabled());
}

// A screen that blocks input when it has arrived (an activity indicator, a wait for its first
// answer); it notes whether input was on when each end hook ran.
class BlocksInputOnArrival : public Scene {
public:
    // Stores the list before the base class is set up, so the hooks have it from the start. The
    // scene does not own the list.
    bool init(std::vector<std::string>* seen) {
        seen_ = seen;
        return Scene::init();
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        // Noted before input is switched off, so the entry shows the state in which the transition
        // left it.
        note("arrived");
        Director::getInstance()->getEventDispatcher()->setEnabled(false);
    }
    void onExit() override {
        note("exit");
        Scene::onExit();
    }

private:
    void note(const std::string& hook) {
        seen_->push_back(hook + (Director::getInstance()->getEventDispatcher()->isEnabled() ? " with input" : " without input"));
    }
    std::vector<std::string>* seen_ = nullptr;
};

TEST(TransitionTest, AScreenThatSwitchesInputOffOnArrivalKeepsItOff) {
    using Change = void (Director::*)(Scene*);
    const std::vector<std::pair<const char*, Change>> changes = {
        {"replace", &Director::replaceScene}, {"push", &Director::pushScene}};
    // Both ways of leaving the first screen run the same steps; only the stack depth afterwards
    // differs.
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        testing::Harness harness;
        auto* director = Director::getInstance();
        std::vector<std::string> seen;
        director->runWithScene(engine::create<BlocksInputOnArrival>(&seen));
        testing::step();
        EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
        // The first screen has just blocked input on its own arrival. Input is switched on and the
        // list emptied, so that what follows comes from the fade alone.
        director->getEventDispatcher()->setEnabled(true);
        seen.clear();

        (director->*change)(TransitionFade::create(kFade, engine::create<BlocksInputOnArrival>(&seen)));
        testing::runFrames(31);  // the fade starts in the first frame and ends in the last
        ASSERT_EQ(director->getSceneStackDepth(), std::string(name) == "push" ? 2u : 1u);
        // The old screen exits before the new one arrives, and both already see input on: the fade
        // gives it back before it runs the end hooks. That order lets the new screen's own
        // switch-off be the last word.
        EXPECT_EQ(seen, (std::vector<std::string>{"exit with input", "arrived with input"}));
        EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
        // A few more frames show that nothing switches input on again afterwards.
        testing::runFrames(5);
        EXPECT_FALSE(director->getEventDispatcher()->isEnabled());
    }
}

}  // namespace
