/*
 * Entering the screen sends a fetch, and its answer fills the switches and times, reveals the
 * content and plays the intro. Edits stay in the controls and in nightStart_ and nightEnd_ until
 * the player leaves. Leaving stores the wanted move, plays the outro and compares the edits with
 * the fetched and saved values: without a difference the move runs at once, otherwise the settings
 * are sent and the move waits for the answer. Both requests report to the same callbacks, which
 * tell them apart by pointer. A failure drops to a popup whose button chooses another destination.
 */
#include "Classes/Other/OptionLayer.h"

#include "Classes/API/SettingNotification.h"
#include "Classes/API/SettingNotificationApply.h"
#include "Classes/AppPlatform.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivSwitchControl.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/OptionContentLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/QVPickerView.h"
#include "Classes/SaveDataManager.h"
#include "Classes/ScrollSlider.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/MessageBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kPageTitle = "オプション";
constexpr const char* kSignedOutMessage = "GooglePlayからログアウトしました";
constexpr int kNoon = 12;

// A missing switch counts as off, both when looking for changes and when sending.
bool isOn(const KivSwitchControl* control) { return control != nullptr && control->isOn(); }

void setOn(KivSwitchControl* control, bool on) {
    if (control != nullptr) control->setOn(on);
}

// The other fields are ignored because a time from the picker has them at zero, while a saved one
// may not.
bool sameHourAndMinute(const std::tm& a, const std::tm& b) { return a.tm_hour == b.tm_hour && a.tm_min == b.tm_min; }

// Accepts 0:00 to 23:59; 24:00 is refused.
bool isTimeOfDay(int hour, int minute) { return hour >= 0 && hour < 24 && minute >= 0 && minute < 60; }

void showTime(engine::Label* label, const std::tm& time) {
    if (label != nullptr) label->setString(HomeApi::SettingNotificationApply::textFromTime(time));
}

}  // namespace

OptionLayer* OptionLayer::create() { return engine::create<OptionLayer>(); }

OptionLayer::OptionLayer() {
    // Both times stand at 12:00 until loadData replaces them with the saved ones.
    nightStart_.tm_hour = kNoon;
    nightEnd_.tm_hour = kNoon;
    // titleHeader is an inherited member, bound here along with the layer's own.
    members_.add("mainMenu", mainMenu_).add("titleHeader", titleHeader).add("scrollView", scrollView_);
}

OptionLayer::~OptionLayer() {
    hidePickerView();
    // release gives up only this layer's reference. Clearing the delegate first keeps a request
    // that is still held elsewhere from calling a destroyed layer. The casts give both pointers
    // one type for the list.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(notification_), static_cast<HomeApiAccessor*>(apply_)}) {
        if (request == nullptr) continue;
        request->setDelegate(nullptr);
        request->release();
    }
}

std::string OptionLayer::getPageTitle() { return kPageTitle; }

bool OptionLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void OptionLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(OptionLayer::onBackPushed));
    setUpScrollView();
}

void OptionLayer::setUpScrollView() {
    if (scrollView_ == nullptr) return;
    if (ScrollSlider* slider = ScrollSlider::create(scrollView_, kSliderWidth)) {
        // The slider sits at a fixed distance from the right edge: in a view 640 wide its x is
        // 629.
        slider->setPosition(engine::Vec2(scrollView_->getViewSize().width - kSliderRightInset, 0));
        scrollView_->addChild(slider);
    }
    // A container of another type leaves content_ null, and the methods that use it then skip
    // their work.
    content_ = dynamic_cast<OptionContentLayer*>(scrollView_->getContainer());
}

void OptionLayer::onEnter() {
    QVLayer::onEnter();
    if (content_ != nullptr) content_->setDelegate(this);
    if (scrollView_ != nullptr && content_ != nullptr) {
        // Lines up the top of the content with the top of the view: a view 700 high with content
        // 1000 high gives an offset of -300, so the content spans -300 to 700.
        const float top = scrollView_->getViewSize().height - content_->getContentSize().height;
        scrollView_->setContentOffset(engine::Vec2(0, top));
    }
    requestNotification();
}

void OptionLayer::onExit() {
    // The requests are kept for reuse and only stop reporting here; sending one again sets its
    // delegate anew.
    for (HomeApiAccessor* request : {static_cast<HomeApiAccessor*>(notification_), static_cast<HomeApiAccessor*>(apply_)}) {
        if (request != nullptr) request->setDelegate(nullptr);
    }
    QVLayer::onExit();
}

void OptionLayer::requestNotification() {
    // Once a request has failed, entering again does not fetch; only requestNotificationApply
    // clears the flag.
    if (connectionError_) return;
    addActivityIndicator(true, false);
    if (notification_ == nullptr) notification_ = new HomeApi::SettingNotification(this);
    // Needed even for an existing request, because onExit clears the delegate.
    notification_->setDelegate(this);
    notification_->sendRequest(nullptr, true, true);
}

// Five switches take the server's values; the system and night-mode switches and both times come
// from the local save data. checkIfDataHasChanged must compare against these same sources, so a
// setting added here belongs there too.
void OptionLayer::loadData() {
    if (content_ == nullptr || notification_ == nullptr) return;
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    setOn(content_->getDungeonSwitch1(), notification_->isBattleSendEnabled());
    setOn(content_->getDungeonSwitch2(), notification_->isBattleReceiveEnabled());
    setOn(content_->getChatSwitch(), notification_->isChatNotificationEnabled());
    setOn(content_->getActivitySwitch(), notification_->isActivityNotificationEnabled());
    setOn(content_->getPartySwitch(), notification_->isPartyNotificationEnabled());
    setOn(content_->getSystemSwitch(), settings->isSystemNotifEnabled());
    setOn(content_->getNightmodeSwitch(), settings->isNightmodeEnabled());
    setNightmodeStartTime(settings->getNightmodeStartTime());
    setNightmodeEndTime(settings->getNightmodeEndTime());
    content_->tintNightModeArea(settings->isNightmodeEnabled());
}

void OptionLayer::setNightmodeStartTime(const std::tm& time) {
    // This copy is what is compared and sent later; the label only displays it.
    nightStart_ = time;
    if (content_ != nullptr) showTime(content_->getStartTimeLabel(), time);
}

void OptionLayer::setNightmodeEndTime(const std::tm& time) {
    nightEnd_ = time;
    if (content_ != nullptr) showTime(content_->getEndTimeLabel(), time);
}

// Compares the controls with the values loadData took them from. The volumes, the layout switch
// and the sign-in are absent because they take effect when used. For example, a chat switch turned
// on while the fetched value is false ends the loop with true, and a start moved from 22:00 to
// 22:30 is caught by the last test.
bool OptionLayer::checkIfDataHasChanged() {
    if (content_ == nullptr || notification_ == nullptr) return false;
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    const std::pair<const KivSwitchControl*, bool> kept[] = {
        {content_->getDungeonSwitch1(), notification_->isBattleSendEnabled()},
        {content_->getDungeonSwitch2(), notification_->isBattleReceiveEnabled()},
        {content_->getChatSwitch(), notification_->isChatNotificationEnabled()},
        {content_->getActivitySwitch(), notification_->isActivityNotificationEnabled()},
        {content_->getPartySwitch(), notification_->isPartyNotificationEnabled()},
        {content_->getSystemSwitch(), settings->isSystemNotifEnabled()},
        {content_->getNightmodeSwitch(), settings->isNightmodeEnabled()},
    };
    for (const auto& [control, value] : kept) {
        if (isOn(control) != value) return true;
    }
    return !sameHourAndMinute(nightStart_, settings->getNightmodeStartTime()) ||
           !sameHourAndMinute(nightEnd_, settings->getNightmodeEndTime());
}

// Needs a non-null content_. afterOutro ensures it, since checkIfDataHasChanged returns false
// without one. The full set of values is sent, not just the changed ones.
void OptionLayer::requestNotificationApply() {
    connectionError_ = false;
    addActivityIndicator(true, false);
    if (apply_ == nullptr) apply_ = new HomeApi::SettingNotificationApply(this);
    apply_->setDelegate(this);
    apply_->send(isOn(content_->getDungeonSwitch1()), isOn(content_->getDungeonSwitch2()),
                 isOn(content_->getSystemSwitch()), isOn(content_->getNightmodeSwitch()),
                 isOn(content_->getChatSwitch()), isOn(content_->getActivitySwitch()),
                 isOn(content_->getPartySwitch()), nightStart_, nightEnd_);
}

void OptionLayer::requestCompleted(HomeApiAccessor* accessor, int) {
    // The null test matters because a null accessor would equal a request that has not been
    // created yet.
    if (accessor == notification_ && notification_ != nullptr) {
        removeActivityIndicator(true);
        // The values go in before showNodes attaches the switches' delegate, so on the first load
        // they make no switch sound and do not pass for turns by the player.
        loadData();
        if (content_ != nullptr) content_->showNodes();
        playIntro();
    } else if (accessor == apply_ && apply_ != nullptr) {
        removeActivityIndicator(true);
        // The written settings have been answered, so the move held since outroWithCallback can go
        // ahead.
        runKeptMove();
    }
}

// The kept move is not run; the popup's button decides where to go. Accessors other than the two
// owned requests are ignored.
void OptionLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    if (accessor == nullptr || (accessor != notification_ && accessor != apply_)) return;
    removeActivityIndicator(true);
    connectionError_ = true;
    lastFailureCode_ = code;
    addConnectionErrorPopupAsChild(this, accessor);
}

