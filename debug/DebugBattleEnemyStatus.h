#pragma once

#include <functional>
#include <string>

#include "Classes/API/HomeApiAccessorDelegate.h"
#include "Classes/Battle/BattleEnemy.h"
#include "Classes/Battle/BattleLayer.h"

namespace engine {
class Dictionary;
class FiniteTimeAction;
class MenuItemSprite;
}  // namespace engine
namespace HomeApi {
class VersionCheck;
}
class BattlePlayer;

// A developer screen: the battle screen offline with one enemy and four dummy players, and a grid
// of buttons that build record events by hand and run them through the battle's own handlers, so
// that the enemy panel's effects play without a battle server. Main thread only.
class DebugBattleEnemyStatus : public BattleLayer, public HomeApiAccessorDelegate {
public:
    static constexpr float kMenuX = 50;
    static constexpr float kMenuY = 300;
    static constexpr int kMenuZOrder = 10000;

    // The battle layout read with this class at its root, a controller that never connects, both
    // wired to each other; null when the layout cannot be read. The normal battle loader is
    // registered again before it returns, whatever the read gave.
    static DebugBattleEnemyStatus* createDebugLayer();
    static DebugBattleEnemyStatus* create();

    ~DebugBattleEnemyStatus() override;
    bool init() override;

    // The record-event forms of an enemy and of a participant.
    static engine::Dictionary* enemyToDict(const kiv::battle::BattleEnemy& enemy);
    static engine::Dictionary* playerToDict(const BattlePlayer& player);
    // The guard (or element) a button's tag stands for.
    static std::string guardTypeByTag(int tag);
    // The attack a button of that tag makes on the enemy: its element and the defence it meets.
    static engine::Dictionary* attackEvent(int tag, const kiv::battle::BattleEnemy& enemy);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using HomeApiAccessorDelegate::requestFailed;

    // The buttons' handlers; each reads its sender's tag.
    void badStatus(engine::Ref* sender);
    void miss(engine::Ref* sender);
    void guard(engine::Ref* sender);
    void attack(engine::Ref* sender);
    void reset(engine::Ref* sender);
    void incrementTurn(engine::Ref* sender);

    // A small round button of the grid: the badge sprite, a little larger while pressed, with
    // the label centred on it.
    engine::MenuItemSprite* createActionIcon(const std::string& label, const std::function<void(engine::Ref*)>& callback,
                                             int tag, const engine::Vec2& position);

private:
    enum class Size { S = 0, M = 1, L = 2 };

    // The first unit kind of that size as the only enemy, at full health; with a log line and no
    // change when the master data has no kind of that size.
    void setEnemy(Size size);
    void addButtonMenu();
    // The controller's first enemy, as a copy; a cleared enemy when it has none.
    kiv::battle::BattleEnemy firstEnemy() const;
    // The enemy panel and the controller both take this one enemy.
    void showEnemy(engine::Dictionary* enemy);
    void addDummyPlayers();
    // Runs the handler on this screen as a one-step action sequence.
    void runEvent(engine::FiniteTimeAction* handler, float delaySeconds = 0);
    static int tagOf(engine::Ref* sender);

    HomeApi::VersionCheck* versionCheck_ = nullptr;
};
