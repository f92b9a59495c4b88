/*
 * Sends a gift to a guild mate in two server steps: fetching the members, then sending the thanks.
 * Entering the page shows the members already held and asks the server only when they are old or
 * absent; OK stays off until there are at least two members. A touch sets selectedGift_ and the
 * strip's centre sets centreSlot_, and the message and the request both read these two. Both
 * requests report to requestCompleted, which tells them apart by pointer. The layer owns the
 * requests and detaches itself from them on exit and on destruction.
 */
#include "Classes/Other/GratitudeLayer.h"

#include <cstdint>

#include "Classes/API/TeamMembers.h"
#include "Classes/API/Thanks.h"
#include "Classes/ControlHandlerTable.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/Team.h"
#include "Classes/Guild/TeamMemberCellNode.h"
#include "Classes/Guild/TeamMembersTableView.h"
#include "Classes/KivImages.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/Player.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/LayerColor.h"
#include "engine/core/Touch.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPopupTimeline = "Popup";
constexpr const char* kNoReceiverText = "感謝を送る対象者がいません。";
constexpr const char* kSentText = "感謝のプレゼントを贈りました！";
constexpr const char* kErrorTitle = "エラー";
// Status values of the thanks answer; 1 also marks success for the member request. A value not
// named here gets the general error text.
constexpr int kSent = 1;
constexpr int kSenderTooLow = -3;
constexpr int kSenderLimit = -4;
constexpr int kReceiverLimit = -5;
// Gift spacing and row offset are multiples of the icon's size, so the arrangement scales with the
// icons.
constexpr float kGiftSpacing = 1.25f;
constexpr float kGiftRowLift = 0.26f;
constexpr std::uint8_t kSelectedOpacity = 255;
constexpr std::uint8_t kOtherOpacity = 128;

Player* signedInPlayer() { return DataManager::sharedDataManager()->getPlayer(); }

// Accepts null, so callers need not check for a button the layout lacks.
void setEnabled(engine::ControlButton* button, bool enabled) {
    if (button != nullptr) button->setEnabled(enabled);
}

}  // namespace

GratitudeLayer* GratitudeLayer::create() { return engine::create<GratitudeLayer>(); }

GratitudeLayer::GratitudeLayer() {
    members_.add("titleHeader", titleHeader)
        .add("mainMenu", mainMenu_)
        .add("giftSelectLayer", giftSelectLayer_)
        .add("scrollView", scrollView_)
        .add("giftShade", giftShade_)
        .add("shade", shade_)
        .add("bgShade", bgShade_)
        .add("confirmationPopup", confirmationPopup_)
        .add("confirmationMessage", confirmationMessage_)
        .add("okButton", okButton_)
        .add("cancelButton", cancelButton_)
        .add("confirmButton", confirmButton_);
    for (std::size_t gift = 0; gift < giftIcons_.size(); ++gift) {
        engine::SpriteFrame* frame = kiv::getSquareIconSpriteFrame(GIFT_KIV_IDS[gift]);
        // Without a frame an empty sprite keeps the gift's place, so array indexes still match
        // GIFT_KIV_IDS.
        engine::Sprite* icon = frame != nullptr ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
        if (icon == nullptr) continue;
        icon->setName("giftIcon");
        // Sprites are created autoreleased; the extra reference keeps them alive until they join
        // the layout and through removeAllChildren.
        icon->retain();
        giftIcons_[gift] = icon;
    }
}

GratitudeLayer::~GratitudeLayer() {
    for (engine::Sprite* icon : giftIcons_) {
        if (icon != nullptr) icon->release();
    }
    for (HomeApiAccessor* request :
         {static_cast<HomeApiAccessor*>(membersRequest_), static_cast<HomeApiAccessor*>(thanksRequest_)}) {
        if (request == nullptr) continue;
        // Release drops only this layer's reference. If something else still holds the request, a
        // late answer must not reach a destroyed layer.
        request->setDelegate(nullptr);
        request->release();
    }
}

std::string GratitudeLayer::getPageTitle() { return TITLE; }

bool GratitudeLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                               engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GratitudeLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    static const kiv::ControlHandlerEntry<GratitudeLayer> handlers[] = {
        {"onOkPushed", &GratitudeLayer::onOkPushed},
        {"onCancelPushed", &GratitudeLayer::onCancelPushed},
        {"onConfirmPushed", &GratitudeLayer::onConfirmPushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void GratitudeLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // Off until closeIfValidateFail has found someone who can receive a gift.
    setEnabled(okButton_, false);
    selectedGift_ = 0;
    addGiftsToFrame();
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(GratitudeLayer::onBackPushed));
    if (confirmationPopup_ != nullptr) confirmationPopup_->setVisible(false);
    if (scrollView_ != nullptr) {
        scrollView_->setVisible(false);
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
        scrollView_->setDirection(engine::ScrollView::Direction::HORIZONTAL);
    }
}

