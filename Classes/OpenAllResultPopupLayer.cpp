/*
 * Fills a popup with two matching text columns, fits its panel to them and runs it through an
 * intro and an outro timeline. The layout binds the nodes through onAssignMember first;
 * setBodyText then writes the rows, resizes the panel and starts Intro. A push of OK starts Outro,
 * and completedAnimationSequenceNamed hides the layer when that ends. The optional mission
 * animation needs initMissionCompleteAnimation before Intro finishes, since that completion is
 * what starts it.
 */
#include "Classes/OpenAllResultPopupLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/FontNames.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TTFConfig.h"

namespace {

constexpr const char* kButtonSound = "se/se_yes.mp3";
constexpr const char* kMissionCompleteSection = "motion_start";

// Panel layout, in points.
constexpr float kBodyHeightIncluded = 72;
constexpr float kMinimumPanelHeight = 330;
constexpr float kTitleBarBelowTop = 72;
constexpr float kOkButtonY = 82;
constexpr float kColumnsAtHeightRatio = 0.53f;
constexpr float kAnimationAboveTop = 50;

// The longest int takes 11 characters, so the text fits the buffer with room to spare.
std::string amountText(int amount) {
    char text[32];
    std::snprintf(text, sizeof text, "× %d", amount);
    return text;
}

void setPositionYIfSet(engine::Node* node, float y) {
    if (node != nullptr) node->setPositionY(y);
}

}  // namespace

OpenAllResultPopupLayer* OpenAllResultPopupLayer::create() { return engine::create<OpenAllResultPopupLayer>(); }

void OpenAllResultPopupLayer::setTitleText(const std::string& text) {
    if (titleLabel != nullptr) titleLabel->setString(text);
}

void OpenAllResultPopupLayer::setTitleFontSize(float size) {
    if (titleLabel == nullptr) return;
    titleLabel->setTTFConfig(engine::TTFConfig(FontNames::MENU_ITEM_FONT, static_cast<float>(static_cast<int>(size)), 0));
}

// Each reward adds one line break to both strings, which keeps a name level with its amount as
// long as no label holds a break itself. An empty list still opens the popup, with both columns
// blank.
void OpenAllResultPopupLayer::setBodyText(std::vector<RewardProperty> rewards) {
    std::string names;
    std::string amounts;
    for (const RewardProperty& reward : rewards) {
        names += reward.label + "\n";
        amounts += amountText(reward.amount) + "\n";
    }
    if (bodyLabel != nullptr) bodyLabel->setString(names);
    if (pointsLabel != nullptr) pointsLabel->setString(amounts);
    // Measures the names label, so the new text must already be set.
    resizeView();
    playIntroAnimation();
}

void OpenAllResultPopupLayer::resizeView() {
    const float bodyHeight = bodyLabel != nullptr ? bodyLabel->getContentSize().height : 0;
    // Whole points past the included 72, never negative: a body 100.5 high gives 28 and a panel of
    // 358, one 40 high gives 0 and 330.
    const int extra = std::max(0, static_cast<int>(bodyHeight - kBodyHeightIncluded));
    const float height = static_cast<float>(extra) + kMinimumPanelHeight;
    if (popUp != nullptr) {
        popUp->setContentSize(engine::Size(popUp->getContentSize().width, height));
        // Reads the size just set on the panel, so it has to follow that resize.
        if (bgSprite != nullptr) bgSprite->setPreferredSize(popUp->getContentSize());
    }
    // What belongs to the top moves with the height while OK stays put. At 358 the title bar is at
    // 286, the columns near 189.7 and the mission holder at 408.
    setPositionYIfSet(titleBar, height - kTitleBarBelowTop);
    setPositionYIfSet(okButton, kOkButtonY);
    setPositionYIfSet(bodyLabel, height * kColumnsAtHeightRatio);
    setPositionYIfSet(pointsLabel, height * kColumnsAtHeightRatio);
    setPositionYIfSet(missionTextAnimNode, height + kAnimationAboveTop);
}

void OpenAllResultPopupLayer::initMissionCompleteAnimation() {
    engine::SamNode* animation = kiv::createSuperAnimNodeFromFile(animationFile, 0);
    if (animation == nullptr) return;
    animation->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    // Kept only while its parent holds it: without the layout's holder it goes with the frame.
    if (missionTextAnimNode == nullptr) return;
    missionTextAnimNode->addChild(animation);
    missionCompleteAnimation = animation;
}

// The cast gives null both for no user object and for one of another type.
engine::AnimationManager* OpenAllResultPopupLayer::animationManager() const {
    return dynamic_cast<engine::AnimationManager*>(getUserObject());
}

void OpenAllResultPopupLayer::runTimeline(const std::string& name) {
    if (engine::AnimationManager* manager = animationManager()) {
        // Set before the run so that the end of this timeline is reported here.
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(name);
    }
}

void OpenAllResultPopupLayer::playIntroAnimation() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Swallows only the touches that onTouchBegan claims, which are none while the layer is
    // hidden.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    runTimeline("Intro");
}

// The listeners go first, so touches are no longer held back while Outro runs.
void OpenAllResultPopupLayer::playOutroAnimation() {
    getEventDispatcher()->removeEventListenersForTarget(this);
    runTimeline("Outro");
}

void OpenAllResultPopupLayer::onOkButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(kButtonSound, false);
    playOutroAnimation();
    // Outro has been started but not waited for when the callback runs. The check is needed
    // because calling an empty std::function throws.
    if (okCallback) okCallback();
}

bool OpenAllResultPopupLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisible(); }

std::function<void(engine::Ref*)> OpenAllResultPopupLayer::onResolveMenuSelector(engine::Ref*, const std::string&) {
    return {};
}

std::function<void(engine::Ref*, engine::Control::EventType)> OpenAllResultPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onOkButtonPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onOkButtonPushed(sender, event); };
}

bool OpenAllResultPopupLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "okButton") return KIV_BIND_MEMBER_OF_KIND(okButton, node, "okButton");
    if (memberName == "PopUp") return KIV_BIND_MEMBER_OF_KIND(popUp, node, "PopUp");
    if (memberName == "missionTextAnimNode") return KIV_BIND_MEMBER_OF_KIND(missionTextAnimNode, node, "missionTextAnimNode");
    if (memberName == "titleLabel") return KIV_BIND_MEMBER_OF_KIND(titleLabel, node, "titleLabel");
    if (memberName == "bodyLabel") return KIV_BIND_MEMBER_OF_KIND(bodyLabel, node, "bodyLabel");
    if (memberName == "pointsLabel") return KIV_BIND_MEMBER_OF_KIND(pointsLabel, node, "pointsLabel");
    if (memberName == "bgSprite") return KIV_BIND_MEMBER_OF_KIND(bgSprite, node, "bgSprite");
    if (memberName == "titleBar") return KIV_BIND_MEMBER_OF_KIND(titleBar, node, "titleBar");
    return false;
}

void OpenAllResultPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

// Intro starts the mission section; the end of any other timeline removes the animation, so a
// later opening shows it only after another initMissionCompleteAnimation.
void OpenAllResultPopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    if (missionCompleteAnimation != nullptr) {
        if (name == "Intro") {
            missionCompleteAnimation->playSection(kMissionCompleteSection, false);
        } else {
            missionCompleteAnimation->removeFromParent();
            missionCompleteAnimation = nullptr;  // its parent held the only reference
        }
    }
    if (name == "Outro") setVisible(false);
}
