#pragma once

#include <string>

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

namespace HomeApi {
class VersionCheck;
}
namespace engine {
class Label;
}

// The version-check screen (layout "OpeningCCB/VersionCheckLayer"): sends the version check,
// which loads the master data and names the latest asset version, then goes on to the asset
// download when the installed version differs, else to the login or, without a saved account,
// to the tutorial's name entry. A client that is too old is sent to the store, any other refusal
// shows the connection-error popup; both popups lead back to the title. Main thread only.
class VersionCheckLayer : public QVLayer, public PopupLayerDelegate {
public:
    // Which popup is open.
    enum PopupKind { kNoPopup = -1, kConnectionErrorPopup = 0, kNewVersionPopup = 1 };
    // The refusal of a client version that is too old.
    static constexpr int kOutdatedClientStatus = -2;

    static VersionCheckLayer* create();
    ~VersionCheckLayer() override;

    bool init() override;
    // Shows the activity indicator (input stays on) and sends the version check.
    void onEnter() override;

    void versionCheckSucceeded();
    void transitionToNextScene();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    int getPopupKind() const { return popupKind_; }

private:
    engine::Label* infoLabel_ = nullptr;
    HomeApi::VersionCheck* versionCheck_ = nullptr;  // owned
    int popupKind_ = kNoPopup;
};
