#pragma once

#include <array>
#include <string>

#include "Classes/Battle/BattleEnemy.h"
#include "Classes/KivEnums.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Dictionary;
class SamNode;
class Sprite;
}  // namespace engine
class BattleEnemyInfoBar;
class BattleTargetMark;

// One enemy on the battle screen: its image and shadow, the hit-point bar of its size with its
// element and status icons, the players' target marks, aura particles by element and size, the
// looping stun and poison animations, the lunge of its attack, the hit reaction with its damage
// number, the announcement flash and the death (a boss's a long whiteout and a particle burst).
// Filled from an enemy state by the enemies layer and driven by the record-event handlers.
// Main thread only.
class BattleEnemyNode : public engine::Node, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleEnemyNode";
    static constexpr int kAuraLayers[] = {20, 30, 50};
    static constexpr int kStatusAnimationZOrder = 55;
    static constexpr float kHpSeconds = 0.5f;
    static constexpr float kDamageCountSeconds = 0.33f;
    static constexpr float kBossBurstDelaySeconds = 1.45f;

    static BattleEnemyNode* create();
    // "battleEffects/enemy_aura/attribute_<element>_sentou_<n|r|s>_<a|b|c>_p.plist" as a full path (the
    // name itself when no search path holds it); a size or layer code outside the tables leaves its letter empty.
    static std::string getParticleFilePath(kiv::MonsterSize size, kiv::Element element, int layerCode);
    // The damage number's font of an effect type.
    static std::string damageFontOf(int effectType);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setInfo(const kiv::battle::BattleEnemy& enemy);
    void update(const kiv::battle::BattleEnemy& enemy);
    void setHp(int value, bool animated);
    void setCooldown(int turns);
    void setBlind(int turns);
    void setParalyzed(bool on);
    void setPoisoned(bool on);
    void setEnemyGuard(const std::string& type, int turns);
    void popDamageLabel(int damage, int hpAfter, int effectType, engine::Node* parent, int affinity);
    // Reads "damage", "critical", "hp", "effect" and "damageLayer" and pops the damage. The
    // dictionary belongs to the caller.
    void popDamageAndSetHp(const engine::Dictionary* hit);
    void attackMotion();
    void arise();
    void setOpacityEnemySprite(int opacity);
    void setParticlesVisible(bool visible);
    void died();
    void playMessageEffect();

    int getUnitId() const { return unitId; }
    kiv::Element getElement() const { return element; }
    kiv::MonsterSize getMonsterSize() const { return monsterSize; }
    int getHp() const { return hp; }
    int getHpMax() const { return hpMax; }
    int getCooldown() const { return cooldown; }
    bool isBoss() const { return boss; }
    BattleTargetMark* getTargetMark() const { return targetMark; }
    engine::Sprite* getEnemySprite() const { return tempMons; }
    engine::Sprite* getShadow() const { return shadow; }
    BattleEnemyInfoBar* getActiveInfoBar() const { return activeBar; }
    BattleEnemyInfoBar* getInfoBar(kiv::MonsterSize size) const;
    engine::Node* getAuraHolder(int index) const { return auraHolders[static_cast<std::size_t>(index)]; }
    engine::SamNode* getStunAnimation() const { return stunAnimation; }
    engine::SamNode* getPoisonAnimation() const { return poisonAnimation; }

    // The state the monster-died handler reads directly.
    BattleTargetMark* targetMark = nullptr;

private:
    void runTimeline(const char* name);
    void showStatusAnimation(engine::SamNode*& animation, const char* family, bool on);
    engine::Sprite* makeWhiteout() const;
    void dieAsBoss();

    engine::Sprite* tempMons = nullptr;
    std::array<BattleEnemyInfoBar*, 3> infoBars{};
    engine::Sprite* shadow = nullptr;
    BattleEnemyInfoBar* activeBar = nullptr;
    std::array<engine::Node*, 3> auraHolders{};
    int unitId = 0;
    kiv::Element element = kiv::Element::dark;
    kiv::MonsterSize monsterSize = kiv::MonsterSize::S;
    int hpMax = 0;
    int hp = 0;
    int cooldown = 0;
    bool boss = false;
    engine::SamNode* stunAnimation = nullptr;
    engine::SamNode* poisonAnimation = nullptr;
};
