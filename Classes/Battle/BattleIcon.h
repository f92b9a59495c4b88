#pragma once

#include <string>

#include "Classes/Battle/BattleKivBuff.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Label;
class ParticleSystem;
class SamNode;
}  // namespace engine
class BattleKiv;

// A unit's face in a hand, with its level, its selection frame, the shade of a unit not chosen,
// the combination mark, the sympathy icon and the buff effect. It shows the unit it was given,
// retained until it is given another or destroyed, so a new turn's participants free no unit
// still on screen; without a unit it shows no face and an empty level. A locked icon is never
// pointed by the local hand. Its colour and opacity cascade to its children. Main thread only.
class BattleIcon : public engine::Sprite,
                   public engine::MemberAssigner,
                   public engine::NodeLoadedListener,
                   public engine::SamListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleIcon";
    static constexpr int kBuffEffectZOrder = 100;
    static constexpr int kAllSetZOrder = 25;
    static constexpr int kMarkZOrder = 50;
    static constexpr int kSympathySectionId = 33;
    static constexpr std::uint8_t kShadeOpacity = 100;

    static BattleIcon* create();
    ~BattleIcon() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    virtual void setKiv(BattleKiv* unit);
    virtual BattleKiv* getKiv() const { return unit; }
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;

    void setShade(bool on);
    void setSelect(bool selected, bool withSkill);
    void hideSelectedSprite();
    void forceSkillParticles();
    void setCombinationMarkVisible(bool on);
    // On: the sympathy sound and animation, and the sympathy icon; the icon stays once the
    // animation ends.
    void setSympathizeIconVisible(bool on);
    // An attack buff (types 1 and 3) plays the attack-up animation near the top left corner;
    // the others show nothing.
    void showBuffEffect(BattleKivBuff::BuffType type);

    // An animation of the file with this icon as its listener, centred, hidden, added at z.
    engine::SamNode* addAnimation(const std::string& file, int zOrder, int sectionId);
    // A particle system of the file, centred, hidden, added at z.
    engine::ParticleSystem* addParticle(const std::string& file, int zOrder);

    void setLock(bool on) { locked = on; }
    bool isLocked() const { return locked; }

    engine::Label* getLvLabel() const { return lvLabel; }
    engine::Sprite* getSelectedSprite() const { return selectedSprite; }
    engine::Sprite* getShadeSprite() const { return shadeSprite; }
    engine::Sprite* getSympathizeIcon() const { return sympathizeIcon; }
    engine::ParticleSystem* getAllSetParticles() const { return allSetParticles; }
    engine::SamNode* getCombinationMark() const { return combinationMark; }
    engine::SamNode* getSympathyAnimation() const { return sympathyAnimation; }

protected:
    // The face, the level text and the retained unit; the face is the frame given (none for a
    // null frame).
    void showUnit(BattleKiv* shown, engine::SpriteFrame* face);
    engine::Vec2 centre() const;

    engine::Label* lvLabel = nullptr;
    engine::Sprite* selectedSprite = nullptr;
    engine::Sprite* shadeSprite = nullptr;
    engine::Sprite* sympathizeIcon = nullptr;
    engine::ParticleSystem* allSetParticles = nullptr;
    engine::SamNode* combinationMark = nullptr;
    engine::SamNode* sympathyAnimation = nullptr;

private:
    BattleKiv* unit = nullptr;
    bool locked = false;
};
