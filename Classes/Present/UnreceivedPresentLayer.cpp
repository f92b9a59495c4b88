/*
 * Lists the waiting presents and receives them singly or in a batch. Entering the scene requests
 * the list; a row's button or the confirmed open-all popup sends a receive request. All three
 * answers meet in requestCompleted, which lets the matching handler update coupons_ and then
 * places the open-all button, reloads the table and shows the notice if nothing is left. Higher
 * indices are newer and sit higher in the table, so the extra row for the open-all button is the
 * one after the last present.
 */
#include "Classes/Present/UnreceivedPresentLayer.h"

#include <algorithm>
#include <cstdio>

#include "Classes/API/PresentReceive.h"
#include "Classes/API/PresentsOpenAll.h"
#include "Classes/API/UnreceivedPresent.h"
#include "Classes/Coupon.h"
#include "Classes/CouponCollection.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/OpenAllConfirmPopupLayer.h"
#include "Classes/OpenAllResultPopupLayer.h"
#include "Classes/Present/PresentCellNode.h"
#include "Classes/Present/PresentTableView.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/actions/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kResultTitle = "プレゼントを受け取りました";

// The format must hold exactly one %d, which the cast to int matches. Text beyond 255 bytes is cut
// off.
std::string formatted(const char* format, std::size_t value) {
    char text[256];
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

}  // namespace

UnreceivedPresentLayer* UnreceivedPresentLayer::create() { return engine::create<UnreceivedPresentLayer>(); }

UnreceivedPresentLayer::UnreceivedPresentLayer()
    : listRequest_(new HomeApi::UnreceivedPresent(this)),
      receiveRequest_(new HomeApi::PresentReceive(this)),
      openAllRequest_(new HomeApi::PresentsOpenAll(this)) {
    members_.add("PopUp", noticePopup_)
        .add("openAllButton", openAllButton_)
        .add("OpenAllConfirmPopup", openAllConfirmPopup_)
        .add("OpenAllResultPopup", openAllResultPopup_);
}

UnreceivedPresentLayer::~UnreceivedPresentLayer() {
    // Each request was made with new and is owned here; it loses its pointer to this layer before
    // its reference is released, as something else may still hold it.
    for (HomeApiAccessor* request : std::initializer_list<HomeApiAccessor*>{listRequest_, receiveRequest_, openAllRequest_}) {
        request->setDelegate(nullptr);
        request->release();
    }
    if (openAllButton_ != nullptr) openAllButton_->release();
}

// --- Layout binding ---------------------------------------------------------------------------

bool UnreceivedPresentLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                       engine::Node* node) {
    // The names added in the constructor are in the shared binder, so the base's lookup finds them
    // too.
    return PresentLayerBase::onAssignCCBMemberVariable(target, memberName, node);
}

void UnreceivedPresentLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    PresentLayerBase::onNodeLoaded(node, loader);
    if (noticePopup_ != nullptr) {
        // Hidden and shrunk to nothing, the state from which showPopup starts its animation.
        noticePopup_->setVisible(false);
        noticePopup_->setScale(0);
    }
    if (openAllButton_ != nullptr && scrollView_ != nullptr) {
        // It scrolls with the rows, in the extra top row.
        openAllButton_->retain();
        // Leaving the old parent drops that parent's reference; the retain above keeps the button
        // alive until the container takes it. From here on its position is in the container's
        // coordinates.
        openAllButton_->removeFromParent();
        scrollView_->getContainer()->addChild(openAllButton_);
        openAllButton_->setVisible(false);
        openAllButton_->addTargetWithActionForControlEvents(
            this, [this](engine::Ref* sender, engine::Control::EventType event) { onOpenAllPushed(sender, event); },
            engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    if (openAllConfirmPopup_ != nullptr) {
        // The popup reports its OK button through openAllConfirmLayerOkButtonPushed.
        openAllConfirmPopup_->delegate = this;
        openAllConfirmPopup_->setVisible(false);
    }
    if (openAllResultPopup_ != nullptr) openAllResultPopup_->setVisible(false);
}

void UnreceivedPresentLayer::onEnter() {
    PresentLayerBase::onEnter();
    // onExit takes the delegate away, so it must be set again before sending or a screen entered a
    // second time would get no answer.
    listRequest_->setDelegate(this);
    sendListRequest(listRequest_, RequestKind::UnreceivedList);
}

void UnreceivedPresentLayer::onExit() {
    // A late list answer reaches nobody.
    listRequest_->setDelegate(nullptr);
    PresentLayerBase::onExit();
}

void UnreceivedPresentLayer::clearCollectionList() { CouponCollection::getInstance()->setUnreceivedCoupons({}); }

void UnreceivedPresentLayer::onStatusTogglePushed() { toggleTo(LayoutNames::ReceivedPresentLayer); }

// --- The rows ---------------------------------------------------------------------------------

ssize_t UnreceivedPresentLayer::numberOfCellsInTableView(engine::TableView*) {
    const auto n = static_cast<ssize_t>(coupons_.size());
    // The extra row makes room for the open-all button, which needs at least two presents: 0 and 1
    // present give 0 and 1 rows, 2 give 3. The threshold must match the one in requestCompleted.
    return n >= 2 ? n + 1 : n;
}

engine::TableViewCell* UnreceivedPresentLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    PresentCellNode* cell = rowFor(table);
    if (cell == nullptr) return engine::TableViewCell::create();
    const bool openAllRow = idx >= static_cast<ssize_t>(coupons_.size());
    // Set both ways because of reuse: a cell that served as the blank top row has to become
    // visible again when it gets a present.
    cell->setVisible(!openAllRow);
    if (openAllRow) return cell;
    const Coupon* coupon = coupons_[static_cast<std::size_t>(idx)];
    cell->setPresentInfo(coupon);
    cell->setReceived(coupon->received, true);
    if (cell->getButton() != nullptr) cell->getButton()->setTag(static_cast<int>(idx));
    return cell;
}

// --- Receiving one ----------------------------------------------------------------------------

void UnreceivedPresentLayer::onCellButtonPushed(engine::Ref* sender, engine::Control::EventType) {
    const int index = rowOfSender(sender);
    if (index < 0) return;
    const Coupon* coupon = coupons_[static_cast<std::size_t>(index)];
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    addActivityIndicator(true, false);
    // Set by hand, as this request does not go through sendListRequest. It keeps
    // onPopupButtonPushed from leaving for home when a popup is closed afterwards.
    requestKind_ = RequestKind::SingleReceive;
    // The answer brings just the accessor and a status, so the row is remembered here for
    // onSingleReceiveCompleted.
    receivingIndex_ = index;
    receiveRequest_->send(coupon->userId, coupon->createdAt);
}

void UnreceivedPresentLayer::onSingleReceiveCompleted(int status) {
    // The index dates from the moment of sending, so it is checked again against the list as it is
    // now.
    if (status != 1 || receivingIndex_ < 0 || receivingIndex_ >= static_cast<int>(coupons_.size())) return;
    Coupon* coupon = coupons_[static_cast<std::size_t>(receivingIndex_)];
    // Marks the collection's own coupon, not a copy. Received presents that are still listed are
    // then left out of unreceivedCount and openAllCreatedAtList.
    coupon->received = true;
    // Copied before the list is replaced.
    const std::string title = coupon->title;
    const std::string body = coupon->body;
    coupons_ = CouponCollection::getInstance()->getUnreceivedCoupons();
    showPresentPopup(title, body);
}

// --- Receiving all ----------------------------------------------------------------------------

std::size_t UnreceivedPresentLayer::unreceivedCount() const {
    return static_cast<std::size_t>(
        std::count_if(coupons_.begin(), coupons_.end(), [](const Coupon* coupon) { return !coupon->received; }));
}

std::vector<long> UnreceivedPresentLayer::openAllCreatedAtList() const {
    // Newest first, on a copy: the shown order stays as it is whatever the answer.
    std::vector<Coupon*> newestFirst(coupons_.rbegin(), coupons_.rend());
    std::vector<long> createdAtList;
    for (const Coupon* coupon : newestFirst) {
        // Tested before adding, so the result holds at most twenty. Received presents take up no
        // place: of 25 presents with the newest three received, indices 24 to 22 are skipped and
        // 21 down to 2 are sent, leaving 1 and 0 for another time.
        if (createdAtList.size() == kMostAtOnce) break;
        if (!coupon->received) createdAtList.push_back(coupon->createdAt);
    }
    return createdAtList;
}

bool UnreceivedPresentLayer::isOpenAllButtonInView() const {
    if (openAllButton_ == nullptr || scrollView_ == nullptr) return false;
    // Adding the scroll offset turns the container position into one within the view. With five
    // presents there are six rows, 900 high; a button 60 high sits at 825 - 30 = 795. In a view
    // 600 high, the top offset of -300 puts it at 495, inside; scrolled to offset 0 it is at 795,
    // outside, and a push is ignored.
    const engine::Vec2 place = openAllButton_->getPosition() + scrollView_->getContentOffset();
    const engine::Size view = scrollView_->getViewSize();
    return engine::Rect(0, 0, view.width, view.height).containsPoint(place);
}

