#include "Classes/Guild/TeamEditConditionLayer.h"

#include "Classes/API/TeamAcceptPolicy.h"
#include "Classes/API/TeamRecruit.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVPicker.h"
#include "Classes/SoundNames.h"
#include "Classes/TeamCondition.h"
#include "Classes/TitleHeader.h"
#include "Classes/TouchSwallowLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kConfirmIn = "ConfirmIn";
constexpr const char* kConfirmOut = "ConfirmOut";
constexpr const char* kResultIn = "ResultIn";
constexpr const char* kResultOut = "ResultOut";
constexpr const char* kOutroWithResult = "OutroWithResult";

Team* playersTeam() { return DataManager::sharedDataManager()->getPlayer()->team.get(); }

struct ChooserLists {
    engine::Array* (*values)();
    engine::Array* (*texts)();
    int (Team::*current)() const;
};

// In chooser order: minimum level, atmosphere 1, atmosphere 2, play time, accept policy.
const ChooserLists kChooserLists[TeamEditConditionLayer::kChooserCount] = {
    {&TeamCondition::getMinLevelParamArray, &TeamCondition::getMinLevelTexts, &Team::getMinLevel},
    {&TeamCondition::getAtmosphere1ParamArray, &TeamCondition::getAtmosphere1Texts, &Team::getAtmosphere1},
    {&TeamCondition::getAtmosphere2ParamArray, &TeamCondition::getAtmosphere2Texts, &Team::getAtmosphere2},
    {&TeamCondition::getPlayTimeParamArray, &TeamCondition::getPlayTimeTexts, &Team::getPlayTime},
    {&TeamCondition::getAcceptPolicyParamArray, &TeamCondition::getAcceptPolicyTexts, &Team::getAcceptPolicy},
};

std::string textAt(const engine::Array* texts, int index) {
    if (texts == nullptr || index < 0 || static_cast<std::size_t>(index) >= texts->count()) return "";
    const auto* text = dynamic_cast<const engine::String*>(texts->at(static_cast<std::size_t>(index)));
    return text != nullptr ? text->getString() : "";
}

}  // namespace

TeamEditConditionLayer* TeamEditConditionLayer::create() { return engine::create<TeamEditConditionLayer>(); }

TeamEditConditionLayer::TeamEditConditionLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("resultLabel", resultLabel_)
        .add("resultCaution", resultCaution_)
        .add("confirmPopup", confirmPopup_)
        .add("resultPopup", resultPopup_)
        .add("swallowLayer", swallowLayer_);
    for (int i = 0; i < kChooserCount; ++i) members_.add("picker" + std::to_string(i), choosers_[i].button);
    for (std::size_t i = 0; i < results_.size(); ++i) members_.add("result" + std::to_string(i + 1), results_[i]);
    acceptPolicyRequest_ = new HomeApi::TeamAcceptPolicy(this);
    recruitRequest_ = new HomeApi::TeamRecruit(this);
}

TeamEditConditionLayer::~TeamEditConditionLayer() {
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(acceptPolicyRequest_),
                                     static_cast<HomeApiAccessor*>(recruitRequest_)}) {
        request->setDelegate(nullptr);
        request->release();
    }
    for (Chooser& chooser : choosers_) {
        if (chooser.texts != nullptr) chooser.texts->release();
    }
    if (picker_ != nullptr) {
        picker_->setDelegate(nullptr);
        picker_->removePicker();
        picker_->release();
    }
}

std::string TeamEditConditionLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamEditConditionLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamEditConditionLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamEditConditionLayer::*)(engine::Ref*, engine::Control::EventType);
    const std::pair<const char*, Handler> handlers[] = {
        {"onSpinnerPushed", &TeamEditConditionLayer::onSpinnerPushed},
        {"onConditionOkPushed", &TeamEditConditionLayer::onConditionOkPushed},
        {"onConditionCancelPushed", &TeamEditConditionLayer::onConditionCancelPushed},
        {"onAcceptPolicyOkPushed", &TeamEditConditionLayer::onAcceptPolicyOkPushed},
        {"onConfirmOkPushed", &TeamEditConditionLayer::onConfirmOkPushed},
        {"onConfirmCancelPushed", &TeamEditConditionLayer::onConfirmCancelPushed},
        {"onResultOkPushed", &TeamEditConditionLayer::onResultOkPushed},
        {"onResultScoutPushed", &TeamEditConditionLayer::onResultScoutPushed},
    };
    for (const auto& [selector, handler] : handlers) {
        if (name == selector) {
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void TeamEditConditionLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamEditConditionLayer::onBackPushed));
    setUpChoosers();
    if (swallowLayer_ != nullptr) {
        swallowLayer_->setTouchOutsideOfNodeCallback(this, confirmPopup_, this,
                                                     callfunc_selector(TeamEditConditionLayer::onOutsideOfPopupPushed));
    }
}

void TeamEditConditionLayer::setUpChoosers() {
    const Team* team = playersTeam();
    for (int i = 0; i < kChooserCount; ++i) {
        Chooser& chooser = choosers_[i];
        engine::Array* values = kChooserLists[i].values();
        chooser.values = kiv::intVectorFromCCArray(values, 0);
        chooser.texts = kChooserLists[i].texts();
        chooser.texts->retain();
        chooser.selected = TeamCondition::indexOfValue(values, (team->*kChooserLists[i].current)());
        showChoice(i);
    }
}

void TeamEditConditionLayer::showChoice(int chooser) {
    const Chooser& shown = choosers_[chooser];
    TeamScreenFrame::setTitleForAllStates(shown.button, textAt(shown.texts, shown.selected));
}

