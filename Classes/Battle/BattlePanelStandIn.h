#pragma once

#include <string>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// What the battle screen's layout reads for the local and the fellow panels until their own
// classes are written: a panel that shows its participant's name, level and hit points, keeps the
// chosen hand slot and drives the shared parts of every panel (guard, status icons, HP bar,
// resurrection, skill, combination and yell animations). It shows no hand, roulette or deal.
class BattlePanelStandIn : public BattleCharacterLayer, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static BattlePanelStandIn* create();

    void setPlayerInfo(BattlePlayer* player) override;
    void setName(std::string name) override;
    void setLv(int lv) override;
    void setHpAndHpMax(int value, int maximum) override;
    void startDistributeAnimation(Battle::Hand hand, BattlePlayer* player) override;
    void setHand(Battle::Hand hand) override;
    void rollToCombinationSkill() override;
    void roll(int hand, int result, int grade, float duration) override;
    void rolled(int grade) override;
    void selectHand(int hand, bool useSkill) override;
    void clean() override;
    void dying() override;
    void setActive(bool active) override;
    HandIcons getHandIcons() override;
    void miss() override;
    void playRenkeiChanceAnimation(float unused) override;
    void playSympathizeAnimation() override;
    void playDecideAnimation() override;
    void playVorlAnimation() override;
    void shake(float delay) override;
    void updateHpWithDelay(int value, float delay) override;
    void darken(bool on) override;
    bool updateCombinationMark(kiv::Kiv* unit, bool show) override;
    void scaleUpIcon() override;
    float getYellPositionY() override;
    BattleIcon* getHandIcon(int slot) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* nameLabel = nullptr;
    engine::Label* lvLabel = nullptr;
    engine::Sprite* hpSprite = nullptr;
};