void OptionLayer::onPopupButtonPushed(PopupLayer*, int) {
    // The code stays at -1 unless a failure brought another one. With -1 the options open afresh;
    // with any other code, say 500, the game returns to the title.
    kiv::transitionTo(lastFailureCode_ == kNoFailure ? LayoutNames::OptionLayer : LayoutNames::OpeningTitleLayer);
}

void OptionLayer::playIntro() {
    // The layout's animation manager is looked up in the user object; without it, or without an
    // intro timeline, the screen simply appears unanimated.
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager != nullptr && manager->hasSequence(kIntroTimeline)) manager->runAnimationsForSequenceNamed(kIntroTimeline);
}

void OptionLayer::onButtonPressed(NotificationButtonTypes type) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    showPickerView(type == OptionContentLayerDelegate::StartTime ? kStartTimePicker : kEndTimePicker);
}

void OptionLayer::showPickerView(kPickerType type) {
    // The header and menu stay locked while the picker is up; onPickerSelected unlocks them.
    setTouchEnabled(false);
    // Releases an earlier picker, so the pointer can be overwritten without losing its reference.
    hidePickerView();
    pickerView_ = new QVPickerView();
    pickerView_->setDelegate(this);
    // The tag is how onPickerSelected learns which of the two times was chosen.
    pickerView_->setTag(type);
    // The picker opens at the time now on display, including one picked earlier and not yet sent.
    const std::tm& shown = type == kStartTimePicker ? nightStart_ : nightEnd_;
    pickerView_->showPickerView(shown.tm_hour, shown.tm_min);
}

// Does nothing without a picker, so the destructor, a new picker and the outro can all call it
// unconditionally. It does not unlock the header and menu.
void OptionLayer::hidePickerView() {
    if (pickerView_ == nullptr) return;
    pickerView_->hidePickerView();
    pickerView_->setDelegate(nullptr);
    pickerView_->release();
    pickerView_ = nullptr;
}

void OptionLayer::onPickerSelected(QVPickerView* view, int hour, int minute) {
    // Comes before the range check, so an out-of-range result, which changes neither time, still
    // unlocks the screen.
    setTouchEnabled(true);
    if (!isTimeOfDay(hour, minute)) return;
    std::tm chosen{};
    chosen.tm_hour = hour;
    chosen.tm_min = minute;
    if (view->getTag() == kStartTimePicker) {
        setNightmodeStartTime(chosen);
    } else if (view->getTag() == kEndTimePicker) {
        setNightmodeEndTime(chosen);
    }
}

void OptionLayer::setTouchEnabled(bool enabled) {
    QVLayer::setTouchEnabled(enabled);
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
}

// Only these two switches act at once; the other ones are read when the player leaves.
void OptionLayer::notificationSwitchChanged(KivSwitchControl* control) {
    if (content_ == nullptr) return;
    if (control == content_->getNightmodeSwitch()) content_->tintNightModeArea(control->isOn());
    if (control == content_->getGooglePlayLoginSwitch()) googlePlayToggleLogin(control->isOn());
}

void OptionLayer::googlePlayToggleLogin(bool on) {
    if (on) {
        // The outcome reaches the content layer as a listener. On failure it turns the switch off
        // with the delegate detached, so the sign-out below and its message are not triggered.
        AppPlatform::signInToGooglePlay();
        return;
    }
    AppPlatform::signOutOfGooglePlay();
    engine::showMessageBox(kSignedOutMessage, "");
}

void OptionLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(OptionLayer::transitionToOtherMenuLayer));
}

void OptionLayer::transitionToOtherMenuLayer() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }

void OptionLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // The picker goes first, so it is not left standing over the outro.
    hidePickerView();
    // The move is only remembered here; afterOutro or the answer to the written settings runs it.
    keptTarget_ = target;
    keptSelector_ = selector;
    animationWithCallback([this] { afterOutro(); }, kOutroTimeline);
}

void OptionLayer::afterOutro() {
    if (!checkIfDataHasChanged()) {
        runKeptMove();
        return;
    }
    requestNotificationApply();
    // Must follow the comparison: saved any earlier, the new value would equal the switch and hide
    // the change. The local save does not wait for the server's answer.
    if (content_ != nullptr) kiv::SaveDataManager::getInstance()->setSystemNotifEnabled(isOn(content_->getSystemSwitch()));
}

void OptionLayer::runKeptMove() {
    engine::Ref* target = keptTarget_;
    const engine::SEL_CallFunc selector = keptSelector_;
    // Cleared before the call, so the selector may store a new move without it being wiped, and a
    // repeated call finds nothing to run.
    keptTarget_ = nullptr;
    keptSelector_ = nullptr;
    if (target != nullptr && selector != nullptr) (target->*selector)();
}
