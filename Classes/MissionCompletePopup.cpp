/*
 * Fills the popup from a mission and runs it through two timelines. The layout reader first binds
 * the nodes by name and then calls onNodeLoaded, which adds the text animation and the touch
 * listener; showPopup may be called after that. The animation manager's delegate doubles as the
 * busy flag: playAnimation sets it, the end of the timeline clears it, and OK is ignored in
 * between. Nodes the layout did not supply are skipped.
 */
#include "Classes/MissionCompletePopup.h"

#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/Mission.h"
#include "Classes/MissionCompletePopupDelegate.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextureCache.h"

namespace {

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

MissionCompletePopup* MissionCompletePopup::create() { return engine::create<MissionCompletePopup>(); }

MissionCompletePopup::MissionCompletePopup() {
    // The names must match those in the layout, since the binder finds the field to fill by name.
    members_.add("missionTextAnimNode", missionTextAnimNode_)
        .add("popupBackground", popupBackground_)
        .add("completePopup", completePopup_)
        .add("missionIcon", missionIcon_)
        .add("missionLabel", missionLabel_)
        .add("rewardLabel", rewardLabel_)
        .add("popupMessageLabel", popupMessageLabel_);
}

bool MissionCompletePopup::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MissionCompletePopup::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this && name == "onResultOkPushed") {
        // The handler holds a bare this, so it must not be called after the popup is gone.
        return [this](engine::Ref* sender, engine::Control::EventType event) { onResultOkPushed(sender, event); };
    }
    return QVLayer::onResolveCCBCCControlSelector(target, name);
}

void MissionCompletePopup::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (missionTextAnimNode_ != nullptr) {
        textAnimation_ = kiv::createSuperAnimNodeFromFile(animationFile_, 0);
        if (textAnimation_ != nullptr) {
            textAnimation_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
            missionTextAnimNode_->addChild(textAnimation_);
        }
    }
    if (popupBackground_ != nullptr) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onOutsideTouchBegan(touch, event); };
        // Scene graph priority lets controls drawn above the background get a touch before it
        // does.
        popupBackground_->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popupBackground_);
    }
}

bool MissionCompletePopup::onOutsideTouchBegan(engine::Touch*, engine::Event*) {
    // Returning true claims the touch, and the listener then swallows it. Once the background or
    // the popup itself is hidden, touches pass on to the nodes behind.
    return popupBackground_ != nullptr && popupBackground_->isVisible() && isVisible();
}

// A null mission changes nothing. If the icon cannot be loaded, the previous picture stays while
// the texts still change.
void MissionCompletePopup::showPopup(const Mission* mission) {
    if (mission == nullptr) return;
    if (missionIcon_ != nullptr) {
        if (engine::Texture* icon = engine::TextureCache::getInstance()->addImage(mission->getIconName())) {
            missionIcon_->setTexture(icon);
        }
    }
    setText(missionLabel_, mission->description);
    setText(rewardLabel_, mission->rewardText);
    // A reward text of "100" reads "100を受け取りました", meaning "received 100".
    setText(popupMessageLabel_, mission->rewardText + "を受け取りました");
    setVisible(true);
    if (popupBackground_ != nullptr) popupBackground_->setVisible(true);
    playAnimation(kInTimeline);
    if (textAnimation_ != nullptr) textAnimation_->playSection(kAnimationSection);
}

engine::AnimationManager* MissionCompletePopup::animationManager() const {
    // The manager is looked up in the node's user object on each call; the result is null when
    // none, or an object of another type, is attached.
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

void MissionCompletePopup::playAnimation(const std::string& timelineName) {
    engine::AnimationManager* manager = animationManager();
    if (manager == nullptr) return;
    manager->setDelegate(this);
    // The delegate is set before the start so that the completion call reaches this popup. If the
    // timeline cannot be run no completion will follow, so the flag is taken back here, otherwise
    // OK would stay blocked.
    if (!manager->runAnimationsForSequenceNamed(timelineName)) manager->setDelegate(nullptr);
}

void MissionCompletePopup::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    if (engine::AnimationManager* manager = animationManager()) manager->setDelegate(nullptr);
    // The background is hidden only after "popupOut" has ended, so touches stay blocked while the
    // popup leaves. The end of "popupIn" just frees the OK button.
    if (name == kOutTimeline && popupBackground_ != nullptr) popupBackground_->setVisible(false);
}

void MissionCompletePopup::onResultOkPushed(engine::Ref*, engine::Control::EventType) {
    engine::AnimationManager* manager = animationManager();
    // A second tap during "popupOut" ends here, so the sound and the delegate call happen once. A
    // tap during "popupIn" is dropped the same way.
    if (manager != nullptr && manager->getDelegate() != nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kOutTimeline);
    // The delegate hears of the tap as the closing timeline starts, not when it has finished.
    if (delegate_ != nullptr) delegate_->onCompletePopupButtonPushed();
}
