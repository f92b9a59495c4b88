#pragma once

#include <functional>
#include <string>

#include "Classes/KivScene.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"

namespace engine {
class AnimationManager;
class Event;
class Label;
class Touch;
}  // namespace engine

class Player;
class ScoutConfirmCell;

// The design both scout popups share: the player's card under a one-line heading with the
// player's name, a confirmation that sends one request behind the popup's own activity indicator,
// then the result panel, whose closing calls the opener's callback. It swallows every touch while
// shown: outside the confirmation it closes the popup, outside the result it acts as the result's
// OK; while the request runs or one of its timelines plays, touches and buttons do nothing. The
// opener adds it as a child of its screen and keeps the player alive. A subclass names the
// request, what it sends and the result text, and may answer a refusal of its own.
// Main thread only.
class ScoutPopupBaseLayer : public QVLayer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kConfirmIn = "ConfirmIn";
    static constexpr const char* kConfirmOut = "ConfirmOut";
    static constexpr const char* kResultIn = "ResultIn";
    static constexpr const char* kResultOut = "ResultOut";
    // The popup's own activity indicator: tag and z order.
    static constexpr int kIndicatorTag = 10000;

    ~ScoutPopupBaseLayer() override;
    ScoutPopupBaseLayer(const ScoutPopupBaseLayer&) = delete;
    ScoutPopupBaseLayer& operator=(const ScoutPopupBaseLayer&) = delete;

    // Not retained: the opener keeps the player alive while the popup is shown.
    void setPlayerInfo(Player* player);
    Player* getPlayer() const { return player_; }
    HomeApiAccessor* getRequest() const { return request_; }
    // Every control button under the node, the node itself included.
    static void setButtonsEnabled(engine::Node* node, bool enabled);

    void onConfirmOKPushed(engine::Ref* sender, engine::Control::EventType event);
    void onConfirmCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void onResultOKPushed(engine::Ref* sender, engine::Control::EventType event);

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void completedAnimationSequenceNamed(const std::string& name) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    ScoutPopupBaseLayer();

    // Reads the layout into a popup of that class, keeps the callback and shows the player.
    template <class Popup>
    static Popup* createFromLayout(const char* layoutName, Player* player, Callback callback);

    // Takes over the request; its delegate is this popup.
    void adoptRequest(HomeApiAccessor* request) { request_ = request; }
    virtual void sendRequest(int playerId) = 0;
    // The result heading, with %s for the player's name.
    virtual const char* resultFormat() const = 0;
    // True when the subclass has answered that refusal itself; none by default.
    virtual bool answerRefusal(int status);

private:
    void setUp(Player* player, Callback callback);
    // Input waits for the request and for the popup's own timelines.
    bool isBusy() const;
    void playTimeline(const char* name);
    void removePopup();
    engine::AnimationManager* timelines() const;

    kiv::LayoutMemberBinder members_;
    engine::Node* confirmPopup_ = nullptr;  // members from the layout
    engine::Node* resultPopup_ = nullptr;
    engine::Label* confirmHeading_ = nullptr;
    engine::Label* confirmHeadingName_ = nullptr;
    engine::Node* confirmHeadingNode_ = nullptr;
    engine::Label* resultHeading_ = nullptr;
    ScoutConfirmCell* userInfoNode_ = nullptr;

    HomeApiAccessor* request_ = nullptr;  // owned
    Player* player_ = nullptr;            // not owned
    Callback callback_;
};

template <class Popup>
Popup* ScoutPopupBaseLayer::createFromLayout(const char* layoutName, Player* player, Callback callback) {
    auto* popup = dynamic_cast<Popup*>(kiv::createNodeFromCCB(layoutName));
    if (popup != nullptr) popup->setUp(player, std::move(callback));
    return popup;
}
