/*
 * Shows the player's user id and transfer token and replaces the token on request. The constructor
 * ties layout names to fields, the layout fills them, and onNodeLoaded then writes the stored
 * values into the labels. A push of the button sends one reissue request, whose answer comes back
 * through requestCompleted or requestFailed. Both compare the accessor with reissue_, so an answer
 * from a replaced request changes nothing.
 */
#include "Classes/Other/DataTransferLayer.h"

#include "Classes/API/InquiryTokenReissue.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/TitleHeader.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "引き継ぎID確認";
// The failure code that selects the once-a-day message; other codes get the general one.
constexpr int kReissuedToday = -1;

}  // namespace

DataTransferLayer* DataTransferLayer::create() { return engine::create<DataTransferLayer>(); }

// The binder is given the fields themselves, so this must be done before the layout assigns its
// first member.
DataTransferLayer::DataTransferLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("userId", userIdLabel_)
        .add("transferToken", transferTokenLabel_)
        .add("requestTokenLabel", requestTokenLabel_)
        .add("requestTokenButton", requestTokenButton_);
}

DataTransferLayer::~DataTransferLayer() { releaseTokenReissueAccessor(); }

std::string DataTransferLayer::getPageTitle() { return kPageTitle; }

bool DataTransferLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DataTransferLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    static const kiv::ControlHandlerEntry<DataTransferLayer> handlers[] = {
        {"onRequestTokenPushed", &DataTransferLayer::onRequestTokenPushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void DataTransferLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Runs once the layout has assigned its members; the null checks below still allow for a label
    // it lacks.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(DataTransferLayer::onBackPushed));
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    if (userIdLabel_ != nullptr) userIdLabel_->setString(std::to_string(settings->getUserId()));
    if (transferTokenLabel_ != nullptr) transferTokenLabel_->setString(settings->getTransferToken());
    OthersPageFrame::shade(requestTokenLabel_);
}

void DataTransferLayer::onRequestTokenPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    sendTokenRequest();
}

void DataTransferLayer::sendTokenRequest() {
    addActivityIndicator(true, false);
    // Drops the previous request before making a new one, so the page holds at most one at a time.
    releaseTokenReissueAccessor();
    reissue_ = new HomeApi::InquiryTokenReissue(this);
    reissue_->send();
}

void DataTransferLayer::releaseTokenReissueAccessor() {
    if (reissue_ == nullptr) return;
    // The delegate is cleared before the release, so an accessor that something else still holds
    // cannot call back into a page that is gone.
    reissue_->setDelegate(nullptr);
    reissue_->release();
    reissue_ = nullptr;
}

void DataTransferLayer::requestCompleted(HomeApiAccessor* accessor, int) {
    // The null test keeps a null accessor from matching an empty reissue_, which is dereferenced
    // below.
    if (accessor != reissue_ || reissue_ == nullptr) return;
    removeActivityIndicator(true);
    // The token is stored as well as shown, because onNodeLoaded reads it from the store at the
    // next visit.
    kiv::SaveDataManager::getInstance()->setTransferToken(reissue_->token);
    if (transferTokenLabel_ != nullptr) transferTokenLabel_->setString(reissue_->token);
}

void DataTransferLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    if (accessor != reissue_) return;
    removeActivityIndicator(true);
    addPopupLayerAsChild("エラー", code == kReissuedToday ? "引き継ぎIDの再発行は1日1回までです" : "引き継ぎIDの取得に失敗しました",
                         kPopupTagDefault);
    releaseTokenReissueAccessor();
}

void DataTransferLayer::onBackPushed() {
    // The scene change is left to the outro's callback.
    outroWithCallback(this, callfunc_selector(DataTransferLayer::transitionToOtherMenuLayer));
}

void DataTransferLayer::transitionToOtherMenuLayer() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }
