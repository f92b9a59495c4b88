/*
 * Shows a guild's name with two buttons and reports the one pushed, once. The layout reader binds
 * the label and resolves the button and timeline names to methods here. Both buttons end in
 * close(), which plays the sound, runs the callback with the guild id and starts the outro; the
 * outro's end calls outroDone(), which removes the popup.
 */
#include "Classes/Scout/ScoutAcceptPopupLayer.h"

#include "Classes/KivSound.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"

ScoutAcceptPopupLayer* ScoutAcceptPopupLayer::create() { return engine::create<ScoutAcceptPopupLayer>(); }

ScoutAcceptPopupLayer::ScoutAcceptPopupLayer() { members_.add("teamName", teamName_); }

ScoutAcceptPopupLayer::~ScoutAcceptPopupLayer() {
    if (teamName_ != nullptr) teamName_->release();
}

bool ScoutAcceptPopupLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || !members_.assign(memberName, node)) return false;
    // "teamName" is the only registered name, so a successful assign means teamName_ was just set.
    // The destructor's release balances this retain.
    if (teamName_ != nullptr) teamName_->retain();
    return true;
}

std::function<void(engine::Ref*, engine::Control::EventType)> ScoutAcceptPopupLayer::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<ScoutAcceptPopupLayer>(
        this, name,
        {{"onOkButtonPushed", &ScoutAcceptPopupLayer::onOkButtonPushed},
         {"onCancelButtonPushed", &ScoutAcceptPopupLayer::onCancelButtonPushed}});
}

std::function<void(engine::Node*)> ScoutAcceptPopupLayer::onResolveCallFunc(engine::Ref* target,
                                                                            const std::string& name) {
    if (target != this) return {};
    // These names are called from the layout's timelines; without "outroDone" the popup would stay
    // after its outro.
    if (name == "introDone") return [this](engine::Node* root) { introDone(root); };
    if (name == "outroDone") return [this](engine::Node* root) { outroDone(root); };
    return {};
}

void ScoutAcceptPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::listenForTouches(this, this, true);
}

void ScoutAcceptPopupLayer::setTeamName(const std::string& name) {
    if (teamName_ != nullptr) teamName_->setString(name);
}

// Claims every touch, wherever it lands, to keep it from what lies below.
bool ScoutAcceptPopupLayer::ccTouchBegan(engine::Touch*, engine::Event*) { return true; }

void ScoutAcceptPopupLayer::onOkButtonPushed(engine::Ref*, engine::Control::EventType) {
    close(ok_, SoundNames::SE_YES);
}

void ScoutAcceptPopupLayer::onCancelButtonPushed(engine::Ref*, engine::Control::EventType) {
    close(cancel_, SoundNames::SE_NO);
}

void ScoutAcceptPopupLayer::close(const Callback& callback, const char* sound) {
    // A second push while the outro plays would send the request twice.
    if (closing_) return;
    // Never reset, so a popup serves for one answer only.
    closing_ = true;
    kiv::playSoundEffect(sound, false);
    // Runs before the outro, while the popup is still in the scene; an empty callback is skipped.
    if (callback) callback(teamId_);
    auto* timelines = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // With no animation manager or no "Outro" sequence nothing would ever call outroDone(), so it
    // is called directly. It comes last because removal may destroy the popup.
    if (timelines == nullptr || !timelines->runAnimationsForSequenceNamed(kOutro)) outroDone(this);
}

void ScoutAcceptPopupLayer::introDone(engine::Node*) {}

void ScoutAcceptPopupLayer::outroDone(engine::Node*) { removeFromParent(); }
