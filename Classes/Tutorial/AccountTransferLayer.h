#pragma once

#include <string>

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "engine/ui/EditBox.h"

namespace HomeApi {
class InquiryTokenTransfer;
}
namespace engine {
class ControlButton;
}

// The account take-over screen (layout "OpeningCCB/AccountTransferLayer"), linked from the
// tutorial's name entry: the player types the user id and the transfer token the old device
// showed; a successful take-over saves the account's ids and logs in with them. A refusal says
// why in a popup and leaves the typed values for another try; cancel goes back to the name
// entry. The token and the account's ids never reach the log. Main thread only.
class AccountTransferLayer : public QVLayer, public PopupLayerDelegate {
public:
    static constexpr int kPairUnknownStatus = -3;
    static constexpr int kTakenOverRecentlyStatus = -4;
    static constexpr const char* kSuccessBody = "アカウントの移行に成功しました!\n再ログインします";
    static constexpr const char* kErrorTitle = "エラー";

    static AccountTransferLayer* create();
    ~AccountTransferLayer() override;

    // The user id as typed: leading blanks and a sign allowed, read up to the first other
    // character; 0 without a digit or beyond the int range.
    static int userIdFromText(const std::string& text);
    // The refusal's message.
    static std::string errorBodyFor(int code);

    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);
    void onCancelPushed(engine::Ref* sender, engine::Control::EventType event);
    void sendDataTransferApiRequest(int userId, const std::string& token);
    void onTransferSuccessful();
    void releaseDataTransferAccessor();

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    // Puts the two text boxes in their nodes.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    engine::EditBox* getUserIdBox() const { return userIdBox_; }
    engine::EditBox* getTokenBox() const { return tokenBox_; }
    HomeApi::InquiryTokenTransfer* getPendingRequest() const { return transfer_; }

private:
    engine::Node* enterTokenPopup_ = nullptr;
    engine::Node* userIdInputNode_ = nullptr;
    engine::Node* tokenInputNode_ = nullptr;
    engine::ControlButton* cancelButton_ = nullptr;
    engine::ControlButton* okButton_ = nullptr;
    engine::EditBox* userIdBox_ = nullptr;  // children of their nodes
    engine::EditBox* tokenBox_ = nullptr;
    HomeApi::InquiryTokenTransfer* transfer_ = nullptr;  // owned; at most one
};
