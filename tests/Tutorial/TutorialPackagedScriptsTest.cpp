#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattleVorlLayer.h"
#include "Classes/Tutorial/TutorialSkillFlick.h"
#include "engine/core/LayerColor.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/ui/ControlButton.h"
#include "tests/MasterDataLoading.h"
#include "tests/PackagedResources.h"
#include "tests/Tutorial/TutorialBattleFixture.h"

namespace {

namespace testing = engine::testing;

// The packaged scripts of each partner, played from the battle's entry to its end by a player who
// answers every guide at once: taps, the chosen hands, the vorl greeting, the unit info, the
// flick and the skip button.
class TutorialPackagedScriptsTest : public kivtest::TutorialBattleFixture {
public:
    TutorialPackagedScriptsTest() {
        // The kinds of the units the scripts deal.
        std::string kinds;
        for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13}) {
            kinds += std::string(kinds.empty() ? "" : ",") + "\"k" + std::to_string(id) + "\":{\"id\":" +
                     std::to_string(id) + ",\"name\":\"Unit\",\"element\":\"fire\",\"size\":\"S\"}";
        }
        EXPECT_TRUE(kivtest::loadMasterData("{\"kivs\":{" + kinds + "}}"));
        std::filesystem::copy(kivtest::packagedResourcesPath() / "tutorial",
                              std::filesystem::path(harness.resourcePath()) / "tutorial",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    std::string guideShown() const {
        return controller->getExplainLayer() != nullptr ? controller->getExplainLayer()->getLayoutName() : "";
    }

    engine::Vec2 handCentre(int hand) const {
        BattleLargeIcon* icon = localPanel()->getLargeHandIcons()[static_cast<std::size_t>(hand)];
        return icon->getParent()->convertToWorldSpace(icon->getPosition());
    }

    // The guides answer() saw, in order, each once in a row.
    std::vector<std::string> guidesAnswered;

    std::vector<std::string> playUntil(const std::string& from, const std::function<bool()>& stop);
    void leaveResult();

    // One answer to what the battle waits for; the guides' taps come 2 s after they show.
    void answer() {
        BattleVorlLayer* vorl = screen->getVorlLayer();
        const std::string guide = guideShown();
        if (!guide.empty() && (guidesAnswered.empty() || guidesAnswered.back() != guide)) guidesAnswered.push_back(guide);
        if (vorl->isOpen() && vorl->isKeptOpen()) {
            testing::tap(testing::findAll<engine::ControlButton>(vorl->getPage(0))[5]);
        } else if (guide == "OpenVorl") {
            testing::tap(vorl->getVorlButton());
        } else if (guide == "MonsterInfo") {
            testing::longPress(localPanel()->getLargeHandIcons()[0], 1.0f);
        } else if (!testing::findAll<TutorialSkillFlick>(screen).empty()) {
            testing::drag(handCentre(1), handCentre(1) + engine::Vec2(0, 300), 0.3f, 10);
        } else if (localPanel()->getSkipButton()->isEnabled() && localPanel()->getSkipButton()->isVisible()) {
            testing::tap(localPanel()->getSkipButton());
        } else if (controller->isSelectionOpen()) {
            testing::tap(handCentre(0));
        } else if (!guide.empty()) {
            testing::tap(engine::Vec2(320, 900));
        }
    }
};

// From the step the battle starts at, the steps reported until the stop holds or 200 s have passed.
std::vector<std::string> TutorialPackagedScriptsTest::playUntil(const std::string& from,
                                                                const std::function<bool()>& stop) {
    setStep(from);
    build();
    scene->addChild(screen);
    std::vector<std::string> reported = {from};
    for (float played = 0; played < 200 && !stop(); played += 0.5f) {
        testing::runFor(0.5f);
        const std::string now = TutorialManager::sharedManager()->getTutorialId();
        if (now != reported.back()) reported.push_back(now);
        if (now < "T100_2000" && static_cast<int>(played * 2) % 5 == 4) answer();
    }
    return reported;
}

// The result replaced the battle's scene: a new one for the next battle.
void TutorialPackagedScriptsTest::leaveResult() {
    testing::runFor(0.5f);
    screen->release();
    screen = nullptr;
    scene = QVScene::create();
    director()->replaceScene(scene);
    testing::step();
}

TEST_F(TutorialPackagedScriptsTest, EachPartnerPlaysTheWholeBattleReportingEveryStepInOrder) {
    const std::vector<std::string> steps = {"T100_0010", "T100_0050", "T100_0100", "T100_0110", "T100_0210",
                                            "T100_0250", "T100_0400", "T100_0510", "T100_0600", "T100_0610",
                                            "T100_0900", "T100_0910", "T100_2010"};
    for (int partner = 1; partner <= 3; ++partner) {
        SCOPED_TRACE("partner " + std::to_string(partner));
        engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, partner);
        testing::logs().clear();
        guidesAnswered.clear();
        // The join, the leader-skill cut-in, both vorl guides, the unit info held open, the flick
        // and the last waves' choices on the way; the battle's move to "T100_2000" is followed in
        // the same frame by the result's to "T100_2010".
        const std::vector<std::string> reported = playUntil(
            "T100_0010", [] { return TutorialManager::sharedManager()->getTutorialId() == "T100_2010"; });
        EXPECT_EQ(reported, steps) << "stopped at file " << controller->getScriptNumber() << " of wave "
                                   << controller->getWave() << ", guide " << guideShown();
        const auto unitInfo = std::find(guidesAnswered.begin(), guidesAnswered.end(), "MonsterInfo");
        ASSERT_NE(unitInfo, guidesAnswered.end());
        // The unit info passed on only once its popup had been held open.
        EXPECT_EQ(std::next(unitInfo) != guidesAnswered.end() ? *std::next(unitInfo) : "", "T100_0600");
        EXPECT_EQ(controller->getWave(), 4);
        EXPECT_FALSE(logged("missing"));
        EXPECT_FALSE(logged("ERROR"));
        leaveResult();
    }
}

TEST_F(TutorialPackagedScriptsTest, EachPartnerResumedAtTheLastWavesPlaysThemToTheResult) {
    struct Case {
        const char* from;
        std::vector<std::string> steps;
    };
    const std::vector<Case> cases = {
        // The battle moves to "T100_2000"; the result's load moves it on to "T100_2010" in the same frame.
        {"T100_0611", {"T100_0611", "T100_0900", "T100_0910", "T100_2010"}},
        {"T100_0911", {"T100_0911", "T100_2010"}},
    };
    for (int partner = 1; partner <= 3; ++partner) {
        for (const Case& c : cases) {
            SCOPED_TRACE("partner " + std::to_string(partner) + " from " + c.from);
            engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, partner);
            testing::logs().clear();
            const std::vector<std::string> reported = playUntil(
                c.from, [] { return TutorialManager::sharedManager()->getTutorialId() == "T100_2010"; });
            EXPECT_EQ(reported, c.steps) << "stopped at file " << controller->getScriptNumber() << " of wave "
                                         << controller->getWave() << ", guide " << guideShown();
            EXPECT_FALSE(logged("missing"));
            EXPECT_FALSE(logged("ERROR"));
            leaveResult();
        }
    }
}

}  // namespace
