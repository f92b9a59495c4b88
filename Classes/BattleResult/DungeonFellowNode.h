/*
 * Keeps the widgets of one row together with the index, scout status and callbacks its owner gives
 * it. The owner sets the index and callbacks once the layout is loaded, then passes in the fellow
 * and the button states. A press runs from the menu item through the resolved selector to one of
 * the pushed handlers, and from there to the owner's callback. The row decides nothing about
 * scouting or MVP itself; it shows what it was told.
 */
#pragma once

#include <functional>
#include <string>

#include "Classes/Fellow.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/core/Node.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace engine

// One row of the fellows screen (layout "DungeonResult/DungeonFellowNode"): the fellow's leader
// unit, name, level, power and guild, coloured by its place, with the profile (the unit icon),
// MVP and scout buttons reporting through callbacks. Main thread only.
class DungeonFellowNode : public engine::Node,
                          public engine::MemberAssigner,
                          public engine::SelectorResolver,
                          public engine::NodeLoadedListener {
public:
    // Enabled and EnabledFull both leave the button visible and pressable, Hidden removes it from
    // view, and Scouted shows it disabled.
    enum ScoutButtonStatus { Enabled = 0, EnabledFull = 1, Hidden = 2, Scouted = 3 };
    using Callback = std::function<void()>;

    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonFellowNode";
    static constexpr const char* kScoutDisabledImage = "scout_disable.png";
    static constexpr const char* kScoutedImage = "scouted.png";

    static DungeonFellowNode* create();

    DungeonFellowNode();

    void setIndex(int index);
    int getIndex() const { return index_; }
    void setFellowInfo(const kiv::Fellow& fellow);
    void setTeamIconVisible(bool visible);
    void setMVPButtonEnabled(bool enabled);
    void setScoutButtonStatus(ScoutButtonStatus status);
    ScoutButtonStatus getScoutButtonStatus() const { return scoutStatus_; }
    // Each of these setters replaces the earlier callback, which the row then keeps until the next
    // call or its own end. Whatever the callback captures must live that long.
    void setIconPushCallback(Callback callback) { onIcon_ = std::move(callback); }
    void setScoutPushCallback(Callback callback) { onScout_ = std::move(callback); }
    void setMVPPushCallback(Callback callback) { onMvp_ = std::move(callback); }

    void onIconPushed(engine::Ref* sender);
    void onScoutPushed(engine::Ref* sender);
    void onMVPPushed(engine::Ref* sender);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Shared by the three handlers; static because it needs nothing of the row but the callback
    // passed in.
    static void pushed(const Callback& callback);

    // Pairs layout names with the widget fields below. Those stay null until the layout assigns
    // them, which is why the setters test them first.
    kiv::LayoutMemberBinder members_;
    engine::Sprite* base_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Label* powerLabel_ = nullptr;
    engine::Label* teamNameLabel_ = nullptr;
    engine::Sprite* teamIcon_ = nullptr;
    engine::MenuItemImage* scoutButton_ = nullptr;
    engine::MenuItemImage* mvpButton_ = nullptr;
    engine::MenuItemImage* iconButton_ = nullptr;

    // Stays -1 until setIndex is called.
    int index_ = -1;
    // Holds the status last asked for; the starting value is not applied to the button.
    ScoutButtonStatus scoutStatus_ = Enabled;
    Callback onIcon_;
    Callback onScout_;
    Callback onMvp_;
};
