#pragma once

#include "Classes/BattleResult/DungeonEarnLayer.h"

// The earn screen after the tutorial battle: the regular earn screen's layout read through the
// tutorial's loader library, with a fixed result (500 gold, 50 experience, 50 material, the
// player from level 0 to 2) and a fixed level table. Every screen made hands the cached player
// that gold and material again and fills its stamina to the new maximum; the server's state is
// not touched. The bar runs once, full, to one level-up popup, whose OK (or the next button)
// leads to the guild join step. Main thread only.
class TutorialDungeonEarnLayer : public DungeonEarnLayer {
public:
    static constexpr const char* kAreaName = "冒険の心得";
    static constexpr const char* kStageName = "はじまりの地";
    static constexpr int kCoin = 500;
    static constexpr int kXp = 50;
    static constexpr int kMaterial = 50;
    static constexpr int kLevelAfter = 2;
    static constexpr double kXpBefore = 70.0;
    static constexpr double kXpAfter = 80.0;
    static constexpr int kStamina = 31;
    static constexpr const char* kLoadedStep = "T100_2010";
    static constexpr const char* kNextStep = "T200_0100";

    static TutorialDungeonEarnLayer* create();
    TutorialDungeonEarnLayer();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;

    void onOkPushed(DungeonLevelUpInfoLayer* popup) override;
    void onNextPushed(engine::Ref* sender, engine::Control::EventType event) override;
    void onMonsterButtonPushed(engine::Ref* sender, engine::Control::EventType event) override;
    // The bar runs from empty to full.
    void setExpPercent(double& from, double& to) override;
    // The popup with row 1 as the new level and row 0 as the old one.
    void showLevelUpInfo() override;
    // The row of the fixed table, or none.
    const LevelInfo* getLevelInfo(int row) const override;

private:
    void fillResult();
    void fillLevelTable();
    void rewardPlayer();
    void moveToGuildJoin();

    bool movedOn_ = false;
};
