/*
 * Edits one text of the player's guild, its name or its introduction, and sends it to the server.
 * A number in the layout picks which, and entering the screen sets the matching texts and length
 * limits. A touch on the text background opens the text view; when editing ends, the validated
 * text goes back into a label, and OK sends what that label holds. While isRequestNow_ is set,
 * editing, a second OK and leaving are all refused. The answer plays the result timeline, whose
 * button leads back to the guild's home screen.
 */
#include "Classes/Guild/TeamInputLayer.h"

#include "Classes/API/TeamUpdate.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamScreenFrame.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/NGWordValidator.h"
#include "Classes/Player.h"
#include "Classes/QVTextView.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kResultIn = "ResultIn";
constexpr const char* kIntro = "Intro";
constexpr const char* kOutroWithResultOut = "OutroWithResultOut";
// The typing limit for an input type that has no row in the table below.
constexpr int kUnknownTypeMaxLength = 14;

struct TypeTexts {
    // Handed to validateText when editing ends, while maxLength limits the text view during
    // typing. For a name these are 8 and 14, and the limit text shown to the player names the 8.
    int cutLength;
    int maxLength;
    const char* header;
    const char* prompt;
    const char* limit;
    const char* result;
};

// By input type: the name, the introduction.
constexpr TypeTexts kTypeTexts[] = {
    {8, 14, "ギルド名編集", "変更するギルド名を設定してください", "8文字以内で入力してください", "ギルド名を変更しました"},
    {40, 57, "ギルドコメント編集", "ギルドコメントを設定してください", "40文字以内で入力してください",
     "ギルドコメントを変更しました"},
};

// The input type is itself the row number, so the order of the rows matters. With two rows, 0 and
// 1 are found, while -1 and 2 give null, which callers must handle.
const TypeTexts* textsOf(int inputType) {
    if (inputType < 0 || inputType >= static_cast<int>(std::size(kTypeTexts))) return nullptr;
    return &kTypeTexts[inputType];
}

// Borrowed from the player, who keeps ownership. It is looked up at each use and not stored.
Team* playersTeam() { return DataManager::sharedDataManager()->getPlayer()->team.get(); }

void setText(engine::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

}  // namespace

TeamInputLayer* TeamInputLayer::create() { return engine::create<TeamInputLayer>(); }

// The request is made with the screen and kept until the destructor, so the other methods use it
// without a null check.
TeamInputLayer::TeamInputLayer() : request_(new HomeApi::TeamUpdate(this)) {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("textBackground", textBackground_)
        .add("editText", editText_)
        .add("editLabel", editLabel_)
        .add("editTitleLabel", editTitleLabel_)
        .add("resultLabel", resultLabel_);
}

TeamInputLayer::~TeamInputLayer() {
    // Delegates are cleared before anything is released or removed, so neither the request nor the
    // text view can call back into a screen that is being destroyed.
    request_->setDelegate(nullptr);
    request_->release();
    // Null when the screen is destroyed before onNodeLoaded has run.
    if (textView_ != nullptr) {
        textView_->setDelegate(nullptr);
        textView_->removeTextView();
        textView_->release();
    }
}

std::string TeamInputLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool TeamInputLayer::onAssignCustomProperty(engine::Ref* target, const std::string& name,
                                            const engine::LayoutValue& value) {
    // Anything but a numeric input type meant for this screen is turned down and leaves inputType_
    // as it was.
    if (target != this || name != kInputTypeProperty || !value.isNumber()) return false;
    // The cast drops a fraction, so 1.5 would become 1. A number without a row is accepted here
    // and dealt with by textsOf.
    inputType_ = static_cast<int>(value.asNumber());
    return true;
}

bool TeamInputLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> TeamInputLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (TeamInputLayer::*)(engine::Ref*, engine::Control::EventType);
    // The name is turned into a method pointer first, so that one lambda can serve all three
    // buttons. A name without a match leaves it null and gives an empty function.
    Handler handler = nullptr;
    if (name == "onOkPushed") handler = &TeamInputLayer::onOkPushed;
    if (name == "onCancelPushed") handler = &TeamInputLayer::onCancelPushed;
    // The string has "Ok" where the method has "OK"; the comparison is exact, so a layout must use
    // the string's spelling.
    if (name == "onResultOkPushed") handler = &TeamInputLayer::onResultOKPushed;
    if (handler == nullptr) return {};
    return [this, handler](engine::Ref* sender, engine::Control::EventType event) { (this->*handler)(sender, event); };
}

void TeamInputLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    TeamScreenFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(TeamInputLayer::onBackPushed), false);
    // Stays empty when the layout has no text background.
    engine::Rect frame;
    if (textBackground_ != nullptr && textBackground_->getParent() != nullptr) {
        // A node's position is in its parent's coordinates, so the parent converts it to world
        // space.
        const engine::Vec2 origin = textBackground_->getParent()->convertToWorldSpace(textBackground_->getPosition());
        const engine::Size size = textBackground_->getContentSize();
        // Only the background's own scale is applied: a width of 400 at scale 1.5 gives 600.
        // Scales further up the tree do not count.
        frame = engine::Rect(origin.x, origin.y + kTextInputRaise, size.width * textBackground_->getScaleX(),
                             size.height * textBackground_->getScaleY());
    }
    // Made even for an empty frame, since onEnter and onExit use it without a check. The
    // destructor gives this reference back.
    textView_ = new QVTextView();
    textView_->initWithRect(frame);
}

// --- Entry and exit ---------------------------------------------------------------------------

void TeamInputLayer::onEnter() {
    QVLayer::onEnter();
    // Needed for completedAnimationSequenceNamed to hear when the intro ends.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(this);
    showTypeTexts();
    textView_->setText("");
    // onExit takes the delegate off, so it is set on entry and not where the view is made.
    textView_->setDelegate(this);
    listenToTextTouches();
}

void TeamInputLayer::showTypeTexts() {
    const TypeTexts* texts = textsOf(inputType_);
    // An unknown type keeps the current cutLength_, while the texts become empty and typing is
    // limited to 14.
    cutLength_ = texts != nullptr ? texts->cutLength : cutLength_;
    textView_->setMaxLength(texts != nullptr ? texts->maxLength : kUnknownTypeMaxLength);
    if (titleHeader != nullptr) titleHeader->setTitle(texts != nullptr ? texts->header : "");
    setText(editTitleLabel_, texts != nullptr ? texts->prompt : "");
    setText(editLabel_, texts != nullptr ? texts->limit : "");
    // Written for success in advance; requestCompleted replaces it only when the server refuses.
    setText(resultLabel_, texts != nullptr ? texts->result : "");
    const Team* team = playersTeam();
    // The label starts with the guild's current text, so OK without any editing sends that text
    // again.
    if (inputType_ == Name) setText(editText_, team->name);
    if (inputType_ == Introduction) setText(editText_, team->getIntroduction());
}

void TeamInputLayer::listenToTextTouches() {
    if (textBackground_ == nullptr) return;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // A touch outside the background is not claimed and goes on to other nodes.
        return kiv::isTouchInside(textBackground_, touch);
    };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event*) {
        // The finger must also lift inside, so sliding off the background cancels. The request
        // flag is tested here because a request may have started since the touch began.
        if (isRequestNow_ || !kiv::isTouchInside(textBackground_, touch)) return;
        textView_->showTextView(editText_ != nullptr ? editText_->getString() : "");
    };
    // Tied to textBackground_ and not to the screen, so onExit has to remove it by that same node.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  textBackground_);
}

void TeamInputLayer::onExit() {
    // A late answer reaches nobody, nor a late text.
    request_->setDelegate(nullptr);
    textView_->setDelegate(nullptr);
    textView_->removeTextView();
    if (textBackground_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(textBackground_);
    }
    QVLayer::onExit();
}

// --- The text ---------------------------------------------------------------------------------

void TeamInputLayer::onDidBeginEditing(QVTextView* view) {
    if (editText_ == nullptr) return;
    // Hidden so that the label's text does not show together with the view's copy; onDidEndEditing
    // brings it back.
    editText_->setVisible(false);
    view->setText(editText_->getString());
}

