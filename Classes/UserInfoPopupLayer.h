#pragma once

#include <string>
#include <vector>

#include "Classes/DeckCells.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Event;
class Label;
class Sprite;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

namespace HomeApi {
class UserSummary;
}

class Player;

// Another player's profile above the current screen (layout "UserInfoPopupLayer"): name, level
// and the current deck's six units with the deck's total cost, hit points and power. The opening
// screen reads the layout, adds the popup as its child and calls findUser; the popup fetches the
// player itself and removes itself when closed by its close button, a touch outside its panel or
// the back key. Main thread only.
class UserInfoPopupLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr int kMemberCount = 5;
    static constexpr const char* kErrorMessage = "通信エラーが発生しました。";

    static UserInfoPopupLayer* create();

    UserInfoPopupLayer();
    ~UserInfoPopupLayer() override;
    UserInfoPopupLayer(const UserInfoPopupLayer&) = delete;
    UserInfoPopupLayer& operator=(const UserInfoPopupLayer&) = delete;

    void findUser(int userId);
    void showPopup();
    void showErrorPopup();
    void setInfo(Player* player);
    // Slots 0 (the leader) to 5; a null unit is an empty slot, which adds nothing.
    void setKivs(std::vector<kiv::Kiv*> units);
    void removePopup();
    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);

    const std::vector<kiv::Kiv*>& getShownKivs() const { return shownKivs_; }
    HomeApi::UserSummary* getSummaryRequest() const { return summaryRequest_; }

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void registerBackKeyListener() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void completedAnimationSequenceNamed(const std::string& name) override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

private:
    bool assignPanelNode(const std::string& memberName, engine::Node* node);
    // Plays the sound, then "Outro", then removes the popup.
    void closeWithOutro(const char* sound);

    DeckCells deck_;
    engine::Label* costLabel_ = nullptr;  // members from the layout
    engine::Label* hpLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Node* popup_ = nullptr;
    engine::ControlButton* closeButton_ = nullptr;
    HomeApi::UserSummary* summaryRequest_ = nullptr;  // owned
    std::vector<kiv::Kiv*> shownKivs_;                 // not owned
};
