/*
 * Shows one banner and turns touches on it into a drag, a dismissal or a move to another screen.
 * setNotification resets the touch state and picks the visible pieces by type, from members the
 * layout has bound by name before. While the banner is in the scene its listener feeds the touch
 * methods, which share moved, swipeEnabled and restPosition. Every ended touch dismisses the
 * banner, and one that did not count as a drag may also start a screen change. Removal is left to
 * the delegate, called once the banner has slid out.
 */
#include "Classes/NotificationBanner.h"

#include <cmath>
#include <initializer_list>
#include <typeindex>
#include <typeinfo>

#include "Classes/DataManager.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/BattleResult/DungeonFellowsLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/KivImages.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/Login/LoginLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "Classes/LoginBonusLayer.h"
#include "Classes/NotificationBannerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/SpecialLoginBonusLayer.h"
#include "Classes/UnitMenu/MonsterDeckEditLayer.h"
#include "Classes/UnitMenu/MonsterDeckLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Scene.h"
#include "engine/core/Touch.h"
#include "engine/ui/Label.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kInfoListLayout = "InfoCCB/InfoListLayer";
constexpr const char* kBoxIsFullLayout = "DungeonCCB/DungeonBoxIsFullLayer";
constexpr const char* kBattleSelectLayout = "DungeonCCB/DungeonBattleSelectLayer";

// The screens a tap on a banner must not leave. Exact classes: a subclass is permitted.
const std::type_index kForbiddenScreens[] = {
    typeid(LoginLayer),          typeid(VersionCheckLayer),    typeid(LoginBonusLayer),
    typeid(SpecialLoginBonusLayer), typeid(DungeonTipsLayer),  typeid(DungeonEarnLayer),
    typeid(DungeonFellowsLayer), typeid(MonsterDeckEditLayer), typeid(MonsterDeckLayer),
};

void setShown(engine::Node* piece, bool shown) {
    if (piece != nullptr) piece->setVisible(shown);
}

void setText(engine::Label* label, const std::string& message) {
    if (label == nullptr) return;
    label->setVisible(true);
    label->setString(message);
}

// Loads the file through a temporary sprite and takes over its frame. When the image or its frame
// cannot be had, the target keeps the frame it had. The target itself must not be null.
void showImage(engine::Sprite* sprite, const std::string& file) {
    engine::Sprite* image = engine::Sprite::create(file);
    if (image == nullptr) return;
    if (engine::SpriteFrame* frame = image->getSpriteFrame()) sprite->setSpriteFrame(frame);
}

// The screen of the running scene: its first child that is a QVLayer.
QVLayer* runningScreen() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* screen = dynamic_cast<QVLayer*>(child)) return screen;
    }
    return nullptr;
}

}  // namespace

NotificationBanner* NotificationBanner::create() { return engine::create<NotificationBanner>(); }

void NotificationBanner::setNotification(const std::string& message, int bannerId, NotificationType bannerType) {
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    moved = false;
    swipeEnabled = false;
    // The type and id must be stored before showPieces, which reads both members and is handed
    // only the message.
    type = bannerType;
    id = bannerId;
    showPieces(message);
}

void NotificationBanner::showPieces(const std::string& message) {
    const std::initializer_list<engine::Node*> pieces = {infoTitleSprite, guildMemberTitleSprite, icon, battleLabel,
                                                          infoLabel};
    // Everything is hidden first, so a banner that is set a second time keeps no piece of its
    // former type. Pieces the layout did not bind are skipped.
    for (engine::Node* piece : pieces) setShown(piece, false);
    switch (type) {
        case Info:
            setShown(infoTitleSprite, true);
            setText(infoLabel, message);
            break;
        case Team:
            setShown(guildMemberTitleSprite, true);
            if (guildMemberTitleSprite != nullptr) guildMemberTitleSprite->setPositionX(kTeamTitleX);
            setShown(icon, true);
            // The id picks the face only when positive; with 0 or less, or when no frame is found,
            // the icon is still shown with the frame it already has.
            if (icon != nullptr && id > 0) {
                if (engine::SpriteFrame* face = kiv::getSquareIconSpriteFrame(id)) icon->setSpriteFrame(face);
            }
            setText(battleLabel, message);
            break;
        case Guerrilla:
            setShown(icon, true);
            if (icon != nullptr) showImage(icon, kGuerrillaIcon);
            setText(battleLabel, message);
            break;
        case Activity:
        case Chat:
        case RoomInvitation:
            setShown(guildMemberTitleSprite, true);
            if (guildMemberTitleSprite != nullptr) guildMemberTitleSprite->setPositionX(kActivityTitleX);
            setText(infoLabel, message);
            break;
    }
}

bool NotificationBanner::isPermitted(engine::Node* screen) {
    if (screen == nullptr) return false;
    // Dereferencing gives the object's real class rather than engine::Node. The null test has to
    // come first, as typeid on a dereferenced null pointer throws.
    const std::type_index screenType(typeid(*screen));
    for (const std::type_index& forbidden : kForbiddenScreens) {
        if (screenType == forbidden) return false;
    }
    return true;
}

