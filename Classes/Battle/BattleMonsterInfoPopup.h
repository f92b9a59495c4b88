#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine
class BattleKiv;
class BattleSquareIcon;
class MonsterInfoRouletteCell;

// The details of a unit of the local hand, shown while the player holds a finger on it: face,
// name, level, hit points, attack and intelligence with the bonus of the guild's buildings
// (yellow when raised), the six roulette actions, the skill and the combination skill. It keeps
// the unit it shows, retained until it is given another or destroyed; a null unit fades it out.
// Main thread only.
class BattleMonsterInfoPopup : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleMonsterInfoPopup";
    static constexpr std::uint8_t kShownOpacity = 238;
    static constexpr float kFadeSeconds = 0.2f;
    static constexpr int kRouletteCells = 6;

    static BattleMonsterInfoPopup* create();
    BattleMonsterInfoPopup();
    ~BattleMonsterInfoPopup() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // The same unit again changes nothing.
    void setKiv(BattleKiv* unit);
    BattleKiv* getKiv() const { return unit; }
    bool getAppeared() const { return appeared; }

    engine::Label* getHpLabel() const { return hpLabel; }
    engine::Label* getAtkLabel() const { return atkLabel; }
    engine::Label* getIntLabel() const { return intLabel; }
    engine::Label* getUnitLv() const { return unitLv; }
    engine::Sprite* getUnitLvMax() const { return unitLvMax; }
    engine::Label* getSkillLv() const { return skillLv; }
    engine::Sprite* getSkillLvMax() const { return skillLvMax; }
    engine::Label* getSkillLabel() const { return skillLabel; }
    engine::Label* getSpLabel() const { return spLabel; }
    BattleSquareIcon* getFaceIcon() const { return faceIcon; }

private:
    void showUnit(BattleKiv& shown);
    void showParameters(const BattleKiv& shown);
    void showSkill(const BattleKiv& shown);
    void fadeTo(std::uint8_t opacity);

    kiv::LayoutMemberBinder members;
    engine::Scale9Sprite* window = nullptr;
    BattleSquareIcon* faceIcon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* unitLv = nullptr;
    engine::Label* skillLv = nullptr;
    engine::Label* skillLabel = nullptr;
    engine::Label* skillDescriptionLabel = nullptr;
    engine::Label* spLabel = nullptr;
    engine::Label* combinationSkillLabel = nullptr;
    engine::Label* combinationSkillContentLabel = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::Label* atkLabel = nullptr;
    engine::Label* intLabel = nullptr;
    engine::Sprite* unitLvMax = nullptr;
    engine::Sprite* skillLvMax = nullptr;
    std::array<MonsterInfoRouletteCell*, kRouletteCells> roulette{};
    BattleKiv* unit = nullptr;
    bool appeared = false;
};
