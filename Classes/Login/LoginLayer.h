#pragma once

#include <string>

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace HomeApi {
class Login;
}
namespace engine {
class Label;
}

// The login screen (layout "OpeningCCB/LoginLayer"): signs the player in with the saved account
// when it enters, then routes: back into the tutorial while it is not finished, else (after the
// login achievement and the push-token registration) to the campaign bonus, the daily bonus or
// the notice list that goes on home. A banned account gets the ban screen over this one; any
// other failure shows the connection-error popup, which leads back to the title. Main thread
// only.
class LoginLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr int kBannedStatus = 403;

    static LoginLayer* create();
    ~LoginLayer() override;

    bool init() override;
    // Shows the activity indicator (input stays on) and sends the login.
    void onEnter() override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void loginDone();

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    HomeApi::Login* getRequest() const { return login_; }

private:
    engine::Label* infoLabel_ = nullptr;
    HomeApi::Login* login_ = nullptr;  // owned
};
