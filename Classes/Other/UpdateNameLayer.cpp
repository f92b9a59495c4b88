/*
 * Lets the player change the account name: text from an edit box is cleaned, checked and sent, and
 * the answer decides which popup appears. editBoxReturn cleans the entry, onOkPushed stops names
 * that need no request, and sendName raises an activity indicator that requestCompleted or
 * requestFailed takes down. The local player and the chat get the new name only after it was
 * accepted. A single request object is created on first use and then reused.
 */
#include "Classes/Other/UpdateNameLayer.h"

#include "Classes/API/UpdateName.h"
#include "Classes/ChatManager.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/Player.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/EditBox.h"

namespace {

constexpr const char* kPageTitle = "アカウント名設定";
constexpr const char* kEditBoxImage = "dummy/empty.png";
// The two statuses that requestCompleted tells apart; any other value is shown as a general
// failure.
constexpr int kChanged = 1;
constexpr int kRefusedName = -2;

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

std::string cleanedName(const std::string& typed) {
    return OthersPageFrame::cleanedEntry(typed, UpdateNameLayer::kMaxNameLength);
}

std::string changedText(const std::string& name) {
    return "名前を「" + name + "」に変更しました!";
}

}  // namespace

UpdateNameLayer* UpdateNameLayer::create() { return engine::create<UpdateNameLayer>(); }

UpdateNameLayer::UpdateNameLayer() {
    members_.add("titleHeader", titleHeader).add("editBack", editBack_).add("mainMenu", mainMenu_);
}

UpdateNameLayer::~UpdateNameLayer() {
    // Null as long as no name has been sent, since sendName creates the request.
    if (request_ == nullptr) return;
    // Cleared before the release: if something else still holds the request, a late answer would
    // otherwise reach a destroyed screen.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string UpdateNameLayer::getPageTitle() { return kPageTitle; }

bool UpdateNameLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> UpdateNameLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    static const kiv::ControlHandlerEntry<UpdateNameLayer> handlers[] = {
        {"onOkPushed", &UpdateNameLayer::onOkPushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void UpdateNameLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(UpdateNameLayer::back));
    }
    createEditBox();
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Others);
        mainMenu_->setOutroDoer(this);
    }
}

void UpdateNameLayer::createEditBox() {
    if (editBack_ == nullptr) return;
    editBox_ = kiv::createCCEditBox(engine::Size(kEditBoxWidth, kEditBoxHeight), kEditBoxImage, kEditBoxFontSize);
    if (editBox_ == nullptr) return;
    editBox_->setName("nameEditBox");
    // Starts with the current name, so pressing OK without an edit ends at the comparison in
    // onOkPushed.
    editBox_->setText(player()->getName());
    editBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    editBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    editBox_->setDelegate(this);
    const engine::Size& back = editBack_->getContentSize();
    // The box becomes a child of editBack_, so the position is in that node's own space: a back of
    // 400 by 60 gives (200, 30), its centre.
    editBox_->setPosition(engine::Vec2(back.width / 2, back.height / 2));
    editBack_->addChild(editBox_);
}

// Writes the cleaned text back, so the player sees the cut or emptied name before pressing OK.
void UpdateNameLayer::editBoxReturn(engine::EditBox* box) {
    box->setText(cleanedName(box->getText()));
}

void UpdateNameLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (editBox_ == nullptr) return;
    const std::string name = editBox_->getText();
    // A name of nothing but spaces cleans to an empty string and ends here, as does an unchanged
    // one. Neither brings up a popup or a request.
    if (cleanedName(name).empty() || name == player()->getName()) return;
    // Checked locally first, so a forbidden word costs no request and leaves the text in place for
    // another try.
    if (!NGWordValidator::isValidWord(name)) {
        addPopupLayerAsChild("", "名前にNGワードが含まれています。他の名前を入力してください。", kPopupTagDefault);
        return;
    }
    sendName(name);
}

void UpdateNameLayer::sendName(const std::string& name) {
    // Raised before the request is sent, so that an answer always finds an indicator to remove.
    addActivityIndicator(true, false);
    // The reference from new belongs to this screen and is given up in the destructor; later sends
    // use the same object.
    if (request_ == nullptr) request_ = new HomeApi::UpdateName(this);
    request_->send(name);
}

void UpdateNameLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    // An answer to some other request must not take down the indicator while the name is still
    // pending.
    if (accessor != request_) return;
    removeActivityIndicator(true);
    if (status == kChanged) {
        // Taken from the request, not the edit box, so the name applied is the one that was sent.
        const std::string name = request_->getName();
        ChatManager::getInstance()->postUpdateName(name);
        player()->setName(name);
        // This popup gets the screen as its delegate, so its button leads to onPopupButtonPushed
        // and back to the menu. The two failure popups below pass none, leaving the player here to
        // try again.
        addPopupLayerAsChild(this, "", changedText(name), kPopupTagDefault);
    } else if (status == kRefusedName) {
        addPopupLayerAsChild("", "不正な名前です。他の名前を入力してください。", kPopupTagDefault);
    } else {
        addPopupLayerAsChild("エラー", "名前の変更に失敗しました。", kPopupTagDefault);
    }
}

// A failure the screen base does not route (a transport failure outside 495 to 499 and 503)
// must not leave the indicator up with touch off.
void UpdateNameLayer::requestFailed(HomeApiAccessor* accessor, int) {
    if (accessor != request_) return;
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(nullptr, request_);
}

void UpdateNameLayer::onPopupButtonPushed(PopupLayer*, int) { back(); }

// Shared by the header's back button and the success popup; the menu opens only once the outro has
// ended.
void UpdateNameLayer::back() { outroWithCallback(this, callfunc_selector(UpdateNameLayer::transitionToMenu)); }

void UpdateNameLayer::transitionToMenu() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }
