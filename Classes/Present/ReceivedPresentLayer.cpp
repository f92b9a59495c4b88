/*
 * Fetches and lists the presents that were already received. Loading the layout clears the old
 * list and sends the request; a successful answer copies the collection's list into coupons_ and
 * reloads the table, which reads its rows from there. A row's button finds its present through the
 * tag set when the row was filled, and needs no further request.
 */
#include "Classes/Present/ReceivedPresentLayer.h"

#include "Classes/API/ReceivedPresent.h"
#include "Classes/Coupon.h"
#include "Classes/CouponCollection.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/Present/PresentCellNode.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"

ReceivedPresentLayer* ReceivedPresentLayer::create() { return engine::create<ReceivedPresentLayer>(); }

ReceivedPresentLayer::ReceivedPresentLayer() : listRequest_(new HomeApi::ReceivedPresent(this)) {}

ReceivedPresentLayer::~ReceivedPresentLayer() {
    // The request may outlive this layer if something else still holds it, so it must lose its
    // pointer here before the reference from new is given back.
    listRequest_->setDelegate(nullptr);
    listRequest_->release();
}

void ReceivedPresentLayer::onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) {
    PresentLayerBase::onNodeLoaded(node, loader);
    // Comes after the base has emptied the list, or the answer's rows could be wiped.
    sendListRequest(listRequest_, RequestKind::ReceivedList);
}

void ReceivedPresentLayer::onExit() {
    listRequest_->setDelegate(nullptr);
    PresentLayerBase::onExit();
}

void ReceivedPresentLayer::clearCollectionList() { CouponCollection::getInstance()->setReceivedCoupons({}); }

void ReceivedPresentLayer::onStatusTogglePushed() { toggleTo(LayoutNames::UnreceivedPresentLayer); }

ssize_t ReceivedPresentLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(coupons_.size()); }

engine::TableViewCell* ReceivedPresentLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    PresentCellNode* cell = rowFor(table);
    // The table gets an empty cell rather than null when the row's layout cannot be read.
    if (cell == nullptr) return engine::TableViewCell::create();
    if (idx < 0 || idx >= static_cast<ssize_t>(coupons_.size())) return cell;
    cell->setPresentInfo(coupons_[static_cast<std::size_t>(idx)]);
    cell->setReceived(true, false);
    // Renewed on each fill: a row reused from present 7 for present 2 would otherwise open the
    // wrong one.
    if (cell->getButton() != nullptr) cell->getButton()->setTag(static_cast<int>(idx));
    return cell;
}

void ReceivedPresentLayer::onCellButtonPushed(engine::Ref* sender, engine::Control::EventType) {
    const int index = rowOfSender(sender);
    if (index < 0) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    const Coupon* coupon = coupons_[static_cast<std::size_t>(index)];
    showPresentPopup(coupon->title, coupon->body);
}

void ReceivedPresentLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    removeActivityIndicator(true);
    enableInterface(true);
    // The controls are unlocked above whatever the status; a status other than 1 leaves the table
    // as it was.
    if (accessor != listRequest_ || status != 1) return;
    coupons_ = CouponCollection::getInstance()->getReceivedCoupons();
    reloadTable();
}
