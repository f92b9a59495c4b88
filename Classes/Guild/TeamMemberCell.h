#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/TouchDelegate.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
class SpriteFrame;
}  // namespace engine

class Member;
class Player;
class TeamMemberCellDelegate;

// One member row of the guild's lists (layouts "TeamCCB/TeamMemberCell", "TeamCCB/TeamApplyMemberCell",
// "TeamCCB/TeamPopupMemberCell"): name, level, power, rank medal, how long ago the player last
// played, the leader's mark, the comment and the face, with the row's action buttons. A layout
// leaves out what it does not show; every operation skips a missing member. Holding the face for
// 0.2 s tells the delegate: the face button's own touch handling is replaced by the row's, which
// claims (and swallows) only touches that begin on the face. Main thread only.
class TeamMemberCell : public engine::TableViewCell,
                       public engine::SelectorResolver,
                       public engine::MemberAssigner,
                       public engine::NodeLoadedListener,
                       public kiv::TouchDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamMemberCell";
    static constexpr float kLongPressSeconds = 0.2f;
    static constexpr float kLastLoginGap = 5;
    static constexpr const char* kRankBaseImage = "team/memberRankBase.png";
    static constexpr const char* kRankFirstImage = "team/memberRank1st.png";
    static constexpr const char* kRankSecondImage = "team/memberRank2nd.png";
    static constexpr const char* kRankThirdImage = "team/memberRank3rd.png";

    static TeamMemberCell* create();

    TeamMemberCell();

    virtual engine::ControlButton* getKickButton() const { return kickButton_; }
    virtual void setKickButton(engine::ControlButton* button) { kickButton_ = button; }
    virtual engine::ControlButton* getChangeLeaderButton() const { return changeLeaderButton_; }
    virtual void setChangeLeaderButton(engine::ControlButton* button) { changeLeaderButton_ = button; }
    // Not retained; none by default.
    virtual TeamMemberCellDelegate* getDelegate() const { return delegate_; }
    virtual void setDelegate(TeamMemberCellDelegate* delegate) { delegate_ = delegate; }
    virtual engine::ControlButton* getAcceptButton() const { return acceptButton_; }
    virtual void setAcceptButton(engine::ControlButton* button) { acceptButton_ = button; }
    virtual engine::ControlButton* getDenyButton() const { return denyButton_; }
    virtual void setDenyButton(engine::ControlButton* button) { denyButton_ = button; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    virtual void onKickPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onChangeLeaderPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onApplyDenyPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onApplyAcceptPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onIconPushed(engine::Ref* sender, engine::Control::EventType event);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    virtual void registerTouchListener();

    void longTouch(float elapsed);
    void setRank(int rank);
    void setLastLogin(long lastLogin);
    // An applicant; null changes nothing.
    void setData(Player* player);
    // A guild member; null changes nothing.
    void setMember(Member* member);
    bool isIconTouching() const { return iconTouching_; }

private:
    void showFace(engine::SpriteFrame* frame);
    void tell(void (TeamMemberCellDelegate::*operation)(TeamMemberCell*));

    kiv::LayoutMemberBinder members_;
    engine::Label* nameLabel_ = nullptr;  // members from the layout, all optional
    engine::Label* lvLabel_ = nullptr;
    engine::Label* powerLabel_ = nullptr;
    engine::Label* rankLabel_ = nullptr;
    engine::Sprite* rankingIcon_ = nullptr;
    engine::Label* lastLoginLabel_ = nullptr;
    engine::Sprite* lastLoginSprite_ = nullptr;
    engine::Sprite* leaderMark_ = nullptr;
    engine::Label* commentLabel_ = nullptr;
    engine::ControlButton* faceIconButton_ = nullptr;
    engine::ControlButton* kickButton_ = nullptr;
    engine::ControlButton* changeLeaderButton_ = nullptr;
    engine::ControlButton* acceptButton_ = nullptr;
    engine::ControlButton* denyButton_ = nullptr;

    TeamMemberCellDelegate* delegate_ = nullptr;
    bool iconTouching_ = false;
};
