#pragma once

#include <functional>
#include <string>

#include "Classes/QVLayer.h"

namespace HomeApi {
class Login;
}

class MainMenuLayer;
class MainStatusBar;

// The re-login screen (layout "OpeningCCB/ReloginLayer"), where the game goes when the server has
// asked for a new login: the bottom menu and the status bar's shop button are off, and its OK
// button ("onOkButtonPushed") signs in again behind the activity indicator. A successful login
// plays the outro and shows the campaign or the daily bonus; any other answer and any failure go
// back to the title. Main thread only.
class ReloginLayer : public QVLayer {
public:
    static ReloginLayer* create();
    ~ReloginLayer() override;

    bool init() override;

    virtual void onOkButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToInfo();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    std::string getPageTitle() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    HomeApi::Login* getRequest() const { return login_; }

private:
    static void backToTitle();

    MainMenuLayer* mainMenu_ = nullptr;
    MainStatusBar* statusBar_ = nullptr;
    HomeApi::Login* login_ = nullptr;  // owned
};