void TeamInputLayer::onDidEndEditing(QVTextView* view) {
    // The text is read before the view is cleared. cutLength_ is 8 for a name and 40 for an
    // introduction.
    const std::string text = kiv::validateText(view->getText(), cutLength_);
    view->setText("");
    if (editText_ != nullptr) {
        editText_->setString(text);
        editText_->setVisible(true);
    }
    view->hideTextView();
}

// --- Sending ----------------------------------------------------------------------------------

void TeamInputLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    // The flag keeps a second push from sending the text twice.
    if (isRequestNow_ || editText_ == nullptr) return;
    const std::string text = editText_->getString();
    // An empty text is ignored without a sound or a message.
    if (text.empty()) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Checked before any state changes, so after the message the player can edit the text and push
    // OK again.
    if (!NGWordValidator::isValidWord(text)) {
        addPopupLayerAsChild("", TeamScreenFrame::kForbiddenWordMessage, kPopupTagDefault);
        return;
    }
    const Team* team = playersTeam();
    // The request carries both texts, so the one that was not edited goes out with its current
    // value. The new text replaces the introduction for that type and the name for every other
    // type.
    std::string name = team->name;
    std::string introduction = team->getIntroduction();
    (inputType_ == Introduction ? introduction : name) = text;
    request_->sendPostTeamUpdate(DataManager::sharedDataManager()->getPlayer()->getPlayerId(), team->getTeamId(), name,
                                 introduction);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    isRequestNow_ = true;
    if (indicator_ == nullptr) indicator_ = kiv::createNodeFromCCB(LayoutNames::ActivityIndicator);
    // One constant serves as both z-order and tag. The parent check keeps the indicator from being
    // added twice.
    if (indicator_ != nullptr && indicator_->getParent() == nullptr) addChild(indicator_, kIndicatorTag, kIndicatorTag);
}

void TeamInputLayer::removeIndicator() {
    if (indicator_ != nullptr) indicator_->removeFromParent();
    indicator_ = nullptr;
}

// Undoes what onOkPushed set up. Both outcomes call it first, so the screen is usable again before
// the result or the error shows.
void TeamInputLayer::endRequest() {
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    isRequestNow_ = false;
    removeIndicator();
}

void TeamInputLayer::requestCompleted(HomeApiAccessor*, int status) {
    endRequest();
    // The result timeline plays either way; only the text tells a refusal from a success.
    if (status != 1) setText(resultLabel_, kRefusedText);
    TeamScreenFrame::playTimeline(this, kResultIn);
}

// No result timeline plays here, and the edited text stays in its label, so OK can be pushed
// again.
void TeamInputLayer::requestFailed(HomeApiAccessor* accessor, int) {
    endRequest();
    addConnectionErrorPopupAsChild(nullptr, accessor);
}

// --- Leaving ----------------------------------------------------------------------------------

void TeamInputLayer::onResultOKPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Names its own timeline because the result is still on the screen and has to leave along with
    // the rest.
    outroWithCallback(this, callfunc_selector(TeamInputLayer::backToTeamHome), kOutroWithResultOut);
}

void TeamInputLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    if (isRequestNow_) return;
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(TeamInputLayer::backToTeamHome));
}

// Refused during a request, as Cancel is, but plays no sound itself.
void TeamInputLayer::onBackPushed() {
    if (isRequestNow_) return;
    outroWithCallback(this, callfunc_selector(TeamInputLayer::backToTeamHome));
}

void TeamInputLayer::completedAnimationSequenceNamed(const std::string& name) {
    // For "OutroWithResultOut" the base is called twice, first with that name and then with the
    // standard outro's, and the second call leads on to backToTeamHome.
    QVLayer::completedAnimationSequenceNamed(name);
    if (name == kIntro) TeamScreenFrame::releaseTimelines(this);
    // It ends as the outro does: input back on, then the stored step.
    if (name == kOutroWithResultOut) QVLayer::completedAnimationSequenceNamed(kOutroTimeline);
}

// The stored step of all three ways out: result confirmed, cancel and back. A text that was not
// sent is lost here.
void TeamInputLayer::backToTeamHome() { kiv::transitionTo(LayoutNames::TeamHomeLayer); }
