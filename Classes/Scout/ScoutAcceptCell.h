/*
 * Declares a cell that serves as its own layout delegate: it receives the layout's nodes, resolves
 * its buttons' selectors and is told when loading is done. The owner creates it, lets the layout
 * fill it, then passes the team and the callbacks.
 */
#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
// Used here only through pointers, so a declaration is enough.
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

// Used here only by reference; the source file includes the full type.
class Team;

// One guild whose scout offer the player holds (layout "Scout/ScoutAcceptCell"): name,
// introduction, members, level, id, accept policy, the four recruiting conditions and the
// leader's icon, with detail, accept and deny buttons that call the callbacks set (each may be
// empty). Main thread only.
class ScoutAcceptCell : public engine::Node,
                        public engine::MemberAssigner,
                        public engine::SelectorResolver,
                        public engine::NodeLoadedListener {
public:
    using Callback = std::function<void()>;

    // Handed to the binder's member check as the place the check is made from.
    static constexpr const char* kSource = "jni/../../Classes/Scout/ScoutAcceptCell";
    // Sizes conditionLabels_ and bounds the loops that register and fill it, so a change also
    // needs matching "cond" names in the layout and as many condition texts.
    static constexpr int kConditionCount = 4;

    static ScoutAcceptCell* create();

    ScoutAcceptCell();

    // Copies the team's values into the labels and keeps no reference to it; call it again to show
    // later changes.
    void setTeamInfo(const Team& team);
    // Replaces any callback set before; an empty one leaves the button with its sound only.
    void setDetailCallback(Callback callback) { detail_ = std::move(callback); }
    void setAcceptCallback(Callback callback) { accept_ = std::move(callback); }
    void setDenyCallback(Callback callback) { deny_ = std::move(callback); }

    // Bound by name in onResolveControlSelector, so a rename must be matched there. The sender and
    // the event are ignored.
    void onDetailPushed(engine::Ref* sender, engine::Control::EventType event);
    void onScoutAcceptPushed(engine::Ref* sender, engine::Control::EventType event);
    void onScoutDenyPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Shared by the three button handlers, which differ only in the callback they pass.
    static void pushed(const Callback& callback);

    kiv::LayoutMemberBinder members_;
    // Null until the layout assigns them, and this class does not release them.
    engine::Label* nameLabel_ = nullptr;  // members from the layout
    engine::Label* commentLabel_ = nullptr;
    engine::Label* memberLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* idLabel_ = nullptr;
    engine::Label* scoutFromLabel_ = nullptr;
    engine::Sprite* icon_ = nullptr;
    engine::Sprite* acceptPolicyAuto_ = nullptr;
    engine::Sprite* acceptPolicyManual_ = nullptr;
    // Entry i is the layout's "cond" node number i + 1.
    engine::Label* conditionLabels_[kConditionCount] = {};
    engine::ControlButton* infoButton_ = nullptr;
    engine::ControlButton* acceptButton_ = nullptr;
    engine::ControlButton* denyButton_ = nullptr;

    Callback detail_;
    Callback accept_;
    Callback deny_;
};
