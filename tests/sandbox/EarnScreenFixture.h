#pragma once

#include <vector>

#include "Classes/API/BattleResult.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonLevelUpInfoLayer.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LevelInfo.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace sandboxtest {

// The earnings screen over a result request filled by hand, as the tips screen hands it on, with
// the level-up popup's ways in and out.
class EarnScreenFixture : public UnitScreensFixture {
protected:
    ~EarnScreenFixture() override {
        for (HomeApi::BattleResult* request : made) request->release();
    }

    HomeApi::BattleResult* handMadeResult() {
        auto* request = new HomeApi::BattleResult(nullptr);
        made.push_back(request);
        request->getResult().areaName = "Meadow";
        request->getResult().stageName = "Stage 1";
        return request;
    }
    // Levels from..to of the client's own table, as the answer carries them.
    static void levelTable(HomeApi::BattleResult* request, int from, int to, int staminaUpFrom = 0) {
        for (int level = from; level <= to; ++level) {
            LevelInfo info;
            info.lv = level;
            info.xp = Player::requiredExp(level);
            info.staminaMax = 20 + (staminaUpFrom != 0 && level >= staminaUpFrom ? level : 0);
            info.deckCapacity = 30;
            info.virtualCurrency = level % 2;
            request->getLevelUpInfo()[level] = info;
        }
    }
    DungeonEarnLayer* show(HomeApi::BattleResult* request) {
        DungeonEarnLayer* screen = DungeonEarnLayer::create(request);
        if (screen == nullptr) return nullptr;
        kiv::transitionTo(screen);
        engine::testing::step();
        return screen;
    }
    static DungeonLevelUpInfoLayer* popup(engine::Node* screen) {
        return dynamic_cast<DungeonLevelUpInfoLayer*>(engine::testing::findByMember(screen, "dungeonLevelUpInfoLayer"));
    }
    static bool tapOk(engine::Node* screen) {
        engine::Node* ok = engine::testing::findByName(popup(screen), "okButton");
        if (ok == nullptr) return false;
        engine::testing::tap(centre(ok));
        engine::testing::step();
        return true;
    }
    // Frames until the level-up popup shows; false past the time.
    static bool popupOpens(engine::Node* screen, float seconds = 4) {
        return engine::testing::runUntil([&] { return popup(screen)->isVisible(); }, seconds);
    }

    std::vector<HomeApi::BattleResult*> made;
};

// The four ways out of the result screens: the player's state that leads to each, and its layout.
struct ExitRuleCase {
    const char* what;
    bool needsLogin;
    bool boxOver;
    bool special;
    const char* next;
};

inline const std::vector<ExitRuleCase>& exitRuleCases() {
    static const std::vector<ExitRuleCase> cases = {
        {"re-login", true, true, true, "OpeningCCB/ReloginLayer"},
        {"full box", false, true, true, "DungeonCCB/DungeonBoxIsFullLayer"},
        {"special area", false, false, true, "DungeonCCB/DungeonSpecialAreaSelectLayer"},
        {"area", false, false, false, "DungeonCCB/DungeonAreaSelectLayer"},
    };
    return cases;
}

// Puts the player in the case's state and returns a result of the case's kind of area.
inline kiv::battle::Result arrangeExit(const ExitRuleCase& c) {
    kiv::SaveDataManager::getInstance()->setNeedsLogin(c.needsLogin);
    DataManager::sharedDataManager()->getPlayer()->setBoxSize(c.boxOver ? 1 : 100);
    kiv::battle::Result result;
    result.isSpecialArea = c.special;
    return result;
}

}  // namespace sandboxtest
