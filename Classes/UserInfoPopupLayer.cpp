/*
 * Fetches one player's summary and shows it as a popup that swallows the touches reaching it. The
 * opener calls findUser after adding the popup; the answer comes back through requestCompleted,
 * which fills the labels and deck cells before "Intro" plays, or through requestFailed, which
 * leads to an error popup. Closing detaches the request, plays "Outro" and ends in removePopup,
 * while the error popup's button goes there directly.
 */
#include "Classes/UserInfoPopupLayer.h"

#include "Classes/API/UserSummary.h"
#include "Classes/Kiv.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kIntroTimeline = "Intro";
// The leader and five members, six slots in all.
constexpr int kSlotCount = UserInfoPopupLayer::kMemberCount + 1;

// Switches the director's whole event dispatcher, not just this popup's listener, so each
// switch-off needs a matching switch-on.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

// Takes the node as the member when it is of the member's kind. Every name the popup binds is
// taken; a node of another kind leaves the member null with an assertion line.
template <class T>
bool bindMember(T*& member, engine::Node* node, const std::string& memberName) {
    member = dynamic_cast<T*>(node);
    kiv::checkLayoutMember(member, memberName.c_str(), __PRETTY_FUNCTION__, __LINE__);
    return true;
}

}  // namespace

UserInfoPopupLayer* UserInfoPopupLayer::create() { return engine::create<UserInfoPopupLayer>(); }

// The request is created here and released in the destructor, so the other methods use it without
// a null check.
UserInfoPopupLayer::UserInfoPopupLayer() : summaryRequest_(new HomeApi::UserSummary(this)) {}

UserInfoPopupLayer::~UserInfoPopupLayer() {
    // An answer still on its way reaches nobody.
    summaryRequest_->setDelegate(nullptr);
    summaryRequest_->release();
}

// --- Layout binding -----------------------------------------------------------------------------

bool UserInfoPopupLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                   engine::Node* node) {
    if (target != this) return false;
    if (memberName == "popup") return bindMember(popup_, node, memberName);
    // The deck cells get the name first; a panel name is tried only when they decline it.
    return deck_.assign(memberName, node) || assignPanelNode(memberName, node);
}

bool UserInfoPopupLayer::assignPanelNode(const std::string& memberName, engine::Node* node) {
    if (memberName == "LvLabel") return bindMember(lvLabel_, node, memberName);
    if (memberName == "nameLabel") return bindMember(nameLabel_, node, memberName);
    if (memberName == "costLabel") return bindMember(costLabel_, node, memberName);
    if (memberName == "attackLabel") return bindMember(attackLabel_, node, memberName);
    if (memberName == "hpLabel") return bindMember(hpLabel_, node, memberName);
    if (memberName == "closeButton") return bindMember(closeButton_, node, memberName);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> UserInfoPopupLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // An empty function tells the caller that this popup has no handler for the name.
    if (target != this || name != "onClosePushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
}

void UserInfoPopupLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}

// --- Entry, exit and closing --------------------------------------------------------------------

void UserInfoPopupLayer::onEnter() {
    QVLayer::onEnter();
    // Each entry makes a new listener, and onExit removes it, so entering again does not leave two
    // listeners answering one touch.
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void UserInfoPopupLayer::onExit() {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
    QVLayer::onExit();
}

void UserInfoPopupLayer::registerBackKeyListener() {
    // The back key closes like the button does, but with the other sound.
    pushBackKeyListener([this] { closeWithOutro(SoundNames::SE_NO); });
}

bool UserInfoPopupLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // A touch on the panel is claimed without closing. If the layout gave no panel, every touch
    // closes the popup.
    if (popup_ != nullptr && kiv::isTouchInside(popup_, touch)) return true;
    closeWithOutro(SoundNames::SE_YES);
    // Claiming the outside touch as well keeps the tap that closes the popup from also reaching
    // the screen below.
    return true;
}

void UserInfoPopupLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    closeWithOutro(SoundNames::SE_YES);
}

void UserInfoPopupLayer::closeWithOutro(const char* sound) {
    kiv::playSoundEffect(sound, false);
    // Once closing, an answer that arrives during "Outro" must not bring the profile back.
    summaryRequest_->setDelegate(nullptr);
    outroWithCallback(this, callfunc_selector(UserInfoPopupLayer::removePopup));
}

void UserInfoPopupLayer::removePopup() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // The caller may be this popup's own timeline or a popup above it: stay alive to the frame's end.
    retain();
    removeFromParentAndCleanup(true);
    autorelease();
}

// --- Fetching and showing -----------------------------------------------------------------------

void UserInfoPopupLayer::findUser(int userId) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, userId);
    // The indicator stays up until requestCompleted or requestFailed takes it down.
    addActivityIndicator(true, true);
    summaryRequest_->sendRequestUserSummary({userId});
}

void UserInfoPopupLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    const std::vector<Player*>& users = summaryRequest_->getUsers();
    // A request can succeed and still find nobody; that ends in the same error popup as a failed
    // one.
    if (users.empty()) {
        showErrorPopup();
        return;
    }
    // The labels and cells are filled before the timeline starts, so "Intro" already shows the
    // player's data.
    setInfo(users.front());
    showPopup();
}

void UserInfoPopupLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    showErrorPopup();
}

void UserInfoPopupLayer::showErrorPopup() { addPopupLayerAsChild(this, "", kErrorMessage, kPopupTagDefault); }

// Any button of the error popup removes this popup too, without "Outro", whichever index was
// pushed.
void UserInfoPopupLayer::onPopupButtonPushed(PopupLayer*, int) { removePopup(); }

void UserInfoPopupLayer::setInfo(Player* player) {
    // A null player leaves the labels and units as they were.
    if (player == nullptr) return;
    if (nameLabel_ != nullptr) nameLabel_->setString(player->getName());
    if (lvLabel_ != nullptr) lvLabel_->setString(std::to_string(player->getLv()));
    std::vector<kiv::Kiv*> units;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        units.push_back(player->getKivAtIndexFromDeck(slot, player->getCurrentDeckIndex()));
    }
    setKivs(units);
}

void UserInfoPopupLayer::setKivs(std::vector<kiv::Kiv*> units) {
    // Brings the list to exactly six entries: four units gain two empty slots, and of eight the
    // last two are dropped. The parameter is a copy, so the caller's list keeps its size.
    units.resize(kSlotCount, nullptr);
    const DeckCells::Totals totals = deck_.setKivs(units, Building::Table());
    if (costLabel_ != nullptr) costLabel_->setString(std::to_string(totals.cost));
    if (attackLabel_ != nullptr) attackLabel_->setString(std::to_string(totals.power));
    if (hpLabel_ != nullptr) hpLabel_->setString(std::to_string(totals.hitPoints));
    // Keeps the padded list, so empty slots stay in it as null and an index still equals its slot.
    shownKivs_ = units;
}

void UserInfoPopupLayer::showPopup() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Input goes off before the timeline starts and returns in completedAnimationSequenceNamed, so
    // no tap can close the popup halfway through "Intro".
    setInputEnabled(false);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    // The delegate must be set before the run, since the end of "Intro" is what turns input back
    // on.
    if (manager != nullptr) manager->setDelegate(this);
    // Without the timeline input must not stay off.
    if (manager == nullptr || !manager->runAnimationsForSequenceNamed(kIntroTimeline)) {
        completedAnimationSequenceNamed(kIntroTimeline);
    }
}

void UserInfoPopupLayer::completedAnimationSequenceNamed(const std::string& name) {
    // Runs for any timeline name, and before the base class handles the end, so input is already
    // on when the base class acts on it.
    setInputEnabled(true);
    QVLayer::completedAnimationSequenceNamed(name);
}
