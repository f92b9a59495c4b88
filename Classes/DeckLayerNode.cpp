/*
 * Shows one deck as a pager page and turns touches on its slots into taps or long presses. Layout
 * nodes arrive through onAssignMember, onNodeLoaded then registers the touch listener, and setKivs
 * fills the cells and labels and keeps the units for showDetail. A touch stores its slot in
 * touchedSlot_, which the long-press action and onTouchEnded both read. Labels the layout did not
 * provide stay null and are skipped.
 */
#include "Classes/DeckLayerNode.h"

#include <cstdio>

#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivSound.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/PagingContentLayerDelegate.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/ui/Label.h"

namespace {

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// The total stands right before its bonus.
void placeBefore(engine::Label* total, const engine::Label* bonus) {
    if (total != nullptr && bonus != nullptr) total->setPositionX(bonus->getPositionX() - bonus->getContentSize().width);
}

}  // namespace

DeckLayerNode* DeckLayerNode::create() { return engine::create<DeckLayerNode>(); }

// The deck index also serves as the page index, so deck 0 is shown as page "1/6". The cast covers
// a layout that gives no node as well as one whose root is of another type; the bare page that
// replaces it has no labels, but still keeps its units.
DeckLayerNode* DeckLayerNode::createForDeck(const Player& player, int deck) {
    std::vector<kiv::Kiv*> units;
    for (int slot = 0; slot < Player::kDeckSlotCount; ++slot) units.push_back(player.getKivAtIndexFromDeck(slot, deck));
    auto* page = dynamic_cast<DeckLayerNode*>(kiv::createNodeFromCCB(LayoutNames::DeckLayerNode));
    if (page == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no deck page", __PRETTY_FUNCTION__, __LINE__);
        page = DeckLayerNode::create();
    }
    page->setName("deckPage");
    page->setKivs(units, player.getDeckCapacity());
    page->setLongTouchEnabled(true);
    page->setPageIndex(deck);
    return page;
}

// Needs the DataManager's player and that player's team to exist, because the buildings come from
// there. With a power of 1000 revised to 1120, attackLabel_ shows "1000" and addAttackLabel_
// "(+120)".
void DeckLayerNode::setKivs(const std::vector<kiv::Kiv*>& units, int capacity) {
    const Building::Table buildings = DataManager::sharedDataManager()->getPlayer()->team->getBuildingMap();
    const DeckCells::Totals totals = cells_.setKivs(units, buildings);
    setText(costLabel_, std::to_string(totals.cost));
    setText(addAttackLabel_, "(+" + std::to_string(totals.revisedPower - totals.power) + ")");
    setText(addHpLabel_, "(+" + std::to_string(totals.revisedHitPoints - totals.hitPoints) + ")");
    setText(attackLabel_, std::to_string(totals.power));
    setText(hpLabel_, std::to_string(totals.hitPoints));
    placeBefore(attackLabel_, addAttackLabel_);
    placeBefore(hpLabel_, addHpLabel_);
    kivs_ = units;
    // Extends the total written above by reading it back from the label, so a cost of 42 with a
    // capacity of 60 becomes "42/60". This works only while costLabel_ holds the bare total at
    // this point.
    if (costLabel_ != nullptr) {
        char text[64];
        std::snprintf(text, sizeof text, "%s/%d", costLabel_->getString().c_str(), capacity);
        costLabel_->setString(text);
    }
}

void DeckLayerNode::setPageIndex(int page) {
    if (page < 0 || page >= kPageCount || pageNumberLabel_ == nullptr) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d/%d", page + 1, kPageCount);
    pageNumberLabel_->setString(text);
}

engine::Rect DeckLayerNode::getBoundingRect() const {
    return boundingRect_ != nullptr ? boundingRect_->getBoundingBox() : engine::Rect();
}

// --- Touch ---------------------------------------------------------------------------------------

void DeckLayerNode::scheduleLongTouch() {
    engine::Action* press = runAction(engine::Sequence::create(engine::DelayTime::create(kLongPressSeconds),
                                                              engine::CallFunc::create([this] { showDetail(); })));
    if (press != nullptr) press->setTag(kLongPressTag);
}