void UnreceivedPresentLayer::onOpenAllPushed(engine::Ref*, engine::Control::EventType) {
    if (!isOpenAllButtonInView() || openAllConfirmPopup_ == nullptr) return;
    openAllConfirmPopup_->setVisible(true);
    std::size_t count = unreceivedCount();
    // With 27 waiting, the label states the limit and the body says 20; with exactly 20 there is
    // no label and the body still says 20.
    if (count > kMostAtOnce) {
        openAllConfirmPopup_->setMaxLabelText(formatted("＊最大%d個のプレゼントを新着順に受け取ります。", kMostAtOnce));
        count = kMostAtOnce;
    } else {
        // The same popup is shown again each time, so a limit text from an earlier opening has to
        // be cleared.
        openAllConfirmPopup_->setMaxLabelText("");
    }
    openAllConfirmPopup_->setBodyText(formatted("%d個のプレゼントを受け取ります。\nよろしいですか？", count));
    openAllConfirmPopup_->playIntroAnimation();
}

void UnreceivedPresentLayer::openAllConfirmLayerOkButtonPushed() {
    addActivityIndicator(true, true);
    enableInterface(false);
    // The list is built at the moment of confirming, from the same coupons_ and with the same
    // limit as the count in the popup.
    openAllRequest_->sendRequestWithCouponCreatedAt(openAllCreatedAtList());
}

void UnreceivedPresentLayer::onOpenAllCompleted(int status) {
    if (status != 1) return;
    if (openAllResultPopup_ != nullptr) {
        openAllResultPopup_->setVisible(true);
        openAllResultPopup_->setTitleText(kResultTitle);
        openAllResultPopup_->setBodyText(openAllRequest_->rewardProperties);
    }
    // Just the data changes here; requestCompleted redraws the table afterwards.
    coupons_ = CouponCollection::getInstance()->getUnreceivedCoupons();
}

// --- Answers ----------------------------------------------------------------------------------

void UnreceivedPresentLayer::onListCompleted(int status) {
    // Any other status leaves the shown list as it is.
    if (status == 1) coupons_ = CouponCollection::getInstance()->getUnreceivedCoupons();
}

void UnreceivedPresentLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    // Done before the status is looked at, so an unsuccessful answer does not leave the screen
    // locked.
    removeActivityIndicator(true);
    enableInterface(true);
    if (accessor == receiveRequest_) {
        onSingleReceiveCompleted(status);
    } else if (accessor == listRequest_) {
        onListCompleted(status);
    } else if (accessor == openAllRequest_) {
        onOpenAllCompleted(status);
    }
    // Comes after the handlers, as it depends on the new number of presents, and before
    // reloadTable, which uses the view height set here for the bounce and the scroll offset.
    showOpenAllButton(coupons_.size() >= 2);
    reloadTable();
    if (coupons_.empty()) showPopup();
}

void UnreceivedPresentLayer::showOpenAllButton(bool shown) {
    if (openAllButton_ == nullptr || scrollView_ == nullptr) return;
    openAllButton_->setVisible(shown);
    const float rows = static_cast<float>(numberOfCellsInTableView(scrollView_));
    // The middle of the top row, lowered by half the button's height. Two presents make three
    // rows, so the middle is 150 * 2.5 = 375, and a button 60 high goes to 345.
    openAllButton_->setPosition(engine::Vec2(kCellWidth / 2,
                                             kCellHeight * (rows - 0.5f) - openAllButton_->getContentSize().height / 2));
    if (titleHeader == nullptr) return;
    const float headerBottom = titleHeader->getPositionY() - titleHeader->getContentSize().height / 2;
    // Stretches the table from its own lower edge up to the header's. A header centred at 900 and
    // 80 high ends at 860; with the table at 200 the view becomes 660 high.
    const float height = headerBottom - scrollView_->getPositionY();
    if (height != 0) scrollView_->setViewSize(engine::Size(scrollView_->getViewSize().width, height));
}

// --- The empty-box notice ---------------------------------------------------------------------

void UnreceivedPresentLayer::showPopup() {
    // A notice already on screen is left alone, so a further answer with an empty list does not
    // restart its animation.
    if (noticePopup_ == nullptr || noticePopup_->isVisible()) return;
    noticePopup_->setVisible(true);
    noticePopup_->setScale(0);
    noticePopup_->runAction(engine::ScaleTo::create(kNoticeSeconds, 1));
}

void UnreceivedPresentLayer::hidePopup() {
    if (noticePopup_ == nullptr || !noticePopup_->isVisible()) return;
    noticePopup_->setScale(1);
    noticePopup_->runAction(engine::ScaleTo::create(kNoticeSeconds, 0));
}
