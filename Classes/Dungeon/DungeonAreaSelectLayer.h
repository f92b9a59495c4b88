#pragma once

#include <functional>
#include <string>

#include "Classes/DungeonArea.h"
#include "Classes/DungeonHardSwitchControlDelegate.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class LayerColor;
class Sprite;
}  // namespace engine

namespace Dungeon {
class World;
}  // namespace Dungeon

namespace HomeApi {
class Dungeons;
}  // namespace HomeApi

class DungeonAreaCell;
class DungeonHardSwitchControl;
class MainMenuLayer;
class MainStatusBar;

// The areas of one world as plates on the world's map (layout
// "DungeonCCB/DungeonAreaSelectLayer"). It asks the server for the world in the mode saved for
// it, keeps the world the player looked at last, moves on to the next open world with the world
// button and flips normal/hard with the switch. While a request is out a shade covers the map
// and no touch is taken; when the shade has faded, a world or an area newly open is announced
// once. A plate opens the stage list of its area. Main thread only.
class DungeonAreaSelectLayer : public QVLayer, public PopupLayerDelegate, public DungeonHardSwitchControlDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonAreaSelectLayer";
    static constexpr int kPlateMenuTag = 1385;
    static constexpr int kWorldButtonZOrder = 10;
    static constexpr int kShadeUnderSwitchZOrder = 20;
    static constexpr int kHardSwitchZOrder = 30;
    static constexpr int kFrontZOrder = 40;
    static constexpr float kShadeSeconds = 0.2f;

    // What the next fading shade announces.
    enum Announcement { None = 0, NewWorld = 1, NewArea = 2 };

    static DungeonAreaSelectLayer* create();

    DungeonAreaSelectLayer();
    ~DungeonAreaSelectLayer() override;
    DungeonAreaSelectLayer(const DungeonAreaSelectLayer&) = delete;
    DungeonAreaSelectLayer& operator=(const DungeonAreaSelectLayer&) = delete;

    // Shows the world's map and makes it the saved world, then lifts the shade.
    void setWorld(const Dungeon::World& world);
    int getCurrentWorldId() const { return currentWorldId_; }
    Announcement getPendingAnnouncement() const { return pendingAnnouncement_; }
    HomeApi::Dungeons* getAreaRequest() const { return areaRequest_; }

    virtual void onTogglePlayModePushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onWorldButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onBackButtonPushed();
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void onSwitchChanged(DungeonHardSwitchControl* control, bool on) override;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setSpecialAreaEnabled(bool enabled);
    void setControlsEnabled();
    void sendRequest(int worldId);
    void shadeOn();
    void shadeOff();
    void afterShadeFaded();
    void showHardSwitch(int worldId);
    void showWorldPicture(int worldId);
    void showWorldButton();
    void addAreaCells(const Dungeon::World& world);
    void showGuide(const Dungeon::World& world, DungeonAreaCell* firstPlate);
    void onAreaSelected(engine::Ref* sender);
    void transitionToStageSelect();
    void announce();
    void announceNewWorld(const Dungeon::World& world);
    void announceNewArea(const Dungeon::World& world);
    void showPlainFailure();
    static void resetSavedWorld();
    static bool isReleasedNewWorld();
    static bool isReleasedNewArea();

    int currentWorldId_ = -1;
    bool shadeAboveSwitch_ = true;
    Announcement pendingAnnouncement_ = None;
    Dungeon::Area selectedArea_;
    HomeApi::Dungeons* areaRequest_ = nullptr;  // owned

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::Node* backgroundHolder_ = nullptr;
    engine::Node* areaHolderNode_ = nullptr;
    engine::ControlButton* playModeButton_ = nullptr;
    engine::Sprite* playModeSprite_ = nullptr;
    engine::Node* worldButtonNode_ = nullptr;
    engine::ControlButton* worldButton_ = nullptr;
    engine::Sprite* worldButtonLabelSprite_ = nullptr;
    DungeonHardSwitchControl* hardSwitchControl_ = nullptr;
    engine::LayerColor* blackoutLayer_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    engine::Sprite* eventStagePop_ = nullptr;
};
