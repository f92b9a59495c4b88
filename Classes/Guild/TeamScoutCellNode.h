#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/Scout/FaceHold.h"
#include "Classes/Scout/ScoutPlayerCard.h"
#include "Classes/TouchDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class Player;
class TeamScoutCellNodeDelegate;

// One player of the leader's player search (layout "TeamCCB/TeamScoutCellNode"): the player's
// scout card with the comment and the guild, and a scout or withdraw button that counts only
// where it is in view. Holding the face for 0.2 s tells the delegate; the face button's own
// touch handling is replaced by the row's, which claims (and swallows) only touches on the face.
// The comment, guild, last-login, wish and join members are optional in a layout.
// Main thread only.
class TeamScoutCellNode : public engine::TableViewCell,
                          public engine::MemberAssigner,
                          public engine::SelectorResolver,
                          public engine::NodeLoadedListener,
                          public kiv::TouchDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamScoutCellNode";
    static constexpr float kLongPressSeconds = FaceHold::kSeconds;
    static constexpr const char* kScoutImage = "team/scout/teamScoutButton.png";
    static constexpr const char* kScoutDownImage = "team/scout/teamScoutButton_down.png";
    static constexpr const char* kScoutOffImage = "team/scout/teamScoutButton_off.png";
    static constexpr const char* kCancelImage = "team/scout/teamScoutCancelButton.png";
    static constexpr const char* kCancelDownImage = "team/scout/teamScoutCancelButton_down.png";

    static TeamScoutCellNode* create();

    TeamScoutCellNode();

    // Not retained.
    virtual TeamScoutCellNodeDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(TeamScoutCellNodeDelegate* delegate) { delegate_ = delegate; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    virtual void registerTouchListener();

    void longTouch(float elapsed);
    bool isButtonContainedInView(engine::Node* button) const;
    void onRequestPushed(engine::Ref* sender, engine::Control::EventType event);
    void setScoutInfo(Player* player, bool scoutEnabled);
    void setAlreadyScout(bool scouted);
    bool isPressed() const { return hold_.isPressed(); }

private:
    void setJoinImages(const char* normal, const char* down, const char* disabled);

    kiv::LayoutMemberBinder members_;
    kiv::LayoutMemberBinder optionalMembers_;
    engine::Node* base_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* powerLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* commentLabel_ = nullptr;
    engine::Label* teamNameLabel_ = nullptr;
    engine::Label* lastLoginLabel_ = nullptr;
    engine::Sprite* lastLoginSprite_ = nullptr;
    engine::Label* conditionLabels_[ScoutPlayerCard::kConditionCount] = {};
    engine::ControlButton* joinButton_ = nullptr;
    engine::ControlButton* infoButton_ = nullptr;

    TeamScoutCellNodeDelegate* delegate_ = nullptr;
    FaceHold hold_;
};