int TeamEditConditionLayer::selectedValue(int chooser) const {
    const Chooser& shown = choosers_.at(chooser);
    if (shown.selected < 0 || static_cast<std::size_t>(shown.selected) >= shown.values.size()) return 0;
    return shown.values[static_cast<std::size_t>(shown.selected)];
}

// --- The choosers -----------------------------------------------------------------------------

void TeamEditConditionLayer::onSpinnerPushed(engine::Ref* sender, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    int pushed = -1;
    for (int i = 0; i < kChooserCount; ++i) {
        if (choosers_[i].button != nullptr && choosers_[i].button == sender) pushed = i;
    }
    if (pushed < 0) return;
    if (picker_ == nullptr) {
        const engine::Size frame = engine::Director::getInstance()->getFrameSize();
        picker_ = new QVPicker();
        picker_->initWithRect(engine::Rect(0, frame.height, frame.width, 0));
        picker_->setDelegate(this);
    }
    openChooser_ = pushed;
    picker_->showPicker(choosers_[pushed].texts, choosers_[pushed].selected);
}

void TeamEditConditionLayer::onPickerSelected(int index) {
    const int chooser = openChooser_;
    openChooser_ = -1;
    if (picker_ != nullptr) picker_->hidePicker();
    if (chooser < 0) return;
    Chooser& chosen = choosers_[chooser];
    if (index < 0 || static_cast<std::size_t>(index) >= chosen.values.size()) return;
    chosen.selected = index;
    showChoice(chooser);
}

// --- Saving -----------------------------------------------------------------------------------

void TeamEditConditionLayer::onConditionOkPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    recruitRequest_->sendPostTeamRecruit(playersTeam()->getTeamId(), selectedValue(0), selectedValue(1),
                                         selectedValue(2), selectedValue(3));
    beginRequest(kRecruitRequest);
}

void TeamEditConditionLayer::onAcceptPolicyOkPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (selectedValue(kAcceptPolicyChooser) == kAutomaticApproval) {
        playAnimation(kConfirmIn);
    } else {
        sendPostUpdateAcceptPolicy();
    }
}

void TeamEditConditionLayer::onConfirmOkPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    sendPostUpdateAcceptPolicy();
}

void TeamEditConditionLayer::sendPostUpdateAcceptPolicy() {
    sentAcceptPolicy_ = selectedValue(kAcceptPolicyChooser);
    acceptPolicyRequest_->sendPostTeamAcceptPolicy(playersTeam()->getTeamId(), sentAcceptPolicy_);
    beginRequest(kAcceptPolicyRequest);
}

void TeamEditConditionLayer::beginRequest(int kind) {
    lastRequestKind_ = kind;
    addActivityIndicator(true, false);
    isRequestNow_ = true;
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
}

void TeamEditConditionLayer::endRequest() {
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    isRequestNow_ = false;
    removeActivityIndicator(true);
}

void TeamEditConditionLayer::requestCompleted(HomeApiAccessor*, int status) {
    endRequest();
    if (status != 1) {
        addPopupLayerAsChild(kErrorTitle, kErrorMessage, kPopupTagDefault);
        return;
    }
    showResultMessage();
    playAnimation(kResultIn);
}

void TeamEditConditionLayer::showResultMessage() {
    for (engine::Node* result : results_) {
        if (result != nullptr) result->setVisible(false);
    }
    std::size_t shown = 0;
    if (lastRequestKind_ == kAcceptPolicyRequest) shown = sentAcceptPolicy_ == kAutomaticApproval ? 1 : 2;
    if (results_[shown] != nullptr) results_[shown]->setVisible(true);
}

void TeamEditConditionLayer::requestFailed(HomeApiAccessor* accessor, int) {
    endRequest();
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Popups and leaving -----------------------------------------------------------------------

void TeamEditConditionLayer::onConfirmCancelPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    playAnimation(kConfirmOut);
}

void TeamEditConditionLayer::onResultOkPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    playAnimation(kResultOut);
}

void TeamEditConditionLayer::onResultScoutPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    animationWithCallback([this] { transitionToScout(); }, kOutroWithResult);
}

void TeamEditConditionLayer::onConditionCancelPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(TeamEditConditionLayer::backToMenu));
}

void TeamEditConditionLayer::onBackPushed() {
    if (isRequestNow_) return;
    outroWithCallback(this, callfunc_selector(TeamEditConditionLayer::backToMenu));
}

void TeamEditConditionLayer::onOutsideOfPopupPushed() {
    if (!TeamScreenFrame::isIdle(this)) return;
    if (confirmPopup_ != nullptr && confirmPopup_->isVisible()) {
        playAnimation(kConfirmOut);
    } else if (resultPopup_ != nullptr && resultPopup_->isVisible()) {
        playAnimation(kResultOut);
    }
}

void TeamEditConditionLayer::playAnimation(const std::string& name) { TeamScreenFrame::playTimeline(this, name); }

void TeamEditConditionLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    TeamScreenFrame::releaseTimelines(this);
    // It ends as the outro does: input back on, then the stored step.
    if (name == kOutroWithResult) QVLayer::completedAnimationSequenceNamed(kOutroTimeline);
}

void TeamEditConditionLayer::backToMenu() { kiv::transitionTo(LayoutNames::TeamMenuLayer); }

void TeamEditConditionLayer::transitionToScout() { kiv::transitionTo(LayoutNames::TeamSearchMemberLayer); }

void TeamEditConditionLayer::onExit() {
    // A late answer reaches nobody.
    acceptPolicyRequest_->setDelegate(nullptr);
    recruitRequest_->setDelegate(nullptr);
    QVLayer::onExit();
}