void DeckLayerNode::unscheduleLongTouch() {
    if (longTouchEnabled_) stopActionByTag(kLongPressTag);
}

// Runs when the press has lasted long enough. The check against kivs_ covers a page whose setKivs
// was not called or got fewer than six units.
void DeckLayerNode::showDetail() {
    if (touchedSlot_ < 0 || touchedSlot_ >= static_cast<int>(kivs_.size())) return;
    // An empty slot has nothing to show.
    if (kiv::Kiv* unit = kivs_[static_cast<std::size_t>(touchedSlot_)]) MonsterInfoLayer::showMonsterInfoWithKiv(unit);
}

// Returning false outside the slots leaves the touch unclaimed, so the listener gets no further
// events for it. An earlier press is stopped first, which keeps at most one long-press action
// waiting; the slot is stored before the new one starts because showDetail reads it.
bool DeckLayerNode::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    unscheduleLongTouch();
    const int slot = cells_.slotAt(touch);
    if (slot < 0) return false;
    touchedSlot_ = slot;
    if (longTouchEnabled_) scheduleLongTouch();
    return PagingContentLayer::onTouchBegan(touch, event);
}

// The first movement ends the long press, however small it is, but touchedSlot_ stays, so the
// touch can still end as a tap.
void DeckLayerNode::onTouchMoved(engine::Touch*, engine::Event*) { unscheduleLongTouch(); }

void DeckLayerNode::onTouchCancelled(engine::Touch*, engine::Event*) { unscheduleLongTouch(); }

// A tap counts only when it ends in the slot where it began: pressing slot 2 and releasing over
// slot 3 reports nothing. touchedSlot_ is reset after the delegate call, so the delegate can still
// read it through getTouchedSlot.
void DeckLayerNode::onTouchEnded(engine::Touch* touch, engine::Event*) {
    unscheduleLongTouch();
    engine::Node* slotNode = cells_.getSlotNode(touchedSlot_);
    if (slotNode != nullptr && kiv::isTouchInside(slotNode, touch)) {
        kiv::playSoundEffect(SoundNames::SE_YES, false);
        if (getDelegate() != nullptr) getDelegate()->onTouchContent(this, touchedSlot_);
    }
    touchedSlot_ = -1;
}

// --- Layout binding ----------------------------------------------------------------------------------

bool DeckLayerNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "boundingRect") return KIV_BIND_MEMBER_OF_KIND(boundingRect_, node, "boundingRect");
    if (memberName == "costLabel") return KIV_BIND_MEMBER_OF_KIND(costLabel_, node, "costLabel");
    if (memberName == "hpLabel") return KIV_BIND_MEMBER_OF_KIND(hpLabel_, node, "hpLabel");
    if (memberName == "attackLabel") return KIV_BIND_MEMBER_OF_KIND(attackLabel_, node, "attackLabel");
    if (memberName == "addAttackLabel") return KIV_BIND_MEMBER_OF_KIND(addAttackLabel_, node, "addAttackLabel");
    if (memberName == "addHpLabel") return KIV_BIND_MEMBER_OF_KIND(addHpLabel_, node, "addHpLabel");
    if (memberName == "pageNumberLabel") return KIV_BIND_MEMBER_OF_KIND(pageNumberLabel_, node, "pageNumberLabel");
    return cells_.assign(memberName, node);
}

// Missing members are only reported here; the listener is registered in any case.
void DeckLayerNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    cells_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    const std::pair<const engine::Node*, const char*> own[] = {
        {boundingRect_, "boundingRect"}, {costLabel_, "costLabel"},   {hpLabel_, "hpLabel"},
        {attackLabel_, "attackLabel"},   {addAttackLabel_, "addAttackLabel"}, {addHpLabel_, "addHpLabel"},
        {pageNumberLabel_, "pageNumberLabel"}};
    for (const auto& [member, name] : own) kiv::checkLayoutMember(member, name, kSource, __PRETTY_FUNCTION__, __LINE__);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) {
        onTouchCancelled(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}
