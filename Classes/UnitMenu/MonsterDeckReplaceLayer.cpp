/*
 * Lets the player put another unit into one slot of the current deck. Loading only sets up the
 * shared parts; setDeckIndex then fills the screen, since the unit shown, the grid and the cost
 * left all depend on the slot. Choosing a unit writes the changed deck into the player and returns
 * to the deck screen, as the back button does without a change.
 */
#include "Classes/UnitMenu/MonsterDeckReplaceLayer.h"

#include <algorithm>

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivUtils.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr float kTopMargin = 212;
constexpr float kBottomMargin = 30;
constexpr int kSliderTopInset = 78;
constexpr int kSliderBottomInset = 44;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

MonsterDeckReplaceLayer* MonsterDeckReplaceLayer::create() { return engine::create<MonsterDeckReplaceLayer>(); }

MonsterDeckReplaceLayer::MonsterDeckReplaceLayer() {
    members_.add("targetMonsterLayer", targetMonsterLayer_)
        .add("nameLabel", nameLabel_)
        .add("costLabel", costLabel_)
        .add("hpLabel", hpLabel_)
        .add("attackLabel", attackLabel_)
        .add("intelLabel", intelLabel_)
        .add("faceIcon", faceIcon_)
        .add("lvLabel", lvLabel_)
        .add("boxCapacityLabel", counter_.capacity)
        .add("monsterNumLabel", counter_.count)
        .add("downerBar", downerBar_);
}

int MonsterDeckReplaceLayer::getSortSaveType() { return kiv::SaveDataManager::DeckMemberChange; }

void MonsterDeckReplaceLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    setUpSharedParts(__PRETTY_FUNCTION__, __LINE__);
}

void MonsterDeckReplaceLayer::setDeckIndex(int slot) {
    // Out-of-range slots are pulled to the nearest valid one, with six slots -1 to 0 and 9 to 5,
    // because the value is used as an index below and in onSelected.
    targetSlot_ = std::clamp(slot, 0, Player::kDeckSlotCount - 1);
    const std::vector<kiv::Kiv*> deck = player()->getCurrentDeckKivs();
    updateTargetMonsterLayer(deck[static_cast<std::size_t>(targetSlot_)]);

    list_.fillGrid(MonsterSelectorScrollView::kSingle, kTopMargin, kBottomMargin, player()->getKivs(),
                   getSortSaveType(), this);
    if (list_.grid != nullptr) {
        list_.grid->updateIsInDecksByCurrentDeck(false);
        list_.grid->adjustSliderFrameTopAndBottomInsets(kSliderTopInset, kSliderBottomInset);
    }
    scheduleUpdate();
    list_.showOrderName();
    counter_.show(static_cast<int>(player()->getKivs().size()), player()->getBoxSize());

    deckCapacity_ = getDeckCapacity();
    // Sums the deck without the slot being replaced, whose unit will leave. With costs 10, 5 and 8
    // and the second slot as target this is 18; a capacity of 30 then leaves 12 for the new unit.
    otherCost_ = 0;
    for (int other = 0; other < static_cast<int>(deck.size()); ++other) {
        const kiv::Kiv* unit = deck[static_cast<std::size_t>(other)];
        if (other != targetSlot_ && unit != nullptr) otherCost_ += unit->getCost();
    }
    // Both calls read deckCapacity_ and otherCost_, so they have to follow the sum.
    updateLabel();
    updateScrollView();
}

void MonsterDeckReplaceLayer::updateTargetMonsterLayer(const kiv::Kiv* unit) {
    if (faceIcon_ != nullptr) {
        engine::SpriteFrame* frame = unit != nullptr ? unit->createSquareIconSpriteFrame()
                                                     : kiv::createSpriteFrame(MonsterSelectorCell::kEmptyFace);
        // If no frame can be made, the icon keeps its present picture.
        if (frame != nullptr) faceIcon_->setSpriteFrame(frame);
    }
    if (unit == nullptr) {
        for (engine::Label* label : {nameLabel_, hpLabel_, attackLabel_, intelLabel_, costLabel_, lvLabel_}) {
            setText(label, "");
        }
        return;
    }
    // HP, attack and intelligence are shown as revised by the team's buildings, while the cost is
    // the unit's own.
    const Building::Table buildings = player()->team->getBuildingMap();
    setText(nameLabel_, unit->getName());
    setText(hpLabel_, std::to_string(unit->getRevisedHP(buildings)));
    setText(attackLabel_, std::to_string(unit->getRevisedAttackValue(buildings)));
    setText(intelLabel_, std::to_string(unit->getRevisedIntelligence(buildings)));
    setText(costLabel_, std::to_string(unit->getCost()));
    setText(lvLabel_, unit->getLvStringMixed());
}

void MonsterDeckReplaceLayer::updateLabel() { showCost(otherCost_, deckCapacity_); }

// Passes on what the other slots leave of the capacity; this is negative when they already exceed
// it.
void MonsterDeckReplaceLayer::updateScrollView() { markCostOvers(deckCapacity_ - otherCost_); }

void MonsterDeckReplaceLayer::onSelected(kiv::Kiv*, int boxIndex) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
    if (boxIndex < 0) return;
    const int deckIndex = player()->getCurrentDeckIndex();
    Player::Deck deck = player()->getDeckAtIndex(deckIndex);
    // The deck is indexed by slot below, so one of another length is left alone.
    if (deck.size() != static_cast<std::size_t>(Player::kDeckSlotCount)) return;
    // Searches from the back for the slot that already holds the chosen unit. In a deck of six
    // with the unit at index 4, rend - last is 5, so held becomes 4; -1 means it is not in the
    // deck.
    const auto last = std::find(deck.rbegin(), deck.rend(), boxIndex);
    const int held = last == deck.rend() ? -1 : static_cast<int>(deck.rend() - last) - 1;
    // The outgoing unit moves to the chosen one's old slot before the target is overwritten, so no
    // unit ends up twice. Choosing 1 for slot 0 of {3, 7, 1, ...} gives {1, 7, 3, ...}; choosing
    // the unit already there changes nothing.
    if (held >= 0) deck[static_cast<std::size_t>(held)] = deck[static_cast<std::size_t>(targetSlot_)];
    deck[static_cast<std::size_t>(targetSlot_)] = boxIndex;
    player()->setDeckAtIndex(deck, deckIndex);
    outroWithCallback(this, callfunc_selector(MonsterDeckReplaceLayer::transitionToMonsterDeck));
}

void MonsterDeckReplaceLayer::onBackButtonPushed() {
    outroWithCallback(this, callfunc_selector(MonsterDeckReplaceLayer::transitionToMonsterDeck));
}

// Drives the pulse of the unit count and runs only once setDeckIndex has called scheduleUpdate.
void MonsterDeckReplaceLayer::update(float dt) { counter_.update(dt); }
