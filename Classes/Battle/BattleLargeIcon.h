#pragma once

#include <string>

#include "Classes/Battle/BattleIcon.h"

class BattleSkillBadge;
class SkillSlider;

// A unit of the local player's hand: a large face with its level, its skill badge, the selection
// frame and shade, and the effects that tell whether the unit's skill is ready and whether it was
// chosen with its skill. Its skill slider shows while the finger rests on a unit whose skill is
// ready. Main thread only.
class BattleLargeIcon : public BattleIcon {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleLargeIcon";
    enum SelectionState { Neutral = 0, NotChosen = 1, Chosen = 2, ChosenWithSkill = 3 };

    static BattleLargeIcon* create();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // The face, the level and the badge; the skill is ready when the unit has one and its
    // cooldown is 0.
    void setKiv(BattleKiv* unit) override;
    BattleKiv* getKiv() const override { return BattleIcon::getKiv(); }

    void setSelectionState(int state);
    int getSelectionState() const { return selectionState; }
    // Only for a unit whose skill is ready; false, changing nothing, otherwise.
    bool setSkillInvokeMode(bool on);
    bool isSkillInvokeMode() const { return skillInvokeMode; }
    // The slider shows and its circle lies in the invoke zone.
    bool isSkillInvoked() const;
    void addSkillSliderPosition(float dy);
    // Shows the count-go animation and the all-set effects, without starting them.
    void willUseSkill();
    void setSympathizeIconVisible(bool on);

    bool isSkillReady() const { return skillReady; }
    BattleSkillBadge* getSkillBadge() const { return skillBadge; }
    SkillSlider* getSlider() const { return slider; }
    engine::ParticleSystem* getSkillReadyParticles() const { return skillReadyParticles; }
    engine::SamNode* getSkillReadyAnimation() const { return skillReadyAnimation; }
    engine::SamNode* getAllSetAnimation() const { return allSetAnimation; }
    engine::SamNode* getCountGoAnimation() const { return countGoAnimation; }

private:
    static bool hasReadySkill(const BattleKiv* unit);
    void hideSkillReadyEffects();
    void hideAllSetEffects();
    bool allSetShowing() const;
    void hideCountGo();

    BattleSkillBadge* skillBadge = nullptr;
    SkillSlider* slider = nullptr;
    engine::ParticleSystem* skillReadyParticles = nullptr;
    engine::SamNode* skillReadyAnimation = nullptr;
    engine::SamNode* allSetAnimation = nullptr;
    engine::SamNode* countGoAnimation = nullptr;
    bool skillReady = false;
    bool skillInvokeMode = false;
    int selectionState = Neutral;
};
