#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/Scout/FaceHold.h"
#include "Classes/TouchDelegate.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class Player;
class ScoutConfirmCellDelegate;

// The player card inside the scout popups (layout "Scout/ScoutConfirmCell"): the player's face,
// power, level, name, how long ago the player last played, and the four recruiting wishes of the
// player's scout profile. Holding the face for 0.2 s tells the delegate; the face button's own
// touch handling is replaced by the card's, which takes a touch only on the face and never
// swallows it. The last-login and wish labels are optional in a layout. Main thread only.
class ScoutConfirmCell : public engine::Node,
                         public engine::MemberAssigner,
                         public engine::NodeLoadedListener,
                         public kiv::TouchDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Scout/ScoutConfirmCell";
    static constexpr float kLongPressSeconds = FaceHold::kSeconds;
    static constexpr int kConditionCount = 4;

    static ScoutConfirmCell* create();

    ScoutConfirmCell();

    // Not retained; none by default.
    ScoutConfirmCellDelegate* getDelegate() const { return delegate_; }
    void setDelegate(ScoutConfirmCellDelegate* delegate) { delegate_ = delegate; }
    // The flag changes nothing; the popups pass false.
    void setScoutInfo(Player* player, bool flag);
    void longTouch(float elapsed);
    bool isPressed() const { return hold_.isPressed(); }

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void registerTouchListener();

    kiv::LayoutMemberBinder members_;
    kiv::LayoutMemberBinder optionalMembers_;
    engine::Node* base_ = nullptr;  // members from the layout
    engine::Label* powerLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* lastLoginLabel_ = nullptr;
    engine::Sprite* lastLoginSprite_ = nullptr;
    engine::Label* conditionLabels_[kConditionCount] = {};
    engine::ControlButton* infoButton_ = nullptr;

    ScoutConfirmCellDelegate* delegate_ = nullptr;
    FaceHold hold_;
};
