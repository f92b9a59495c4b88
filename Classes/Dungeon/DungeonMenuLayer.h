#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class Label;
class MenuItemImage;
class Sprite;
}  // namespace engine

class BadgeNode;
class MainMenuLayer;

// The adventure's top page (layout "DungeonCCB/DungeonMenuLayer"), behind the bottom menu's
// dungeon entry: play alone (the area list), join a listed battle under way, enter a party room
// by number, or open the raid page. Each time the page enters, balloons over the buttons show the
// joinable battles and raid battles of the poller's last answer and a new event stage; during
// the first-battle guidance an arrow points at the go button instead of the event balloon.
// Main thread only.
class DungeonMenuLayer : public QVLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonMenuLayer";
    static constexpr int kBattleHelpCategory = 1;
    // Where the guide arrow stands on the go button.
    static constexpr float kGuideArrowX = 100;
    static constexpr float kGuideArrowY = 120;
    // A balloon rises this far while it fades in, over this time.
    static constexpr float kBalloonRise = 30;
    static constexpr float kBalloonSeconds = 0.25f;

    static DungeonMenuLayer* create();

    DungeonMenuLayer();

    std::string getPageTitle() override;
    void onEnter() override;
    // The back key goes home, as the bottom menu's home entry does.
    void registerBackKeyListener() override;

    void onGoButtonPushed(engine::Ref* sender);
    void onJoinButtonPushed(engine::Ref* sender);
    void onPartyButtonPushed(engine::Ref* sender);
    void onRaidButtonPushed(engine::Ref* sender);
    void onGuidePushed();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showGuideArrow();
    void showJoinBalloon();
    void showRaidBalloon();
    void showEventStageBalloon();
    // Shown transparent, then rising into place while it fades in.
    static void floatUp(engine::Node* balloon);
    // The yes sound, the outro, then the move to the layout.
    void leaveFor(const std::string& layoutName);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::MenuItemImage* goButton_ = nullptr;
    engine::Sprite* joinBalloon_ = nullptr;
    engine::Label* joinBalloonLabel_ = nullptr;
    engine::Sprite* eventStageBalloon_ = nullptr;
    engine::Sprite* raidBalloon_ = nullptr;
    BadgeNode* raidBadge_ = nullptr;
};
