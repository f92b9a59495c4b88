#pragma once

#include <string>

#include "Classes/TouchDelegate.h"
#include "engine/base/Vec2.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class EventListenerTouchOneByOne;
class Label;
}  // namespace engine

class NotificationBannerDelegate;

// One in-app banner (layout "NotificationBanner"): a push message or the start of a timed event,
// shown by NotificationLayer. Once it has slid in it can be pushed up or down a little; a tap on
// a notice or guild-battle banner moves to the matching screen where the running screen allows
// it. Main thread only.
class NotificationBanner : public engine::Sprite,
                           public engine::MemberAssigner,
                           public engine::NodeLoadedListener,
                           public kiv::TouchDelegate {
public:
    enum NotificationType : int {
        Info = 0,
        Team = 1,
        Guerrilla = 2,
        Activity = 3,
        Chat = 4,
        RoomInvitation = 5,
    };

    static constexpr const char* kGuerrillaIcon = "notification_icon.png";
    static constexpr float kTeamTitleX = 215;
    static constexpr float kActivityTitleX = 105;
    // A drag moves the banner only while it stays below this distance.
    static constexpr float kMaxSwipeDistance = 44;
    // A touch dragged further than this is not a tap.
    static constexpr float kTapSlop = 10;
    static constexpr float kDismissSeconds = 0.1f;

    static NotificationBanner* create();

    // Shows the pieces of the type with the message; the id names the unit of a guild banner.
    void setNotification(const std::string& message, int id, NotificationType type);

    // False for no screen and for the screens a tap must not leave (compared by exact class).
    static bool isPermitted(engine::Node* screen);
    static void transitionToInfo();
    static void transitionToBattleSelect();

    // The banner has slid in: drags move it from here on.
    void enableSwipeToRelease();
    // Slides it out above the top edge at once, then asks the delegate to take it down.
    void dismiss();

    void setDelegate(NotificationBannerDelegate* bannerDelegate) { delegate = bannerDelegate; }
    // Where the banner stands when fully shown.
    void setRestPosition(const engine::Vec2& position) { restPosition = position; }
    const engine::Vec2& getRestPosition() const { return restPosition; }
    NotificationType getType() const { return type; }
    int getId() const { return id; }
    bool isSwipeEnabled() const { return swipeEnabled; }

    virtual bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node);
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onEnter() override;
    void onExit() override;

private:
    void showPieces(const std::string& message);
    void moveOnAfterTap();

    engine::Sprite* infoTitleSprite = nullptr;  // children from the layout
    engine::Sprite* guildMemberTitleSprite = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* battleLabel = nullptr;
    engine::Label* infoLabel = nullptr;
    bool moved = false;
    bool swipeEnabled = false;
    engine::Vec2 restPosition;
    NotificationBannerDelegate* delegate = nullptr;  // not owned: the banner layer
    int id = 0;
    NotificationType type = Info;
    engine::EventListenerTouchOneByOne* touchListener = nullptr;  // held by the dispatcher
};
