#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Array;
class EventListenerTouchOneByOne;
}  // namespace engine
class BattleController;
class BattleEnemyNode;

// The band of the battle screen where the current wave's enemies stand: one fixed formation for
// each number of enemies (one to four), its slots filled from the server's enemy states in
// order, so that an enemy's index in the wave is its slot. While targeting is on, a touch on a
// living enemy sends it as the local player's target. Main thread only.
class BattleEnemiesLayer : public engine::Layer,
                           public engine::MemberAssigner,
                           public engine::NodeLoadedListener,
                           public engine::SelectorResolver {
public:
    static constexpr int kFormations = 4;
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleEnemiesLayer";
    static constexpr float kAriseGapSeconds = 0.2f;

    static BattleEnemiesLayer* create();
    // The touch box of an enemy of that size, in the enemy node's own space, centred on it.
    static engine::Size hitBoxOf(int monsterSize);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void setEnemies(const engine::Array* enemyStates);
    // The current formation's slots in order; empty (never null) without a formation.
    const std::vector<BattleEnemyNode*>& getEnemyNodes() const;
    // Null outside the list.
    BattleEnemyNode* getEnemyNode(int index) const;
    void setTargetEnabled(bool enabled) { targetEnabled = enabled; }
    bool isTargetEnabled() const { return targetEnabled; }
    void setController(BattleController* battleController) { controller = battleController; }
    void playMessageEffect(int index);
    void playEnemyAriseAnimationAfter(int seconds);

    int getFormationIndex() const { return formationIndex; }
    engine::Node* getFormation(int index) const;
    const std::vector<BattleEnemyNode*>& getEnemyList() const { return enemyList; }

private:
    std::array<engine::Node*, kFormations> formations{};
    std::array<std::vector<BattleEnemyNode*>, kFormations> slots;
    int formationIndex = -1;
    std::vector<BattleEnemyNode*> enemyList;
    bool targetEnabled = false;
    BattleController* controller = nullptr;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;
};
