/*
 * Signs the player in again on a tap and then leaves for a bonus screen or the title. init creates
 * the login request with this layer as its delegate; the OK button sends it, and the answer
 * arrives in requestCompleted or requestFailed. Status 1 plays the outro, after which
 * transitionToInfo hands the request to LoginRouting, which reads the bonus data out of it.
 */
#include "Classes/Login/ReloginLayer.h"

#include "Classes/API/Login.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/LoginRouting.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"

ReloginLayer* ReloginLayer::create() { return engine::create<ReloginLayer>(); }

bool ReloginLayer::init() {
    if (!QVLayer::init()) return false;
    login_ = new HomeApi::Login(this);
    return true;
}

ReloginLayer::~ReloginLayer() {
    // Still null when init failed before creating the request.
    if (login_ == nullptr) return;
    // The delegate is cleared before the release: if something else still holds the request, it
    // must not call back into a destroyed layer.
    login_->setDelegate(nullptr);
    login_->release();
}

std::string ReloginLayer::getPageTitle() { return "ログイン"; }

bool ReloginLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "mainMenu") return KIV_BIND_MEMBER_OF_KIND(mainMenu_, node, "mainMenu");
    if (memberName == "statusBar") return KIV_BIND_MEMBER_OF_KIND(statusBar_, node, "statusBar");
    // Unlike the two members above, titleHeader is inherited, not declared in this class.
    if (memberName == "titleHeader") return KIV_BIND_MEMBER_OF_KIND(titleHeader, node, "titleHeader");
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> ReloginLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<ReloginLayer>(this, name, {{"onOkButtonPushed", &ReloginLayer::onOkButtonPushed}});
}

void ReloginLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER(statusBar_, "statusBar");
    KIV_CHECK_LAYOUT_MEMBER(titleHeader, "titleHeader");
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    if (statusBar_ != nullptr) statusBar_->setEnabled(false);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
}

void ReloginLayer::onOkButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    addActivityIndicator(true, false);
    login_->sendRequest();
}

void ReloginLayer::requestCompleted(HomeApiAccessor*, int status) {
    removeActivityIndicator(true);
    if (status != 1) {
        QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
        backToTitle();
        return;
    }
    // Routing waits for the outro. The layer keeps owning login_, so the reply is still there when
    // transitionToInfo runs.
    outroWithCallback(this, callfunc_selector(ReloginLayer::transitionToInfo));
}

void ReloginLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    backToTitle();
}

// Call it only after a login with status 1, as it routes by the bonus data held in login_.
void ReloginLayer::transitionToInfo() { LoginRouting::afterRelogin(*login_); }

void ReloginLayer::backToTitle() { kiv::transitionTo(LayoutNames::OpeningTitleLayer); }
