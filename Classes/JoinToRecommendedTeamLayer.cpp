/*
 * Runs a short dialogue made of popups: loading the layout shows the question, pushing its button
 * sends the request, and the answer chooses the next popup. step_ ties these together, because one
 * popup callback serves them all and reads it to decide whether to send or which scene to open.
 * Each outcome must therefore set step_ before its popup can be answered.
 */
#include "Classes/JoinToRecommendedTeamLayer.h"

#include "Classes/API/TeamAssignToRecommended.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "engine/base/Create.h"

JoinToRecommendedTeamLayer* JoinToRecommendedTeamLayer::create() { return engine::create<JoinToRecommendedTeamLayer>(); }

JoinToRecommendedTeamLayer::~JoinToRecommendedTeamLayer() {
    // Still null when the base init failed and no request was made.
    if (request_ == nullptr) return;
    // Release gives up only this layer's reference, so the request must first forget its delegate
    // in case it lives on.
    request_->setDelegate(nullptr);
    request_->release();
}

bool JoinToRecommendedTeamLayer::init() {
    if (!QVLayer::init()) return false;
    request_ = new HomeApi::TeamAssignToRecommended(this);
    return true;
}

void JoinToRecommendedTeamLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    addPopupLayerAsChild(this, kAskTitle, kAskBody, kPopupTagDefault);
}

void JoinToRecommendedTeamLayer::onExit() {
    // A late answer reaches nobody.
    request_->setDelegate(nullptr);
    QVLayer::onExit();
}

void JoinToRecommendedTeamLayer::onPopupButtonPushed(PopupLayer*, int) {
    switch (step_) {
        case Asking:
            addActivityIndicator(true, false);
            request_->sendRequest(nullptr, true, true);
            break;
        case Joined:
        case AlreadyInGuild: kiv::transitionTo(LayoutNames::VersionCheckLayer); break;
        case Failed: kiv::transitionTo(LayoutNames::OpeningTitleLayer); break;
    }
}

void JoinToRecommendedTeamLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Completion only means that an answer arrived; whether the player was assigned has to be read
    // from the response.
    if (request_->isResponseSucceeded()) {
        step_ = Joined;
        addPopupLayerAsChild(this, kJoinedTitle, "「" + request_->getTeamName() + "」に参加しました!\n" + kRelogBody,
                             kPopupTagDefault);
    } else if (request_->isStatusBelongingToTeam()) {
        step_ = AlreadyInGuild;
        addPopupLayerAsChild(this, kAlreadyTitle, kRelogBody, kPopupTagDefault);
    } else {
        // A refusal would otherwise leave the player here without a way on.
        step_ = Failed;
        addConnectionErrorPopupAsChild(this, request_);
    }
}

void JoinToRecommendedTeamLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    step_ = Failed;
    addConnectionErrorPopupAsChild(this, accessor);
}
