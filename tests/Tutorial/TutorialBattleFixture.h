#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Tutorial/TutorialBattleController.h"
#include "Classes/Tutorial/TutorialBattleExplainLayer.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/json/Json.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogView.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace kivtest {

// The packaged battle screen read through the tutorial's library, its controller built as the
// tutorial builds it, and script files and guide overlays the test writes, on the manual clock.
class TutorialBattleFixture : public ScreenFixture {
public:
    static constexpr const char* kSounds[] = {"se/se_yes.mp3", "se/se_select_complete.mp3", "se/se_vorl_open.mp3",
                                              "bgm/bgm_battle_normal.mp3"};

    TutorialBattleFixture() {
        for (const char* sound : kSounds) writeFile(harness.resourcePath(), sound, "sound");
        engine::UserDefault::getInstance()->setIntegerForKey(TutorialManager::kPartnerTypeKey, 1);
    }
    ~TutorialBattleFixture() override {
        if (screen != nullptr) {
            screen->removeFromParent();
            screen->release();
        }
        engine::testing::step();
    }

    // A guide overlay layout, with a tap-hint place unless told otherwise.
    void writeOverlay(const std::string& layoutName, bool withEndIcon = true) {
        const std::string endIcon =
            withEndIcon ? R"(,"children":[{"class":"Node","member":{"name":"endIcon","target":"root"},)"
                          R"("properties":{"position":[320,200]}}])"
                        : "";
        writeFile(harness.resourcePath(), "ccb/" + layoutName + ".layout",
                  R"({"format":1,"root":{"class":"TutorialBattleExplainLayer","properties":{"size":["100%","100%"]})" +
                      endIcon + "}}");
    }
    // A script file of partner 1 under tutorial/partner_1/.
    void writeScript(const std::string& relativeName, const std::string& json) {
        writeFile(harness.resourcePath(), "tutorial/partner_1/" + relativeName, json);
    }

    // The controller and its screen, built but not entered.
    void build() {
        controller = TutorialBattleController::create();
        ASSERT_NE(controller, nullptr);
        screen = controller->getBattleLayer();
        screen->retain();
    }
    // Built, entered, and the script begun 2.725 s later.
    void enter() {
        build();
        scene->addChild(screen);
        engine::testing::runFor(TutorialBattleController::kEntryDelaySeconds + 0.05f);
    }
    // Entered with the step that resumes that wave, its first file played.
    void enterAtWave(int wave) {
        static const char* const kSteps[] = {"T100_0010", "T100_0401", "T100_0611", "T100_0911"};
        setStep(kSteps[wave - 1]);
        enter();
    }
    // The screen leaves the scene and goes.
    void leave() {
        if (screen == nullptr) return;
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        controller = nullptr;
        engine::testing::step();
    }
    // Plays the given file number next, as a handler moving on would.
    void playFile(int number) {
        controller->setScriptNumber(number - 1);
        controller->playNextJsonFile();
        engine::testing::step();
    }

    // The local player (user id 100) at server index 0 and a fellow at 1.
    void seatLocalPlayer() {
        const char* participants = R"([{"id":100,"name":"server name","lv":1,"hp":100,"hp_max":100,"deck":[]},
            {"id":7,"name":"Ally","lv":3,"hp":90,"hp_max":90,"deck":[]}])";
        controller->setPlayers(engine::json::parseArray(participants));
        engine::testing::step();
    }
    static void setStep(const std::string& id) { TutorialManager::sharedManager()->setTutorialId(id); }
    static bool logged(const std::string& text) { return engine::testing::logs().contains(text); }
    // The log lines matching the pattern.
    static std::size_t logs(const std::string& pattern) { return engine::testing::logs().count(pattern); }
    BattlePlayerLayer* localPanel() const { return screen->getLocalPanel(); }

    TutorialBattleController* controller = nullptr;
    BattleLayer* screen = nullptr;  // retained
};

}  // namespace kivtest
