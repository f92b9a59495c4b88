/*
 * Takes a guild name from an edit box, checks it and posts it, then reacts to the server's answer.
 * Between sending and answer isRequestNow_ is set, which blocks a second request and both ways
 * back, while the menu is disabled and an indicator is shown; endRequest undoes all three before a
 * result or error appears. Success plays the result timeline, whose OK button leads to the guild
 * home, while cancel and back lead to the search page. The request object lives as long as the
 * layer, but its delegate is cleared as soon as the layer leaves the stage.
 */
#include "Classes/Guild/TeamCreateLayer.h"

#include "Classes/API/TeamCreate.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kEditBoxImage = "dummy/empty.png";
constexpr const char* kResultIn = "ResultIn";

}  // namespace

TeamCreateLayer* TeamCreateLayer::create() { return engine::create<TeamCreateLayer>(); }

// The request is made with this layer as its delegate and one reference, which the destructor
// releases.
TeamCreateLayer::TeamCreateLayer() : request_(new HomeApi::TeamCreate(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("resultLabel", resultLabel_)
        .add("textBackground", textBackground_);
}

TeamCreateLayer::~TeamCreateLayer() {
    // Comes before the release because the request survives if something else still holds a
    // reference, and it would then call a destroyed layer.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string TeamCreateLayer::getPageTitle() { return kPageTitle; }

bool TeamCreateLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamCreateLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamCreateLayer::*)(engine::Ref*, engine::Control::EventType);
    Handler handler = nullptr;
    if (name == "onCreatePushed") handler = &TeamCreateLayer::onCreatePushed;
    if (name == "onCancelPushed") handler = &TeamCreateLayer::onCancelPushed;
    if (name == "onResultOkPushed") handler = &TeamCreateLayer::onResultOkPushed;
    // An unknown name gives an empty function rather than one that would call through a null
    // method pointer.
    if (handler == nullptr) return {};
    return [this, handler](engine::Ref* sender, engine::Control::EventType event) { (this->*handler)(sender, event); };
}

void TeamCreateLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamCreateLayer::onBackPushed));
    editBox_ = kiv::createCCEditBox(engine::Size(kEditBoxWidth, kEditBoxHeight), kEditBoxImage, kEditBoxFontSize);
    if (editBox_ == nullptr || textBackground_ == nullptr) return;
    editBox_->setName("nameEditBox");
    editBox_->setPlaceHolder("");
    editBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    editBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    // The box accepts up to 18 characters while typing; the limit of 8 for a name is applied in
    // editBoxReturn, once editing ends.
    editBox_->setMaxLength(kTypedLength);
    editBox_->setDelegate(this);
    textBackground_->addChild(editBox_);
    placeEditBox();
}

void TeamCreateLayer::placeEditBox() {
    if (editBox_ == nullptr || textBackground_ == nullptr) return;
    const engine::Size size = textBackground_->getContentSize();
    // Relative to the background's lower left corner: a background of 400 by 80 gives (200, 32),
    // that is 40 for the middle less the drop of 8.
    editBox_->setPosition(engine::Vec2(size.width / 2, size.height / 2 - kEditBoxDrop));
}

void TeamCreateLayer::onEnter() {
    QVLayer::onEnter();
    // Makes the end of the layout's timelines known to this layer; a layer without an animation
    // manager simply skips this.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(this);
    placeEditBox();
}

void TeamCreateLayer::onExit() {
    // A late answer reaches nobody.
    request_->setDelegate(nullptr);
    QVLayer::onExit();
}

void TeamCreateLayer::editBoxEditingDidBegin(engine::EditBox*) { placeEditBox(); }

void TeamCreateLayer::editBoxReturn(engine::EditBox* box) {
    // The text is written back into the box, so the player sees the shortened name and
    // onCreatePushed later reads that same text.
    box->setText(kiv::validateText(box->getText(), kNameLength));
    placeEditBox();
}

void TeamCreateLayer::onCreatePushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_ || editBox_ == nullptr) return;
    const std::string name = editBox_->getText();
    // An empty name is ignored without sound or message.
    if (name.empty()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Checked before any request state is set, so a refused name leaves the screen ready for
    // another try with nothing to undo.
    if (!NGWordValidator::isValidWord(name)) {
        addPopupLayerAsChild("", TeamScreenFrame::kForbiddenWordMessage, kPopupTagDefault);
        return;
    }
    // The flag, the menu and the indicator are set before sending, so that an answer, however
    // early, finds them in place for endRequest to undo.
    isRequestNow_ = true;
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    addActivityIndicator(true, false);
    request_->sendPostTeamCreate(name);
}

void TeamCreateLayer::endRequest() {
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    isRequestNow_ = false;
    removeActivityIndicator(true);
}

void TeamCreateLayer::requestCompleted(HomeApiAccessor*, int status) {
    endRequest();
    // Three outcomes: 1 brings in the result popup, -106 tells the player that they already lead a
    // guild, and every other status is shown as a connection error.
    if (status == 1) {
        TeamScreenFrame::playTimeline(this, kResultIn);
    } else if (status == kAlreadyLeader) {
        addPopupLayerAsChild(kLeaderTitle, kLeaderMessage, kPopupTagDefault);
    } else {
        addConnectionErrorPopupAsChild(nullptr, nullptr);
    }
}

void TeamCreateLayer::requestFailed(HomeApiAccessor* accessor, int) {
    // Has to run on failure as well, or the menu would stay disabled and create, cancel and back
    // would go on ignoring the player.
    endRequest();
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

void TeamCreateLayer::onResultOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The scene change is passed as the callback of the outro instead of being made here.
    outroWithCallback(this, callfunc_selector(TeamCreateLayer::transitionToTeamHome));
}

void TeamCreateLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    // Leaving now would lose the answer, since onExit clears the request's delegate, and the
    // player would not learn whether the guild was founded.
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(TeamCreateLayer::backToMenu));
}

void TeamCreateLayer::onBackPushed() {
    if (isRequestNow_) return;
    // The same lock as for the cancel button, as both lead to the search page.
    outroWithCallback(this, callfunc_selector(TeamCreateLayer::backToMenu));
}

void TeamCreateLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamSearchTopLayer); }

void TeamCreateLayer::transitionToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
