/*
 * Shows the enemies in one of several prepared formations, one for each possible enemy count. The
 * layout reader fills the formations and their slots, and setEnemies then selects the formation
 * that matches the count, hides the others and rebuilds enemyList. Touches and message effects
 * look enemies up in enemyList, while the arise animation walks the slots of the selected
 * formation. A touch that ends on a living enemy goes to the controller as a targeting request
 * carrying that enemy's index.
 */
#include "Classes/Battle/BattleEnemiesLayer.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemy.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"

namespace {

// Names count from 1, so formation 0 is "enemiesNode_1".
std::string containerName(int formation) { return "enemiesNode_" + std::to_string(formation + 1); }

// The first digit is the formation and the second the slot, both from 1: formation 2, slot 1 gives
// "enemy_32".
std::string slotName(int formation, int slot) {
    return "enemy_" + std::to_string(formation + 1) + std::to_string(slot + 1);
}

}  // namespace

BattleEnemiesLayer* BattleEnemiesLayer::create() { return engine::create<BattleEnemiesLayer>(); }

engine::Size BattleEnemiesLayer::hitBoxOf(int monsterSize) {
    // Boxes are width by height. A size other than 1 or 2 gets the smallest one.
    switch (monsterSize) {
        case 1: return {150, 264};
        case 2: return {468, 338};
        default: return {136, 200};
    }
}

bool BattleEnemiesLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    for (int formation = 0; formation < kFormations; ++formation) {
        // Assigns and tests in one step: a null node is stored but reported as not assigned.
        if (memberName == containerName(formation)) return (formations[static_cast<std::size_t>(formation)] = node) != nullptr;
        std::vector<BattleEnemyNode*>& list = slots[static_cast<std::size_t>(formation)];
        // Formation n holds n + 1 slots. Resizing on every call is harmless, because a list that
        // already has this size keeps the nodes assigned to it.
        list.resize(static_cast<std::size_t>(formation + 1), nullptr);
        for (int slot = 0; slot <= formation; ++slot) {
            if (memberName == slotName(formation, slot)) {
                // A node of another type ends up as null here and the assignment is reported as
                // failed.
                return (list[static_cast<std::size_t>(slot)] = dynamic_cast<BattleEnemyNode*>(node)) != nullptr;
            }
        }
    }
    return false;
}

void BattleEnemiesLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    for (int formation = 0; formation < kFormations; ++formation) {
        const auto index = static_cast<std::size_t>(formation);
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, formations[index], containerName(formation).c_str());
        // Sized again because onAssignMember returns at the first match and may not have reached
        // the later formations. Without this, the loop below could index past the end of a list.
        slots[index].resize(index + 1, nullptr);
        for (int slot = 0; slot <= formation; ++slot) {
            KIV_CHECK_LAYOUT_MEMBER_OF(kSource, slots[index][static_cast<std::size_t>(slot)], slotName(formation, slot).c_str());
        }
        // Formations stay hidden until setEnemies selects one.
        if (formations[index] != nullptr) formations[index]->setVisible(false);
    }
}

std::function<void(engine::Ref*)> BattleEnemiesLayer::onResolveMenuSelector(engine::Ref*, const std::string&) { return {}; }

std::function<void(engine::Ref*, engine::Control::EventType)> BattleEnemiesLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onMenuButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) {
        // The screen is looked up at each press, not when the layout is read, so the controller
        // may be set after loading.
        BattleLayer* screen = controller != nullptr ? controller->getView() : nullptr;
        if (screen != nullptr) screen->onMenuButtonPushed(sender, event);
    };
}

void BattleEnemiesLayer::onEnter() {
    engine::Layer::onEnter();
    // An existing listener means the layer is already registered; a second one would handle each
    // touch twice.
    if (touchListener != nullptr) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    touchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    touchListener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void BattleEnemiesLayer::onExit() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    // Cleared so that the next onEnter creates and registers a new listener.
    touchListener = nullptr;
    engine::Layer::onExit();
}

engine::Node* BattleEnemiesLayer::getFormation(int index) const {
    return index >= 0 && index < kFormations ? formations[static_cast<std::size_t>(index)] : nullptr;
}

