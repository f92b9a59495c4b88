/*
 * Binds the layout's members and selectors to the popup and carries it from loading to removal.
 * Members are assigned by name before onNodeLoaded, which needs tableHolder_ to size the table.
 * Entering the scene starts the touch blocking, and closing ends in removeFromParent, either
 * directly or through the outro's callback.
 */
#include "Classes/Raid/RaidRewardPopupBase.h"

#include "Classes/KivSound.h"
#include "Classes/Raid/RaidRewardTable.h"
#include "Classes/SoundNames.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"

RaidRewardPopupBase::RaidRewardPopupBase(const char* source) : source_(source) {
    members_.add("tableHolder", tableHolder_);
}

bool RaidRewardPopupBase::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> RaidRewardPopupBase::onResolveMenuSelector(engine::Ref* target,
                                                                             const std::string& name) {
    if (target != this || name != "onCloseButtonPushed") return {};
    return [this](engine::Ref* sender) { onCloseButtonPushed(sender); };
}

std::function<void(engine::Ref*, engine::Control::EventType)> RaidRewardPopupBase::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    // Same name as in the menu resolver, so the layout may use a menu item or a control as its
    // close button.
    if (target != this || name != "onCloseButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType) { onCloseButtonPushed(sender); };
}

std::function<void(engine::Node*)> RaidRewardPopupBase::onResolveCallFunc(engine::Ref* target, const std::string& name) {
    if (target != this || name != "onOutroDone") return {};
    return [this](engine::Node* sender) { onOutroDone(sender); };
}

void RaidRewardPopupBase::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(source_, __PRETTY_FUNCTION__, __LINE__);
    if (tableHolder_ == nullptr) return;
    table_ = RaidRewardTable::create(tableHolder_->getContentSize());
    if (table_ != nullptr) tableHolder_->addChild(table_);
}

void RaidRewardPopupBase::onEnter() {
    engine::Layer::onEnter();
    takeAllTouches();
}

// Nothing below the popup takes a touch while it is shown; its own buttons lie above it.
void RaidRewardPopupBase::takeAllTouches() {
    // onEnter can run more than once, and a second listener would be superfluous. The flag is set
    // only after a listener exists, so a failed creation is tried again on the next entry.
    if (touchesTaken_) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    if (listener == nullptr) return;
    touchesTaken_ = true;
    listener->setSwallowTouches(true);
    // Only a touch claimed by returning true is swallowed; the swallow flag alone would let it
    // pass.
    listener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void RaidRewardPopupBase::onCloseButtonPushed(engine::Ref*) {
    // Further pushes during the outro are ignored, so that neither the sound nor the timeline
    // starts again.
    if (closing_) return;
    closing_ = true;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // If the outro is missing or does not start, onOutroDone will not be called, so the popup is
    // removed here.
    if (manager == nullptr || !manager->hasSequence(kOutroTimeline) || !manager->runAnimationsForSequenceNamed(kOutroTimeline)) {
        removeFromParent();
    }
}

void RaidRewardPopupBase::onOutroDone(engine::Node*) { removeFromParent(); }