void NotificationBanner::transitionToInfo() { kiv::transitionTo(kInfoListLayout); }

void NotificationBanner::transitionToBattleSelect() {
    kiv::transitionTo(DataManager::getInstance()->isKivBoxOverSize() ? kBoxIsFullLayout : kBattleSelectLayout);
}

// Takes the current position as the resting place, so it must be called when the slide in has
// ended; called midway, later drags would be measured from the wrong height.
void NotificationBanner::enableSwipeToRelease() {
    swipeEnabled = true;
    restPosition = getPosition();
}

void NotificationBanner::dismiss() {
    // Ends the layer's slide-and-hold sequence too, including its closing removal step; from here
    // on only the delegate call below gets the banner removed.
    stopAllActions();
    // The target is one banner height above the resting place, not above the current position:
    // resting at 900 with a height of 80, the banner leaves to 980 wherever a drag has put it.
    const engine::Vec2 outOfView(getPositionX(), restPosition.y + getContentSize().height);
    // Copied to a local so that the callback captures the delegate and not the banner.
    NotificationBannerDelegate* bannerDelegate = delegate;
    runAction(engine::Sequence::create(engine::MoveTo::create(kDismissSeconds, outOfView),
                                       engine::CallFunc::create([bannerDelegate] {
                                           if (bannerDelegate != nullptr) bannerDelegate->removeBanner();
                                       })));
}

bool NotificationBanner::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target != this) return false;
    // A node of another class makes the cast null: the member is then null and the result false,
    // as for an unknown name.
    if (memberName == "infoTitleSprite") return (infoTitleSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "guildMemberTitleSprite") {
        return (guildMemberTitleSprite = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    }
    if (memberName == "icon") return (icon = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "battleLabel") return (battleLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "infoLabel") return (infoLabel = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

bool NotificationBanner::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return onAssignCCBMemberVariable(target, memberName, node);
}

void NotificationBanner::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(infoTitleSprite, "infoTitleSprite");
    KIV_CHECK_LAYOUT_MEMBER(guildMemberTitleSprite, "guildMemberTitleSprite");
    KIV_CHECK_LAYOUT_MEMBER(icon, "icon");
    KIV_CHECK_LAYOUT_MEMBER(battleLabel, "battleLabel");
    KIV_CHECK_LAYOUT_MEMBER(infoLabel, "infoLabel");
}

// Claims only touches that start on the banner, so the other touch methods can take that for
// granted.
bool NotificationBanner::ccTouchBegan(engine::Touch* touch, engine::Event*) { return kiv::isTouchInside(this, touch); }

void NotificationBanner::ccTouchMoved(engine::Touch* touch, engine::Event*) {
    if (!swipeEnabled) return;
    // View coordinates grow downward, so the distance is positive while the finger moves up.
    const float dy = touch->getStartLocationInView().y - touch->getLocationInView().y;
    const float distance = std::fabs(dy);
    // The height is computed from the resting place and the whole drag, so repeated move events do
    // not add up. From view y 300 to 280, dy is 20 and the banner stands 20 above its rest. At a
    // drag of 50 it stays where the last shorter drag left it.
    if (distance > 0 && distance < kMaxSwipeDistance) setPositionY(restPosition.y + dy);
    // Stays set once the slop is passed, so a finger that returns to its start still does not
    // count as a tap.
    if (distance > kTapSlop) moved = true;
}

void NotificationBanner::ccTouchEnded(engine::Touch*, engine::Event*) {
    // Goes before dismiss, but only starts the screen's outro; the banner slides away at the same
    // time, whether or not the tap leads anywhere.
    if (!moved) moveOnAfterTap();
    dismiss();
}

// The move runs after the screen's outro, when the banner is long gone, so it holds nothing of
// the banner.
void NotificationBanner::moveOnAfterTap() {
    void (*target)() = nullptr;
    // The other types leave target null, and a tap on them only dismisses the banner.
    if (type == Info) target = &NotificationBanner::transitionToInfo;
    if (type == Team) target = &NotificationBanner::transitionToBattleSelect;
    QVLayer* screen = runningScreen();
    // isPermitted is false for a null screen, so the call below has a screen to work on.
    if (target == nullptr || !isPermitted(screen)) return;
    screen->animationWithCallback([target] { target(); }, QVLayer::kOutroTimeline);
}

void NotificationBanner::onEnter() {
    engine::Sprite::onEnter();
    // A listener left from an earlier entry is kept, so the banner never has two that would handle
    // each touch twice.
    if (touchListener != nullptr) return;
    touchListener = engine::EventListenerTouchOneByOne::create();
    // The touch also goes on to whatever lies beneath the banner.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return ccTouchBegan(touch, event); };
    touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { ccTouchMoved(touch, event); };
    touchListener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { ccTouchEnded(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
}

void NotificationBanner::onExit() {
    if (touchListener != nullptr) {
        // The listener's callbacks capture this, so it must go when the banner leaves the scene.
        // Clearing the pointer lets the next onEnter register a new one.
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener);
        touchListener = nullptr;
    }
    engine::Sprite::onExit();
}
