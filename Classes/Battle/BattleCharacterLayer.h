#pragma once

#include <array>
#include <string>

#include "Classes/Battle/BattleHand.h"
#include "Classes/Battle/BattleKivBuff.h"
#include "engine/core/Layer.h"

namespace engine {
class ProgressTimer;
class SamListener;
class SamNode;
class Sprite;
}  // namespace engine
namespace kiv {
class Kiv;
}
class BattleIcon;
class BattleKiv;
class BattlePlayer;
class BattleStatusIconHolder;
class BattleYellEffectNode;

// The interface of one player's panel on the battle screen, and what every panel shares: the
// guard level, the status icons, the HP bar, the chosen hand slot and the resurrection, skill,
// combination, guard and yell animations. The screen, the single messages and the record-event
// handlers drive the panels only through these operations. The local panel and the fellow panels
// derive from it and bind its members from their layouts. Main thread only.
class BattleCharacterLayer : public engine::Layer {
public:
    using HandIcons = std::array<BattleIcon*, 3>;

    static constexpr const char* kAnimationSection = "motion_start";
    static constexpr int kEffectZOrder = 5;
    static constexpr float kYellEffectOffsetX = -130;

    virtual void setPlayerInfo(BattlePlayer* player) = 0;
    virtual void setName(std::string name) = 0;
    virtual void setLv(int lv) = 0;
    virtual void setHpAndHpMax(int hp, int hpMax) = 0;
    virtual void startDistributeAnimation(Battle::Hand hand, BattlePlayer* player) = 0;
    virtual void setHand(Battle::Hand hand) = 0;
    virtual void rollToCombinationSkill() = 0;
    virtual void roll(int hand, int result, int grade, float duration) = 0;
    virtual void rolled(int grade) = 0;
    virtual void selectHand(int hand, bool useSkill) = 0;
    virtual void clean() = 0;
    virtual void dying() = 0;
    virtual void setActive(bool active) = 0;
    virtual HandIcons getHandIcons() = 0;
    virtual void miss() = 0;
    virtual void playRenkeiChanceAnimation(float unused) = 0;
    virtual void playSympathizeAnimation() = 0;
    virtual void playDecideAnimation() = 0;
    virtual void playVorlAnimation() = 0;
    virtual void shake(float delay) = 0;
    virtual void updateHpWithDelay(int hp, float delay) = 0;
    virtual void darken(bool on) = 0;
    // Runs the panel's timeline "closeRoulette".
    virtual void closeRoulette();
    // Shows the unit's combination marks; whether any shows.
    virtual bool updateCombinationMark(kiv::Kiv* unit, bool show) = 0;
    // Above 0: the guard animation loops "defense_LV1" (from 1000 "defense_LV2", from 2000
    // "defense_LV3") and a hidden holder pops in; 0 or less: a shown holder shrinks away.
    virtual void setGuard(int guard);
    virtual void playJoinAnimation();
    virtual void setResurrecting(bool on);
    virtual void startSkillAnimation();
    virtual void startCombineAnimation();
    virtual void scaleUpIcon() = 0;
    virtual void startYellAnimation();
    // Animates the HP bar from where it is to the percentage over 0.5 s.
    virtual void updateHpBar(float percent);
    virtual void setHp(int hp);
    // The icon of the selected hand plays its buff effect when it shows exactly that unit.
    virtual void buffEffectForSelectedHand(BattleKivBuff::BuffType type, BattleKiv* unit);
    // An animation node from the file, placed, scaled and added at the z order; not played.
    virtual engine::SamNode* addAnimation(const std::string& file, int zOrder, float x, float y, float scale,
                                          engine::SamListener* listener);
    virtual float getYellPositionY() = 0;
    virtual BattleIcon* getHandIcon(int slot) = 0;

    // Runs a timeline of the panel's own layout (nothing without one) and remembers its name.
    void runCCBAnimation(const std::string& name);
    void updateReceivedYellPoint(int points);
    void setPoison(int turns);
    void setBlind(int turns);

    int getHp() const { return hp; }
    int getHpMax() const { return hpMax; }
    int getSelectedHand() const { return selectedHand; }
    const std::string& getLastTimeline() const { return lastTimeline; }
    engine::Node* getGuardHolder() const { return guardHolder; }
    BattleStatusIconHolder* getStatusIcons() const { return statusIcons; }
    engine::ProgressTimer* getHpBar() const { return hpBar; }
    engine::SamNode* getGuardAnimation() const { return guardAnimation; }
    engine::SamNode* getResurrectionAnimation() const { return resurrectionAnimation; }

protected:
    BattleCharacterLayer() = default;

    // The shared members a panel's layout gives: "guardIconHolder" and "statusIconHolder".
    bool assignSharedMember(const std::string& memberName, engine::Node* node);
    // Once the layout is loaded: the guard holder hidden, the HP bar made from the HP sprite.
    void finishSharedMembers(engine::Sprite* hpSprite);
    // What both panels' shake and updateHpWithDelay do.
    void shakeAfter(float delay);
    void setHpAfter(int hp, float delay);
    engine::Vec2 centre() const;
    // Made on first use at the panel centre, hidden, at the effect z order.
    engine::SamNode* effectAnimation(engine::SamNode*& slot, const char* file);
    void playOnce(engine::SamNode*& slot, const char* file);

    engine::Node* guardHolder = nullptr;
    BattleStatusIconHolder* statusIcons = nullptr;
    engine::ProgressTimer* hpBar = nullptr;
    int hp = 0;
    int hpMax = 0;
    int selectedHand = 0;
    std::string lastTimeline;
    engine::SamNode* resurrectionAnimation = nullptr;
    engine::SamNode* skillAnimation = nullptr;
    engine::SamNode* combinationAnimation = nullptr;
    engine::SamNode* guardAnimation = nullptr;
    BattleYellEffectNode* yellEffect = nullptr;

private:
    void showGuardHolder();
    void hideGuardHolder();
};