const std::vector<BattleEnemyNode*>& BattleEnemiesLayer::getEnemyNodes() const {
    // The function returns a reference, so the empty result needs an object that outlives the
    // call.
    static const std::vector<BattleEnemyNode*> kNone;
    return formationIndex >= 0 && formationIndex < kFormations ? slots[static_cast<std::size_t>(formationIndex)] : kNone;
}

BattleEnemyNode* BattleEnemiesLayer::getEnemyNode(int index) const {
    const std::vector<BattleEnemyNode*>& nodes = getEnemyNodes();
    return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(index)] : nullptr;
}

void BattleEnemiesLayer::setEnemies(const engine::Array* enemyStates) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    enemyList.clear();
    const int count = enemyStates != nullptr ? static_cast<int>(enemyStates->count()) : 0;
    // Three enemies select index 2. No enemies, or more than there are formations, give -1: every
    // formation is hidden and getEnemyNodes is empty, so the loop below does not run and a null
    // enemyStates is never read.
    formationIndex = count >= 1 && count <= kFormations ? count - 1 : -1;
    for (int formation = 0; formation < kFormations; ++formation) {
        if (engine::Node* container = formations[static_cast<std::size_t>(formation)]) {
            container->setVisible(formation == formationIndex);
        }
    }
    const std::vector<BattleEnemyNode*>& nodes = getEnemyNodes();
    for (std::size_t slot = 0; slot < nodes.size(); ++slot) {
        const kiv::battle::BattleEnemy enemy = kiv::battle::BattleEnemy::fromStatus(enemyStates->getDictionary(slot));
        if (nodes[slot] == nullptr) continue;
        nodes[slot]->setInfo(enemy);
        enemyList.push_back(nodes[slot]);
    }
}

bool BattleEnemiesLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Returning false declines the touch, so no onTouchEnded follows for it.
    if (!targetEnabled) return false;
    for (engine::Node* container : formations) {
        if (container != nullptr && kiv::isTouchInside(container, touch)) return true;
    }
    return false;
}

void BattleEnemiesLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Tested again because targeting may have been switched off while the finger was down.
    if (!targetEnabled) return;
    for (std::size_t index = 0; index < enemyList.size(); ++index) {
        BattleEnemyNode* node = enemyList[index];
        // Dead enemies cannot be targeted, and a touch on one can still hit a living enemy whose
        // box overlaps it.
        if (node == nullptr || node->getHp() <= 0) continue;
        const engine::Vec2 point = node->convertTouchToNodeSpace(touch);
        const engine::Size box = hitBoxOf(static_cast<int>(node->getMonsterSize()));
        const float centre = node->getContentSize().width / 2;
        // The box is centred across the node and rises from its bottom edge, with the edges
        // themselves excluded. For a node 200 wide with monster size 1, the centre is 100, so x
        // must lie between 25 and 175 and y between 0 and 264.
        if (point.x > centre - box.width / 2 && point.x < centre + box.width / 2 && point.y > 0 && point.y < box.height) {
            kiv::playSoundEffect(SoundNames::SE_SELECT, false);
            if (controller != nullptr) controller->sendTargetting(static_cast<int>(index));
            // Where boxes overlap, the enemy with the lowest index wins and only one request is
            // sent.
            return;
        }
    }
}

void BattleEnemiesLayer::playMessageEffect(int index) {
    if (index >= 0 && index < static_cast<int>(enemyList.size())) enemyList[static_cast<std::size_t>(index)]->playMessageEffect();
}

void BattleEnemiesLayer::playEnemyAriseAnimationAfter(int seconds) {
    // The sequence opens with the delay, then lets the living enemies arise one after another.
    // With a delay of 2 and three living enemies they start at 2 s, 2 s plus one gap and 2 s plus
    // two gaps. With none alive, only the delay runs.
    std::vector<engine::FiniteTimeAction*> steps{engine::DelayTime::create(static_cast<float>(seconds))};
    for (BattleEnemyNode* node : getEnemyNodes()) {
        if (node == nullptr || node->getHp() <= 0) continue;
        // Each enemy is hidden at once, not when its turn comes, so that it is not seen standing
        // there during the delay.
        node->setOpacityEnemySprite(0);
        node->setVisible(false);
        steps.push_back(engine::CallFunc::create([node] { node->arise(); }));
        steps.push_back(engine::DelayTime::create(kAriseGapSeconds));
    }
    runAction(engine::Sequence::create(steps));
}