// --- Gifts ------------------------------------------------------------------------------------

void GratitudeLayer::addGiftsToFrame() {
    if (giftSelectLayer_ == nullptr || giftIcons_[0] == nullptr) return;
    // The icons must lose their parent before being added again, since a node can have only one.
    giftSelectLayer_->removeAllChildren();
    const engine::Size icon = giftIcons_[0]->getContentSize();
    const float w = kGiftSpacing * icon.width;
    const float h = kGiftRowLift * icon.height;
    const engine::Size frame = giftSelectLayer_->getContentSize();
    const float cx = frame.width / 2;
    const float cy = frame.height / 2;
    const engine::Vec2 places[] = {{cx - w / 2, cy + h}, {cx + w / 2, cy + h}, {cx - w, cy - h}, {cx, cy - h}, {cx + w, cy - h}};
    const float scaleX = giftSelectLayer_->getScaleX();
    for (std::size_t gift = 0; gift < giftIcons_.size(); ++gift) {
        engine::Sprite* sprite = giftIcons_[gift];
        if (sprite == nullptr) continue;
        sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sprite->setPosition(places[gift]);
        // Cancels the frame's horizontal scale; a frame scaled by 0.5 gets icons scaled by 2. Zero
        // is left out to avoid the division.
        if (scaleX != 0) sprite->setScale(1 / scaleX);
        giftSelectLayer_->addChild(sprite);
    }
    updateSelectedGift();
}

void GratitudeLayer::updateSelectedGift() {
    for (std::size_t gift = 0; gift < giftIcons_.size(); ++gift) {
        if (giftIcons_[gift] == nullptr) continue;
        giftIcons_[gift]->setOpacity(static_cast<int>(gift) == selectedGift_ ? kSelectedOpacity : kOtherOpacity);
    }
}

void GratitudeLayer::listenToGiftTouches() {
    // Entering the page again must not add a second listener, which would handle each touch twice.
    if (giftListener_ != nullptr) return;
    giftListener_ = engine::EventListenerTouchOneByOne::create();
    giftListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onGiftTouchBegan(touch); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(giftListener_, this);
}

bool GratitudeLayer::onGiftTouchBegan(engine::Touch* touch) {
    if (giftSelectLayer_ == nullptr) return false;
    // The icons' bounding boxes are in the frame's coordinates, so the touch is converted to them
    // first.
    const engine::Vec2 point = giftSelectLayer_->convertToNodeSpace(touch->getLocation());
    for (std::size_t gift = 0; gift < giftIcons_.size(); ++gift) {
        engine::Sprite* icon = giftIcons_[gift];
        // The first icon whose box holds the point wins. A touch outside them all is not claimed
        // and leaves the selection as it was.
        if (icon == nullptr || icon->getParent() != giftSelectLayer_ || !icon->getBoundingBox().containsPoint(point)) continue;
        selectedGift_ = static_cast<int>(gift);
        kiv::playSoundEffect(SoundNames::SE_YES, false);
        updateSelectedGift();
        return true;
    }
    return false;
}

std::string GratitudeLayer::getSelectedKivName() const {
    // selectedGift_ is only ever set to 0 or to an index of giftIcons_, so it fits GIFT_KIV_IDS
    // without a check.
    return kiv::KivMasterDataManager::recordOf(GIFT_KIV_IDS[static_cast<std::size_t>(selectedGift_)]).name;
}

// --- Members ----------------------------------------------------------------------------------

void GratitudeLayer::onEnter() {
    QVLayer::onEnter();
    listenToGiftTouches();
    // Set before loadTeamData, which reloads and moves the strip; from then on the strip reports
    // its centre slot here.
    if (scrollView_ != nullptr) scrollView_->centreCallback = [this](int centre) { centreSlot_ = centre; };
    loadTeamData();
}

void GratitudeLayer::onExit() {
    for (HomeApiAccessor* request :
         {static_cast<HomeApiAccessor*>(membersRequest_), static_cast<HomeApiAccessor*>(thanksRequest_)}) {
        // Answers that arrive after the page is left would otherwise act on it; the methods that
        // send set the delegate again.
        if (request != nullptr) request->setDelegate(nullptr);
    }
    QVLayer::onExit();
}

// Fresh means updated at most 100 seconds ago and not empty: at 100 seconds the list is still
// used, at 101 it is fetched. Needs team_ to be set.
bool GratitudeLayer::isCacheFresh() const {
    const long long age = engine::clock::nowUnixSeconds() - DataManager::sharedDataManager()->lastUpdateMyTeamTime;
    return age <= TEAM_MEMBER_API_CACHE_TIME && !team_->getMembers().empty();
}

void GratitudeLayer::loadTeamData() {
    if (team_ == nullptr) team_ = signedInPlayer()->team.get();
    // Without a guild nothing is loaded and OK stays disabled.
    if (team_ == nullptr || team_->getTeamId() < 1) return;
    // Shows the members already held at once, even when a newer list is about to be requested.
    updateTeamData();
    if (isCacheFresh()) {
        closeIfValidateFail();
        return;
    }
    addActivityIndicator(true, false);
    if (membersRequest_ == nullptr) membersRequest_ = new HomeApi::TeamMembers(this);
    // Needed for a reused request too, because onExit cleared its delegate.
    membersRequest_->setDelegate(this);
    membersRequest_->sendPostTeamMembers(team_->getTeamId());
}

void GratitudeLayer::updateMyIndexInTeam() {
    // Stays -1 when the player is not in the list; getTeamMember then skips no one.
    myIndex_ = -1;
    const int myId = kiv::SaveDataManager::getInstance()->getUserId();
    const std::vector<Member*> members = team_->getMembers();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i]->getUserId() == myId) myIndex_ = static_cast<int>(i);
    }
}

void GratitudeLayer::updateTeamData() {
    if (team_ == nullptr) return;
    // Comes before the reload, because the tiles are filled through getTeamMember, which needs the
    // new index.
    updateMyIndexInTeam();
    centreSlot_ = 0;
    if (scrollView_ == nullptr) return;
    scrollView_->reloadData();
    // Opens 50 rounds in, so the strip can be scrolled far both ways. With 5 slots a round, the
    // offset is -250 * 120 = -30000, plus the shift that centres a tile. Slot 250 is the first of
    // its round and shows the same member as slot 0, so centreSlot_ = 0 already fits.
    const float x = -static_cast<float>(kFirstRoundShown * loopCount()) * CELL_SIZE_WIDTH +
                    TeamMembersTableView::kCentreOffset * CELL_SIZE_WIDTH;
    scrollView_->setContentOffset(engine::Vec2(x, scrollView_->getContentOffset().y));
}

void GratitudeLayer::teamMembersCompleted(int status) {
    removeActivityIndicator(true);
    // On any other status the strip keeps what it showed, and the check below judges the members
    // already held.
    if (status == kSent) updateTeamData();
    closeIfValidateFail();
}

void GratitudeLayer::closeIfValidateFail() {
    // The count includes the player, so two is the least that leaves a receiver. Otherwise the
    // notice is given this layer, whose onPopupButtonPushed leaves the page.
    if (team_ != nullptr && team_->getMembers().size() >= 2) {
        setEnabled(okButton_, true);
        return;
    }
    addPopupLayerAsChild(this, "", kNoReceiverText, kPopupTagDefault);
}

// Slots in one round of the strip: one for each member but the player, and never fewer than 5.
// Eight members give 7 slots; three members give 5, of which two show mates and three are empty.
int GratitudeLayer::loopCount() const {
    const int members = team_ != nullptr ? static_cast<int>(team_->getMembers().size()) : 0;
    return members >= kFullRoundMembers ? members - 1 : kShortestRound;
}

// The player's own place is skipped, once it is known.
Member* GratitudeLayer::getTeamMember(int slot) const {
    if (team_ == nullptr || slot < 0) return nullptr;
    const int k = slot % loopCount();
    // Places from the player's own onward move up by one. With 8 members and the player at index
    // 2, slot 352 gives k = 352 % 7 = 2 and so member 3, while slot 351 gives k = 1 and member 1.
    const int index = myIndex_ >= 0 && k >= myIndex_ ? k + 1 : k;
    const std::vector<Member*> members = team_->getMembers();
    return index < static_cast<int>(members.size()) ? members[static_cast<std::size_t>(index)] : nullptr;
}

Member* GratitudeLayer::getSelectedMember() const { return getTeamMember(centreSlot_); }

ssize_t GratitudeLayer::numberOfCellsInTableView(engine::TableView*) {
    // The looping is made of plain repeated cells: 7 slots give 7 * 128 = 896.
    return team_ == nullptr ? 0 : static_cast<ssize_t>(loopCount()) * kRounds;
}

engine::Size GratitudeLayer::cellSizeForTable(engine::TableView*) { return engine::Size(CELL_SIZE_WIDTH, CELL_SIZE_HEIGHT); }

engine::TableViewCell* GratitudeLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // A tile that has scrolled out is reused when there is one; the layout is loaded only when
    // there is none.
    auto* tile = dynamic_cast<TeamMemberCellNode*>(table->dequeueCell());
    if (tile == nullptr) tile = dynamic_cast<TeamMemberCellNode*>(kiv::createNodeFromCCB(LayoutNames::TeamMemberCellNode));
    // The table still needs a cell when the tile layout cannot be made, so it gets a blank one.
    if (tile == nullptr) return engine::TableViewCell::create();
    const Member* member = getTeamMember(static_cast<int>(idx));
    if (member == nullptr) {
        // A reused tile may still show its former member, so an empty slot has to be set
        // explicitly.
        tile->setEmpty(true);
        return tile;
    }
    tile->showMember(*member, false);
    return tile;
}

// A tap chooses nothing: the receiver is whoever stands in the centre.
void GratitudeLayer::tableCellTouched(engine::TableView*, engine::TableViewCell*) {}

// --- Sending ----------------------------------------------------------------------------------

// An empty tile in the centre has no one to thank: OK does nothing then.
void GratitudeLayer::onOkPushed(engine::Ref*, engine::Control::EventType) {
    if (getSelectedMember() == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The text is set before the popup appears, so it does not show an earlier choice.
    updateMessage();
    showPopup(true);
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager != nullptr && manager->hasSequence(kPopupTimeline)) {
        manager->setDelegate(this);
        manager->runAnimationsForSequenceNamed(kPopupTimeline);
    }
}

void GratitudeLayer::updateMessage() {
    const Member* member = getSelectedMember();
    if (confirmationMessage_ == nullptr || member == nullptr) return;
    confirmationMessage_->setString(getSelectedKivName() + "を\n" + member->name + "さんに贈りますか？");
}

// Switches between choosing and confirming: while the popup is shown the strip and OK are off and
// its two buttons are on, and hiding it reverses all of this. With the strip held still, the
// receiver stays the one named in the message.
void GratitudeLayer::showPopup(bool shown) {
    if (scrollView_ != nullptr) scrollView_->setTouchEnabled(!shown);
    setEnabled(okButton_, !shown);
    if (bgShade_ != nullptr) bgShade_->setVisible(shown);
    if (confirmationPopup_ != nullptr) confirmationPopup_->setVisible(shown);
    setEnabled(cancelButton_, shown);
    setEnabled(confirmButton_, shown);
}

void GratitudeLayer::onCancelPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    showPopup(false);
}

void GratitudeLayer::onConfirmPushed(engine::Ref*, engine::Control::EventType) {
    const Member* member = getSelectedMember();
    if (member == nullptr) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Both buttons go off before the request is sent, so a second tap cannot send the gift twice
    // or close the popup meanwhile.
    setEnabled(confirmButton_, false);
    setEnabled(cancelButton_, false);
    addActivityIndicator(true, false);
    // Copied now, so that thanksCompleted can name the receiver without looking the member up
    // again.
    receiverName_ = member->name;
    if (thanksRequest_ == nullptr) thanksRequest_ = new HomeApi::Thanks(this);
    thanksRequest_->setDelegate(this);
    thanksRequest_->sendPostThanks(GIFT_KIV_IDS[static_cast<std::size_t>(selectedGift_)], member->getUserId());
}

void GratitudeLayer::thanksCompleted(int status) {
    removeActivityIndicator(true);
    if (status == kSent) {
        // The notice is given this layer, so its button leads to onPopupButtonPushed and out of
        // the page. The popup's own buttons stay disabled until then.
        addPopupLayerAsChild(this, "", kSentText, kPopupTagDefault);
        return;
    }
    std::string text = "エラーが発生したため、感謝のプレゼントを贈れませんでした。";
    if (status == kSenderTooLow) text = "感謝はレベル10を超えるまで贈れません。";
    if (status == kSenderLimit) text = "感謝の上限回数を超えています。";
    if (status == kReceiverLimit) text = receiverName_ + "さんは感謝の受け取り上限を超えています。";
    addPopupLayerAsChild(kErrorTitle, text, kPopupTagDefault);
    // After a refusal the player stays on the page and can choose another gift or mate.
    showPopup(false);
}

void GratitudeLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    // A request not yet created is null too, so a null accessor would match it below.
    if (accessor == nullptr) return;
    if (accessor == membersRequest_) teamMembersCompleted(status);
    if (accessor == thanksRequest_) thanksCompleted(status);
}

void GratitudeLayer::requestFailed(HomeApiAccessor* accessor, int) {
    if (accessor != nullptr && (accessor == membersRequest_ || accessor == thanksRequest_)) removeActivityIndicator(true);
}

// Reached from the notices that were given this layer; whichever button is pushed, the page is
// left.
void GratitudeLayer::onPopupButtonPushed(PopupLayer*, int) { transitionToOthersMenu(); }

void GratitudeLayer::onBackPushed() { transitionToOthersMenu(); }

void GratitudeLayer::transitionToOthersMenu() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }
