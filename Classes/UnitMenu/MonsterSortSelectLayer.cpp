/*
 * Runs the popup that picks a sort order. Opening it starts the intro and takes touches; a button
 * press or a touch outside the base layer starts the outro, whose end closes the popup, reports
 * the order to the delegate and saves it. The order travels in chosenOrder_, which opening fills
 * with the current order, so leaving without a choice reports that one again. Button tags turn
 * presses into orders, so the layout must be loaded first.
 */
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"

#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterSortSelectorDelegate.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kIntroTimeline = "Intro";
constexpr const char* kOutroTimeline = "Outro";

// The member names of the buttons, by the order each chooses.
constexpr const char* kButtonNames[MonsterSortableCell::kOrderCount] = {
    "defaultButton", "elementButton", "typeButton", "rarityButton", "lvButton",
    "costButton",    "hpButton",      "atkButton",  "intButton",
};

}  // namespace

MonsterSortSelectLayer* MonsterSortSelectLayer::create() { return engine::create<MonsterSortSelectLayer>(); }

MonsterSortSelectLayer::MonsterSortSelectLayer() { setLocalZOrder(kZOrder); }

// Null when the user object is missing or of another type, so callers check it.
engine::AnimationManager* MonsterSortSelectLayer::animationManager() const {
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

// With asDelegate, the end of the timeline reaches completedAnimationSequenceNamed. Without a
// manager that call happens right here, so the popup can be closed before this returns.
void MonsterSortSelectLayer::runTimeline(const std::string& name, bool asDelegate) {
    engine::AnimationManager* manager = animationManager();
    if (manager == nullptr) {
        if (asDelegate) completedAnimationSequenceNamed(name);
        return;
    }
    if (asDelegate) manager->setDelegate(this);
    // A layout without the timeline ends it at once, so the popup never waits for it.
    if (!manager->runAnimationsForSequenceNamed(name) && asDelegate) completedAnimationSequenceNamed(name);
}

void MonsterSortSelectLayer::open(int currentOrder) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, currentOrder);
    setVisible(true);
    runTimeline(kIntroTimeline, false);
    // Opening again without a close keeps the listener already registered; close sets the pointer
    // to null so that the next opening makes a new one.
    if (touchListener_ == nullptr) {
        touchListener_ = engine::EventListenerTouchOneByOne::create();
        touchListener_->setSwallowTouches(true);
        touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
            return onTouchBegan(touch, event);
        };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
    }
    chosenOrder_ = currentOrder;
}

void MonsterSortSelectLayer::close() {
    setVisible(false);
    if (touchListener_ != nullptr) {
        getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
}

void MonsterSortSelectLayer::onSortSelectPushed(engine::Ref* sender, engine::Control::EventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Only remembered here; the delegate hears of it when the outro ends.
    chosenOrder_ = button->getTag();
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, chosenOrder_);
    runTimeline(kOutroTimeline, true);
}

// Touches inside the base layer are claimed without effect. With no base layer, every touch counts
// as outside and starts the outro.
bool MonsterSortSelectLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (baseLayer_ != nullptr && kiv::isTouchInside(baseLayer_, touch)) return true;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    runTimeline(kOutroTimeline, true);
    return true;
}

// Ends of both timelines may arrive here, but only the outro's closes the popup. Without a
// delegate nothing is saved, as the delegate supplies the save type.
void MonsterSortSelectLayer::completedAnimationSequenceNamed(const std::string& name) {
    if (engine::AnimationManager* manager = animationManager()) manager->setDelegate(nullptr);
    if (name != kOutroTimeline) return;
    close();
    if (delegate_ == nullptr) return;
    delegate_->onSortSelected(static_cast<MonsterSortableCell::Order>(chosenOrder_));
    // The delegate is used again here, so it must outlive its own onSortSelected call.
    kiv::SaveDataManager::getInstance()->setSortOrder(chosenOrder_, delegate_->getSortSaveType());
}

// A node of the wrong type leaves the member null and returns false, as an unknown name does.
bool MonsterSortSelectLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "baseLayer") return (baseLayer_ = dynamic_cast<engine::Layer*>(node)) != nullptr;
    for (int order = 0; order < MonsterSortableCell::kOrderCount; ++order) {
        if (memberName == kButtonNames[order]) {
            return (buttons_[order] = dynamic_cast<engine::ControlButton*>(node)) != nullptr;
        }
    }
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterSortSelectLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "SortSelectPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onSortSelectPushed(sender, event); };
}

void MonsterSortSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSource, baseLayer_, "baseLayer");
    // Repeats the constructor's value, so it holds even if loading the layout changed it.
    setLocalZOrder(kZOrder);
    for (int order = 0; order < MonsterSortableCell::kOrderCount; ++order) {
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, buttons_[order], kButtonNames[order]);
        // The tag is the index in kButtonNames: rarityButton gets 3, and pressing it makes
        // chosenOrder_ 3.
        if (buttons_[order] != nullptr) buttons_[order]->setTag(order);
    }
}
