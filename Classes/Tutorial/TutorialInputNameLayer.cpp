/*
 * Takes a new player's name from text box to starter choice in two stages on one screen. The
 * layout fills the bound fields, then onNodeLoaded creates the text box and hides the
 * confirmation. OK checks the text and plays the timeline to the confirmation; cancel plays the
 * one back, and confirming runs the outro and then changes the scene. The text box holds the name
 * throughout, and it is handed to TutorialManager only at the last step.
 */
#include "Classes/Tutorial/TutorialInputNameLayer.h"

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/NGWordValidator.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/Tutorial/EntryTextBox.h"
#include "Classes/Tutorial/TutorialManager.h"
#include "engine/base/Create.h"
#include "engine/core/Layer.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

namespace {

constexpr float kFadeSeconds = 0.3f;

}  // namespace

TutorialInputNameLayer* TutorialInputNameLayer::create() { return engine::create<TutorialInputNameLayer>(); }

TutorialInputNameLayer::TutorialInputNameLayer() {
    // Ties layout names to the fields that assign fills. A name must be spelled as in the layout,
    // or its field stays null.
    members_.add("userNameInputNode", userNameInputNode_)
        .add("inputLayer", inputLayer_)
        .add("confirmNode", confirmNode_)
        .add("confirmNameLabel", confirmNameLabel_);
}

// --- Layout -----------------------------------------------------------------------------------

bool TutorialInputNameLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    // Members meant for another target are refused before the binder sees them.
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> TutorialInputNameLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                        const std::string& name) {
    // An empty function tells the caller that this layer has no handler for the name.
    if (target != this || name != "onDataTransferPushed") return {};
    return [this](engine::Ref* sender) { onDataTransferPushed(sender); };
}

std::function<void(engine::Ref*, engine::Control::EventType)> TutorialInputNameLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<TutorialInputNameLayer>(
        this, name,
        {{"onOkPushed", &TutorialInputNameLayer::onOkPushed},
         {"onConfirmOKPushed", &TutorialInputNameLayer::onConfirmOKPushed},
         {"onConfirmCancelPushed", &TutorialInputNameLayer::onConfirmCancelPushed}});
}

void TutorialInputNameLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    // Runs here because the layout has assigned its members by now; the code below still copes
    // with missing nodes.
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (inputLayer_ != nullptr) inputLayer_->setVisible(true);
    editBox_ = kiv::addEntryTextBox(userNameInputNode_, "userNameEditBox", engine::EditBox::InputMode::SINGLE_LINE);
    // Without the delegate, editBoxEditingDidEnd would not be called and the text would stay as
    // typed.
    if (editBox_ != nullptr) editBox_->setDelegate(this);
    if (confirmNode_ != nullptr) confirmNode_->setVisible(false);
}

void TutorialInputNameLayer::editBoxEditingDidEnd(engine::EditBox* box) {
    // The cleaned text goes back into the box because onOkPushed and transitionMonsterSelectSceen
    // both read the name from there.
    box->setText(kiv::validateText(box->getText(), kNameLength));
}

void TutorialInputNameLayer::runTimeline(const std::string& name) {
    // A missing or different user object gives a null cast, and the call then does nothing.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->runAnimationsForSequenceNamed(name);
}

// --- Buttons ----------------------------------------------------------------------------------

void TutorialInputNameLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    // A missing box counts as an empty name, which ends the attempt without sound or message.
    const std::string name = editBox_ != nullptr ? editBox_->getText() : "";
    if (name.empty()) return;
    if (!NGWordValidator::isValidWord(name)) {
        // The input stays in view behind the popup, since the timeline to the confirmation has not
        // been started.
        addPopupLayerAsChild("", kForbiddenNameMessage, kPopupTagDefault);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Set before the timeline starts so that the confirmation appears with the current name: "Aki"
    // is shown as "「Aki」".
    if (confirmNameLabel_ != nullptr) confirmNameLabel_->setString("「" + name + "」");
    runTimeline(kSwitchToConfirm);
}

void TutorialInputNameLayer::onConfirmOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The scene changes only when the outro is over, so this layer and its text box must live
    // until then.
    outroWithCallback(this, callfunc_selector(TutorialInputNameLayer::transitionMonsterSelectSceen));
}

void TutorialInputNameLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // The box is not cleared, so the player returns to the name already typed and can edit it.
    runTimeline(kSwitchToInput);
}

void TutorialInputNameLayer::onDataTransferPushed(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    kiv::transitionTo(LayoutNames::AccountTransferLayer);
}

void TutorialInputNameLayer::transitionMonsterSelectSceen() {
    TutorialManager* tutorial = TutorialManager::sharedManager();
    // Read through the tutorial's library, so that the starter screen's tutorial classes are
    // found.
    engine::Node* starters = tutorial->loadCCB(LayoutNames::TutorialMonsterSelectLayer, nullptr);
    // Stored before the transition starts, while the text box still belongs to the running screen.
    tutorial->setPlayerName(editBox_ != nullptr ? editBox_->getText() : "");
    // A failed transition is only logged; the name set above stays in the manager.
    if (!kiv::transitionWithFade(starters, kFadeSeconds)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no starter screen", __PRETTY_FUNCTION__, __LINE__);
    }
}
