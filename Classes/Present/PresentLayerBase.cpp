/*
 * Runs the parts common to the present screens: binding layout members, filling and scrolling the
 * table, locking the controls during a request and leaving the screen. Loading the layout wires up
 * the parts and empties the list; a derived layer then sends its request through sendListRequest,
 * copies the answer into coupons_ and calls reloadTable. coupons_ is the shared state: the derived
 * row methods read it, and a button's tag is an index into it. requestKind_ remembers what was
 * last asked, which decides what a popup button does. Moves to another screen wait for the outro
 * to end.
 */
#include "Classes/Present/PresentLayerBase.h"

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Present/PresentCellNode.h"
#include "Classes/Present/PresentTableView.h"
#include "Classes/QVLogger.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kSource = "jni/../../Classes/Present/PresentLayerBase";
constexpr const char* kPageTitle = "プレゼントリスト";

}  // namespace

// Derived constructors add their own names to this same binder, so one lookup serves both classes.
PresentLayerBase::PresentLayerBase() {
    members_.add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("statusToggleButton", statusToggleButton_)
        .add("titleHeader", titleHeader)
        .add("mainStatusBar", mainStatusBar_);
}

std::string PresentLayerBase::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool PresentLayerBase::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> PresentLayerBase::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // The toggle is resolved here and goes to the virtual onStatusTogglePushed, so a derived layer
    // supplies nothing but the move itself.
    if (target == this && name == "onStatusToggleButtonPushed") {
        return [this](engine::Ref*, engine::Control::EventType) { onStatusTogglePushed(); };
    }
    return QVLayer::onResolveCCBCCControlSelector(target, name);
}

void PresentLayerBase::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    // The null checks let a layout without one of these members still load.
    if (mainMenu_ != nullptr) mainMenu_->setUpForPageOfHome(this);
    if (scrollView_ != nullptr) {
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(PresentLayerBase::onBackPushed));
    }
    // No stale rows while the request runs.
    clearCollectionList();
    // These are plain pointers to coupons that the collection keeps alive, so they go together
    // with its list, and before reloadTable makes the data source read them.
    coupons_.clear();
    reloadTable();
}

// --- Interface --------------------------------------------------------------------------------

void PresentLayerBase::enableInterface(bool enabled) {
    if (mainMenu_ != nullptr) {
        mainMenu_->setEnableAllMenuItems(enabled);
        // Must follow the call above, which sets all items at once: Home stays usable while the
        // rest is locked, so the player can leave during a request.
        mainMenu_->enableMenu(MainMenuLayer::Home, true);
    }
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
    if (statusToggleButton_ != nullptr) statusToggleButton_->setEnabled(enabled);
    if (mainStatusBar_ != nullptr) mainStatusBar_->setEnabled(enabled);
}

// The table is switched separately because enableInterface leaves it alone; a running request
// therefore does not itself disable scrolling.
void PresentLayerBase::setTouchEnabled(bool enabled) {
    QVLayer::setTouchEnabled(enabled);
    enableInterface(enabled);
    if (scrollView_ != nullptr) scrollView_->setTouchEnabled(enabled);
    if (enabled && mainMenu_ != nullptr) mainMenu_->setSelectedMenu(MainMenuLayer::Home);
}

void PresentLayerBase::sendListRequest(HomeApiAccessor* request, RequestKind kind) {
    addActivityIndicator(true, true);
    enableInterface(false);
    // Set before sending, so that a failure popup already finds the right kind. The indicator and
    // the lock set above are undone when the request completes or fails.
    requestKind_ = kind;
    request->sendRequest(nullptr, true, true);
}

// --- The table --------------------------------------------------------------------------------

engine::Size PresentLayerBase::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

PresentCellNode* PresentLayerBase::rowFor(engine::TableView* table) {
    // A reused row still shows its former present and carries its old tag, so the caller must set
    // both again.
    if (auto* reused = dynamic_cast<PresentCellNode*>(table->dequeueCell())) return reused;
    auto* cell = dynamic_cast<PresentCellNode*>(kiv::createNodeFromCCB(LayoutNames::PresentCellNode));
    if (cell != nullptr && cell->getButton() != nullptr) {
        // Registered once, when the row is made, and kept through reuse. The action therefore
        // knows no index; the button's tag supplies it at the time of the push.
        cell->getButton()->addTargetWithActionForControlEvents(
            this, [this](engine::Ref* sender, engine::Control::EventType event) { onCellButtonPushed(sender, event); },
            engine::Control::EventType::TOUCH_UP_INSIDE);
    }
    return cell;
}

int PresentLayerBase::rowOfSender(engine::Ref* sender) const {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (button == nullptr) return -1;
    const int index = button->getTag();
    // Checked against the present list, since it may have shrunk after the tag was set: with three
    // presents, tags 0 to 2 pass and 3 gives -1.
    return index >= 0 && index < static_cast<int>(coupons_.size()) ? index : -1;
}

void PresentLayerBase::reloadTable() {
    if (scrollView_ == nullptr) return;
    scrollView_->reloadData();
    // Needs the content height that reloadData has just worked out.
    scrollView_->updateBouncable();
    // The newest rows, at the top, are the ones shown.
    const float contentHeight = scrollView_->getContainer()->getContentSize().height;
    // Lines up the top of the content with the top of the view. Five rows of 150 in a view 600
    // high give 600 - 750 = -150; a single row gives 450, which lifts it to the top.
    scrollView_->setContentOffset(engine::Vec2(0, scrollView_->getViewSize().height - contentHeight));
}

void PresentLayerBase::onCellButtonPushed(engine::Ref*, engine::Control::EventType) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
}

void PresentLayerBase::showPresentPopup(const std::string& title, const std::string& body) {
    addPopupLayerAsChild(title, body, kPopupTagDefault);
}

// --- Moves and failures -----------------------------------------------------------------------

void PresentLayerBase::onBackPushed() { outroWithCallback(this, callfunc_selector(PresentLayerBase::backToMenu)); }

// Runs as the callback of the outro that onBackPushed starts.
void PresentLayerBase::backToMenu() { kiv::transitionTo(LayoutNames::HomeLayer); }

void PresentLayerBase::toggleTo(const char* layoutName) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Kept in a member because the outro's callback takes no argument; moveToToggleTarget reads it
    // when the outro is over.
    toggleTarget_ = layoutName;
    outroWithCallback(this, callfunc_selector(PresentLayerBase::moveToToggleTarget));
}

void PresentLayerBase::moveToToggleTarget() { kiv::transitionTo(toggleTarget_); }

void PresentLayerBase::requestFailed(HomeApiAccessor* accessor, int) {
    removeActivityIndicator(true);
    enableInterface(true);
    addConnectionErrorPopupAsChild(this, accessor);
}

void PresentLayerBase::onPopupButtonPushed(PopupLayer*, int) {
    // Neither the popup nor the button index matters, just the last request. After SingleReceive
    // the layer stays open.
    if (requestKind_ == RequestKind::UnreceivedList || requestKind_ == RequestKind::ReceivedList) onBackPushed();
}
