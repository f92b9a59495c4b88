#pragma once

#include <functional>
#include <string>

#include "Classes/KivEnums.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace engine

class Building;
class TeamTowerElementNodeDelegate;

// One element crystal of the guild tower as a page of the tower's pager (layout
// "TeamCCB/TeamTowerElementNode"): its level, its bonus, the material still needed for the next
// level with a bar of the way there, and the invest button, which tells the delegate.
// Main thread only.
class TeamTowerElementNode : public engine::MemberAssigner,
                             public engine::SelectorResolver,
                             public engine::NodeLoadedListener,
                             public PagingContentLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/TeamTowerElementNode";
    static constexpr float kBarPercentBeforeData = 70;

    // What the way to the next level reads: a caption and a bar percentage, whole.
    struct Progress {
        std::string caption;
        float percent = 0;
    };

    static TeamTowerElementNode* create();

    TeamTowerElementNode();

    // The top level reads full; a level whose span is not above 0 reads full as well.
    static Progress progressOf(const Building& building);
    // "team/teamTowerCristal1_fire.png" and the like: the "2" picture from level 5.
    static std::string crystalImageOf(const Building& building);

    void setElementData(kiv::Element element, const Building* building);
    void setInvestEnabled(bool enabled);
    void onInvestPushed(engine::Ref* sender, engine::Control::EventType event);

    // Not owned.
    void setTowerDelegate(TeamTowerElementNodeDelegate* delegate);
    kiv::Element getElement() const { return element_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Sprite* base_ = nullptr;  // members from the layout
    engine::Label* lvLabel_ = nullptr;
    engine::Label* expCaption_ = nullptr;
    engine::Label* elementLabel_ = nullptr;
    engine::Label* effectLabel_ = nullptr;
    engine::Label* effectValueLabel_ = nullptr;
    engine::Sprite* expBarSprite_ = nullptr;
    engine::ControlButton* investButton_ = nullptr;
    engine::ProgressTimer* expBar_ = nullptr;  // in the bar sprite's place
    TeamTowerElementNodeDelegate* towerDelegate_ = nullptr;
    kiv::Element element_ = kiv::Element::none;
};
