#pragma once

#include <array>
#include <vector>

#include "Classes/Battle/BattleLeaderSkillCutInLayer.h"

// The leader-skill cut-in of the tutorial battle: a set of title, shade and three strips of its
// own (beside the battle's, made as well when the layout loads), played in by the script and
// played out by a later record. Main thread only.
class TutorialBattleLeaderSkillCutInLayer : public BattleLeaderSkillCutInLayer {
public:
    static TutorialBattleLeaderSkillCutInLayer* create();

    void prepareLayer();
    float calcBaseTopHeight(int count);
    void getCutInCell(const PlayerForLeaderSkillCutIn& player, int index);
    void playCutInCell(const PlayerForLeaderSkillCutIn& player, int index);
    void playCutIn(const std::vector<PlayerForLeaderSkillCutIn>& players);
    void playCutOut(int index);

    BattleLeaderSkillCutInCell* getTutorialStrip(int index) const;
    engine::SamNode* getTutorialTitle() const { return title; }
    float getTutorialBaseTop() const { return baseTop; }

private:
    float stripHeight() const;

    engine::SamNode* title = nullptr;             // a child once prepared
    engine::LayerColor* colourLayer = nullptr;  // a child once prepared
    std::array<BattleLeaderSkillCutInCell*, kStrips> strips{};
    float baseTop = 0;
};
