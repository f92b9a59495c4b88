/*
 * Collects a six-place room number from button presses and passes it to the join screen. Loading
 * the layout fills the member pointers and ties the button names to handlers, and onNodeLoaded()
 * sets up menu and header. Digit and clear presses both go through
 * generateStringForEnteredNumber(), which reads the label, changes the text and writes it back;
 * join reads the same label. Cancel and the header callback share finishWithOutro(), which leads
 * to the dungeon menu.
 */
#include "Classes/Dungeon/PartyNumberEntryLayer.h"

#include "Classes/Dungeon/PartyRoomJoinLayer.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/LobiLink.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "パーティーNo入力";

}  // namespace

PartyNumberEntryLayer* PartyNumberEntryLayer::create() { return engine::create<PartyNumberEntryLayer>(); }

PartyNumberEntryLayer::PartyNumberEntryLayer() {
    // The names have to match those in the layout, because onAssignCCBMemberVariable() finds the
    // pointer to fill by name.
    members_.add("mainMenu", mainMenu_)
        .add("mainStatusBar", mainStatusBar_)
        .add("titleHeader", titleHeader)
        .add("enteredNumberLabel", enteredNumberLabel_)
        .add("joinButton", joinButton_)
        .add("cancelButton", cancelButton_)
        .add("clearButton", clearButton_);
}

std::string PartyNumberEntryLayer::getPageTitle() { return kPageTitle; }

bool PartyNumberEntryLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                      engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*)> PartyNumberEntryLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                                         const std::string& name) {
    // The digit buttons share this one selector, so the handler learns the digit from the sender's
    // tag; an empty function means the name is not handled here.
    if (target != this || name != "onNumberPadButtonPushed") return {};
    return [this](engine::Ref* sender) { onNumberPadButtonPushed(sender); };
}

std::function<void(engine::Ref*, engine::Control::EventType)> PartyNumberEntryLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<PartyNumberEntryLayer>(this, name,
                                                      {{"onJoinButtonPushed", &PartyNumberEntryLayer::onJoinButtonPushed},
                                                       {"onCancelButtonPushed", &PartyNumberEntryLayer::onCancelButtonPushed},
                                                       {"onClearButtonPushed", &PartyNumberEntryLayer::onClearButtonPushed},
                                                       {"onLobiPushed", &PartyNumberEntryLayer::onLobiPushed}});
}

void PartyNumberEntryLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setEnableAllMenuItems(true);
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setOutroDoer(this);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(PartyNumberEntryLayer::finishWithOutro));
    }
}

std::string PartyNumberEntryLayer::enteredText() const {
    // Without a label the number counts as empty, so join refuses it and a digit press returns a
    // text but stores nothing.
    return enteredNumberLabel_ != nullptr ? enteredNumberLabel_->getString() : kEmptyNumber;
}

std::string PartyNumberEntryLayer::generateStringForEnteredNumber(int digit) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const std::string before = enteredText();
    std::string text = before;
    // With "12----" and digit 3 the first "-" is at index 2 and the text becomes "123---". Without
    // a "-" the text is left alone, which is how a seventh digit is dropped.
    if (digit == kClearDigit) {
        text = kEmptyNumber;
    } else if (const std::size_t free = text.find('-'); free != std::string::npos) {
        text.replace(free, 1, std::to_string(digit));
    }
    if (text != before && enteredNumberLabel_ != nullptr) enteredNumberLabel_->setString(text);
    return text;
}

void PartyNumberEntryLayer::onNumberPadButtonPushed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::Node*>(sender);
    // The range check keeps the text at six characters, as 10 would put in two, and stops a tag of
    // -1 from acting as kClearDigit.
    if (item == nullptr || item->getTag() < 0 || item->getTag() > 9) return;
    generateStringForEnteredNumber(item->getTag());
}

void PartyNumberEntryLayer::onClearButtonPushed(engine::Ref*, engine::Control::EventType) {
    generateStringForEnteredNumber(kClearDigit);
}

void PartyNumberEntryLayer::onJoinButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // One remaining "-" is enough to refuse: "12345-" opens the popup, "123456" goes on.
    if (enteredText().find('-') != std::string::npos) {
        addPopupLayerAsChild(kIncompleteTitle, kIncompleteBody, kPopupTagDefault);
        return;
    }
    goToPartyJoinLayer();
}

void PartyNumberEntryLayer::goToPartyJoinLayer() {
    auto* join = dynamic_cast<PartyRoomJoinLayer*>(kiv::createNodeFromCCB(LayoutNames::PartyRoomJoinLayer));
    if (join == nullptr) return;
    // Number and way back are set before the transition because the join screen sends its request
    // from onEnter(). Completeness is not tested here; the join button's handler does that first.
    join->setRoomNumber(kiv::leadingDecimalInt(enteredText()));
    join->setBackCCB(LayoutNames::PartyNumberEntryLayer);
    kiv::transitionTo(join);
}

void PartyNumberEntryLayer::onCancelButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    finishWithOutro();
}

// The scene change is handed over as the callback so that the outro can play first.
void PartyNumberEntryLayer::finishWithOutro() {
    outroWithCallback(this, callfunc_selector(PartyNumberEntryLayer::goToDungeonMenu));
}

void PartyNumberEntryLayer::goToDungeonMenu() { kiv::transitionTo(LayoutNames::DungeonMenuLayer); }

void PartyNumberEntryLayer::onLobiPushed(engine::Ref*, engine::Control::EventType) {
    kiv::lobi::openLobi(kiv::lobi::LobiType::Group);
}
