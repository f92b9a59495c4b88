#pragma once

#include <functional>
#include <string>

#include "Classes/Home/HomeLayer.h"

// The home screen of the tutorial: the regular home screen's layout read through the tutorial's
// loader library, still and quiet. It sends none of the home's requests; its bottom menu and
// chat bar are switched off; the overlay of the current step lies over everything. Any tap
// outside the buttons that stay live takes the overlay away and, at the home's own step, moves
// on to the guild join. The info, present and guild buttons only refuse with a sound; the
// scout and mission buttons keep the home's ways. Main thread only.
class TutorialHomeLayer : public HomeLayer {
public:
    static constexpr const char* kHomeStep = "T200_0001";
    static constexpr const char* kNextStep = "T200_0100";

    static TutorialHomeLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    using HomeLayer::outroWithCallback;
    // Plays "Outro", then the move; input stays as it is.
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;

    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;

    void onInfoPushed(engine::Ref* sender) override;
    void onPresentPushed(engine::Ref* sender) override;
    void onTeamMenuPushed(engine::Ref* sender, engine::Control::EventType event) override;
    void onBannerPushed(engine::Ref* sender) override;
    void onDungeonPushed(engine::Ref* sender, engine::Control::EventType event) override;
    virtual void onRankingPushed(engine::Ref* sender);
    virtual void onTeamMemberPushed(engine::Ref* sender);
    virtual void onNewChallengerPushed(engine::Ref* sender);

    // Every touch is claimed; its end does the tap's work.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    // Null once a tap took it away, or when the step has no overlay.
    engine::Node* getStepOverlay() const { return stepOverlay_; }

private:
    void quietenMenu();
    void listenToTouches();

    engine::Node* stepOverlay_ = nullptr;  // owned by the node tree while shown
};
