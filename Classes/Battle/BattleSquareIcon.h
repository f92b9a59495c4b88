#pragma once

#include <string>

#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Label;
}
namespace kiv {
class Kiv;
}
class BattleKiv;
class BattleSkillBadge;

// A unit's square face with its level and its skill badge: the deck rows of the deal animation
// and of the deck popup, and the face of the unit popup. It retains the unit it shows until it
// is given another or destroyed; without a unit it shows no face and an empty level. Its colour
// and opacity cascade to its children. Main thread only.
class BattleSquareIcon : public engine::Sprite, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleSquareIcon";

    static BattleSquareIcon* create();
    ~BattleSquareIcon() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The face with its level and, for a unit with a skill, its cooldown on the badge.
    virtual void setKiv(BattleKiv* unit);
    virtual BattleKiv* getKiv() const { return unit; }

    // The face alone, badge hidden; the unit is not kept.
    void setIconSprite(const kiv::Kiv* unit);
    // The face and the level, badge hidden.
    void setKivWithOutCoolDown(BattleKiv* unit);
    void setUnitLvVisible(bool on);
    // Opacity 255, white, scale 1, the badge at scale 1.
    void reset();

    BattleSkillBadge* getSkillBadge() const { return skillBadge; }
    engine::Label* getLvLabel() const { return lvLabel; }
    engine::Sprite* getSelectedSprite() const { return selectedSprite; }

private:
    engine::Sprite* selectedSprite = nullptr;
    BattleSkillBadge* skillBadge = nullptr;
    engine::Label* lvLabel = nullptr;
    BattleKiv* unit = nullptr;
};
