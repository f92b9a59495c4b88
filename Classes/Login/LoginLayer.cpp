/*
 * Sends the login request as soon as the screen is entered and chooses the next screen from the
 * answer. The layer is the request's delegate: requestCompleted() goes on to loginDone() for
 * status 1, and other outcomes end in an error popup or the ban notice. The request object also
 * holds the answer, which loginDone() reads, so it is kept for the layer's whole life.
 */
#include "Classes/Login/LoginLayer.h"

#include "Classes/API/Login.h"
#include "Classes/AchievementIds.h"
#include "Classes/GameServices.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/Login/LoginRouting.h"
#include "Classes/QVLogger.h"
#include "Classes/QVNotification.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

LoginLayer* LoginLayer::create() { return engine::create<LoginLayer>(); }

bool LoginLayer::init() {
    if (!QVLayer::init()) return false;
    // The layer owns the reference that comes with new and gives it up in the destructor.
    login_ = new HomeApi::Login(this);
    return true;
}

LoginLayer::~LoginLayer() {
    // Null when the base init() failed and no request was made.
    if (login_ == nullptr) return;
    // Cleared before the release, because the request may live on if something else holds it and
    // must not call a destroyed layer.
    login_->setDelegate(nullptr);
    login_->release();
}

bool LoginLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "infoLabel") return false;
    return KIV_BIND_MEMBER_OF_KIND(infoLabel_, node, "infoLabel");
}

void LoginLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) { KIV_CHECK_LAYOUT_MEMBER(infoLabel_, "infoLabel"); }

void LoginLayer::onEnter() {
    QVLayer::onEnter();
    // Shown before sending, so that the indicator is already there for either answer to remove.
    addActivityIndicator(false, true);
    login_->sendRequest();
}

void LoginLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    if (status == 1) {
        loginDone();
        return;
    }
    // The request got through but the server did not accept the login, so the player sees the same
    // popup as for a connection error.
    QVLogger::log(QVLogger::Debug, "LOGIN FAILED");
    addConnectionErrorPopupAsChild(this, accessor);
    removeActivityIndicator(true);
}

void LoginLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    // A banned account gets its own layer instead of the error popup, whose button would lead back
    // to the title.
    if (code == kBannedStatus) {
        if (engine::Node* ban = kiv::createNodeFromCCB(LayoutNames::UserbanLayer)) addChild(ban);
        return;
    }
    addConnectionErrorPopupAsChild(this, accessor);
}

void LoginLayer::onPopupButtonPushed(PopupLayer*, int) { kiv::transitionTo(LayoutNames::OpeningTitleLayer); }

void LoginLayer::loginDone() {
    // An unfinished tutorial resumes at the step the server reported. Returning here puts off the
    // achievement, the device token and the normal routing until a login that finds the tutorial
    // ended.
    if (login_->tutorial != TutorialManager::kEndId) {
        TutorialManager::sharedManager()->resumeTutorial(login_->tutorial);
        return;
    }
    GameServices::unlockAchievement(AchievementIds::LOGIN);
    QVNotification::registerDeviceToken();
    LoginRouting::afterLogin(*login_);
}
