/*
 * Edits one stored phrase in a text box and saves it once it passes the word filter. Loading the
 * layout binds the nodes, replaces a placeholder sprite with a real edit box and hides the
 * notices; setIndex must come after that, so that there is a box to fill with the saved phrase.
 * Typed text goes through the same cleaning when the keyboard closes and again on update, and only
 * then to the filter and the save data. Results are shown by playing named layout timelines, and
 * leaving runs an outro before the menu page opens.
 */
#include "Classes/Other/EditVorlInputLayer.h"

#include "Classes/ControlHandlerTable.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/SaveDataManager.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Scale9Sprite.h"

namespace {

constexpr const char* kPageTitle = "ヴォール編集";
constexpr const char* kEditBoxImage = "dummy/empty.png";
constexpr const char* kSavedTimeline = "OkIn";
constexpr const char* kRefusedTimeline = "NgIn";
constexpr const char* kRefusedCloseTimeline = "NgOut";

// Shared by editBoxReturn and onUpdatePushed, so the text the player sees after typing and the
// text that is stored follow one rule.
std::string cleanedPhrase(const std::string& typed) {
    return OthersPageFrame::cleanedEntry(typed, EditVorlInputLayer::kMaxPhraseLength);
}

}  // namespace

EditVorlInputLayer* EditVorlInputLayer::create() { return engine::create<EditVorlInputLayer>(); }

EditVorlInputLayer::EditVorlInputLayer() {
    // Each pointer is registered under its layout name before loading starts;
    // onAssignCCBMemberVariable fills them by that name later.
    members_.add("titleHeader", titleHeader)
        .add("okPop", okPop_)
        .add("ngPop", ngPop_)
        .add("popupBack", popupBack_)
        .add("editBoxSprite", editBoxSprite_)
        .add("updateButton", updateButton_)
        .add("mainMenu", mainMenu_);
}

std::string EditVorlInputLayer::getPageTitle() { return kPageTitle; }

bool EditVorlInputLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> EditVorlInputLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    // Static because the table holds only names and member function pointers, which are the same
    // for every instance.
    static const kiv::ControlHandlerEntry<EditVorlInputLayer> handlers[] = {
        {"onUpdatePushed", &EditVorlInputLayer::onUpdatePushed},
        {"onOkPushed", &EditVorlInputLayer::onOkPushed},
        {"onClosePushed", &EditVorlInputLayer::onClosePushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void EditVorlInputLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Needs editBoxSprite_, so it can run only once the layout's members are bound.
    createEditBox();
    hideNotices();
    if (updateButton_ != nullptr) {
        // The disabled look is the button's own background tinted gray; editBoxReturn switches to
        // it when the text is empty.
        if (engine::Scale9Sprite* disabled = updateButton_->getBackgroundSpriteForState(engine::Control::State::DISABLED)) {
            disabled->setColor(engine::Color3B::GRAY);
        }
    }
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(EditVorlInputLayer::back));
    swallowTouchesUnderBackdrop();
}

// The layout's sprite only marks the place: the box takes its size and position. If the sprite,
// its parent or the box is missing, editBox_ stays null, which setIndex and onUpdatePushed check
// for.
void EditVorlInputLayer::createEditBox() {
    if (editBoxSprite_ == nullptr || editBoxSprite_->getParent() == nullptr) return;
    editBox_ = kiv::createCCEditBox(editBoxSprite_->getContentSize(), kEditBoxImage, kEditBoxFontSize);
    if (editBox_ == nullptr) return;
    editBox_->setName("vorlEditBox");
    editBox_->setReturnType(engine::EditBox::ReturnType::DONE);
    editBox_->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
    editBox_->setDelegate(this);
    editBox_->setPosition(editBoxSprite_->getPosition());
    // The box becomes a sibling of the sprite because the copied position is in their common
    // parent's coordinates.
    editBoxSprite_->getParent()->addChild(editBox_);
}

void EditVorlInputLayer::hideNotices() {
    for (engine::Node* node : {okPop_, ngPop_, popupBack_}) {
        if (node != nullptr) node->setVisible(false);
    }
}

// Makes the popup backdrop block the page behind it. The listener claims a touch only while the
// backdrop is visible, and a claimed touch is swallowed; while it is hidden, touches pass through
// to the edit box and buttons.
void EditVorlInputLayer::swallowTouchesUnderBackdrop() {
    if (popupBack_ == nullptr) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    engine::Node* backdrop = popupBack_;
    listener->onTouchBegan = [backdrop](engine::Touch*, engine::Event*) { return backdrop->isVisible(); };
    // Bound to the backdrop node, so nodes drawn above it get the touch first and the listener
    // does not outlive the pointer it captured.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, popupBack_);
}

void EditVorlInputLayer::setIndex(int index) {
    if (index < 0 || index >= kiv::SaveDataManager::kVorlCount) return;
    index_ = index;
    if (editBox_ != nullptr) editBox_->setText(kiv::SaveDataManager::getInstance()->getMyVorl(index));
}

void EditVorlInputLayer::editBoxReturn(engine::EditBox* box) {
    const std::string cleaned = cleanedPhrase(box->getText());
    box->setText(cleaned);
    // Cleaning can leave nothing, for which onUpdatePushed would do nothing, so the button is
    // turned off as well.
    if (updateButton_ != nullptr) updateButton_->setEnabled(!cleaned.empty());
}

void EditVorlInputLayer::onUpdatePushed(engine::Ref*, engine::Control::EventType) {
    if (editBox_ == nullptr) return;
    // Cleaned again because the box may hold text that never went through editBoxReturn, such as
    // the saved phrase put there by setIndex.
    const std::string phrase = cleanedPhrase(editBox_->getText());
    if (phrase.empty()) return;
    // The filter comes before the save, so a refused phrase leaves the stored one untouched.
    if (!NGWordValidator::isValidWord(phrase)) {
        runCCBAnimtion(kRefusedTimeline);
        return;
    }
    kiv::SaveDataManager::getInstance()->setMyVorl(phrase, index_);
    runCCBAnimtion(kSavedTimeline);
}

// Only closes the refusal notice; the typed text stays in the box for another try.
void EditVorlInputLayer::onOkPushed(engine::Ref*, engine::Control::EventType) { runCCBAnimtion(kRefusedCloseTimeline); }

void EditVorlInputLayer::onClosePushed(engine::Ref*, engine::Control::EventType) { back(); }

void EditVorlInputLayer::runCCBAnimtion(const std::string& timelineName) {
    // The layout's animation manager is kept as the node's user object. Without it, or without the
    // named sequence, the call does nothing.
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager != nullptr && manager->hasSequence(timelineName)) manager->runAnimationsForSequenceNamed(timelineName);
}

// The page change waits in the callback until the outro has run.
void EditVorlInputLayer::back() {
    outroWithCallback(this, callfunc_selector(EditVorlInputLayer::transitionToVorlMenu));
}

void EditVorlInputLayer::transitionToVorlMenu() { kiv::transitionTo(LayoutNames::EditVorlMenuLayer); }
