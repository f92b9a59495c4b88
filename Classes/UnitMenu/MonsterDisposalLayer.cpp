/*
 * Sells units picked from a grid of the player's box. The grid holds the picks as box indexes;
 * onChangeSelected derives the price, the texts and the button states from them. OK locks the
 * screen and opens a confirmation, a second one follows when rare units are among the picks, and
 * then the indexes go to the server. After the answer a popup appears, and its button replaces the
 * screen with a new one, so the grid is not patched after a sale.
 */
#include "Classes/UnitMenu/MonsterDisposalLayer.h"

#include <cstdio>

#include "Classes/API/Dispose.h"
#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "Classes/UnitMenu/MonsterMaterialConfirmLayer.h"
#include "Classes/UnitMenu/MonsterSortSelectLayer.h"
#include "Classes/UnitMenu/UnitMenuScreens.h"
#include "engine/actions/FadeOut.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "ユニット売却";
constexpr double kGridFadeSeconds = 0.3;
constexpr const char* kIntroTimeline = "Intro";
constexpr const char* kSoldTitle = "売却しました。";
constexpr const char* kRareTitle = "レア以上のユニットが含まれています";
constexpr const char* kRareBody = "売却後、選択されたユニットはいなくなります。本当によろしいですか？";

Player* player() { return DataManager::sharedDataManager()->getPlayer(); }

void setEnabled(engine::ControlButton* button, bool enabled) {
    if (button != nullptr) button->setEnabled(enabled);
}

}  // namespace

MonsterDisposalLayer* MonsterDisposalLayer::create() { return engine::create<MonsterDisposalLayer>(); }

// Some names bind straight into the fields of list_ and counter_, so those helpers work on the
// nodes of this layout.
MonsterDisposalLayer::MonsterDisposalLayer() : request_(new HomeApi::Dispose(this)) {
    members_.add("mainStatusBar", mainStatusBar_)
        .add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("scrollView", list_.grid)
        .add("confirmLayer", confirmLayer_)
        .add("rareConfirmLayer", rareConfirmLayer_)
        .add("sortSelectLayer", list_.sortPopup)
        .add("sortLabel", list_.sortLabel)
        .add("monsterNumLabel", counter_.count)
        .add("boxCapacityLabel", counter_.capacity)
        .add("disposalNumberLabel", disposalNumberLabel_)
        .add("priceLabel", priceLabel_)
        .add("sortButton", sortButton_)
        .add("okButton", okButton_)
        .add("clearButton", clearButton_);
}

MonsterDisposalLayer::~MonsterDisposalLayer() {
    // Cleared before the release, so that a request that lives on does not answer to a destroyed
    // layer.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string MonsterDisposalLayer::getPageTitle() { return kPageTitle; }

int MonsterDisposalLayer::getSortSaveType() { return kiv::SaveDataManager::Sale; }

// Turns the grid's picks into units by looking them up in the box as it is now. The pointers are
// borrowed from the player, so callers ask again instead of keeping them.
std::vector<kiv::Kiv*> MonsterDisposalLayer::pickedUnits() const {
    std::vector<kiv::Kiv*> picked;
    if (list_.grid == nullptr) return picked;
    const std::vector<kiv::Kiv*> units = player()->getKivs();
    for (int index : list_.grid->getSelectedKivIndexes()) {
        // The grid also has places without a unit: with 40 units in a box of 50, index 45 is past
        // the list and is skipped.
        if (index >= 0 && index < static_cast<int>(units.size())) picked.push_back(units[static_cast<std::size_t>(index)]);
    }
    return picked;
}

void MonsterDisposalLayer::showPicks(int count) {
    char text[16];
    std::snprintf(text, sizeof text, "%2d/%d", count, kMostPicks);
    if (disposalNumberLabel_ != nullptr) disposalNumberLabel_->setString(text);
    // Prints totalPrice_ as it stands, so callers update it before calling.
    if (priceLabel_ != nullptr) priceLabel_->setString(std::to_string(totalPrice_));
}

// The count stands right before the capacity, as the box counter places it.
void MonsterDisposalLayer::showHeldCount(const char* capacityFormat) {
    counter_.show(static_cast<int>(player()->getKivs().size()), player()->getBoxSize(), capacityFormat);
}

void MonsterDisposalLayer::onChangeSelected() {
    const std::vector<kiv::Kiv*> picked = pickedUnits();
    // Added up from zero each time, so the total follows the grid however the picks changed.
    totalPrice_ = 0;
    for (kiv::Kiv* unit : picked) totalPrice_ += unit->getPrice();
    showPicks(static_cast<int>(picked.size()));
    // With nothing picked there is nothing to sell or to clear.
    setEnabled(okButton_, !picked.empty());
    setEnabled(clearButton_, !picked.empty());
}

void MonsterDisposalLayer::onSelected(kiv::Kiv*, int boxIndex) {
    // Picks need no work here; onChangeSelected handles them.
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, boxIndex);
}

// Locks or frees the screen's controls together while a confirmation is open. Enabling turns on OK
// and clear whatever the picks, which fits the return from a declined confirmation because the
// picks are still there.
void MonsterDisposalLayer::setTouchEnabled(bool enabled) {
    QVLayer::setTouchEnabled(enabled);
    setEnabled(okButton_, enabled);
    setEnabled(sortButton_, enabled);
    setEnabled(clearButton_, enabled);
    if (titleHeader != nullptr) titleHeader->setEnabled(enabled);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(enabled);
    if (mainStatusBar_ != nullptr) mainStatusBar_->setEnabled(enabled);
    if (list_.grid != nullptr) list_.grid->setTouchEnabled(enabled);
}

void MonsterDisposalLayer::showConfirmation(MonsterMaterialConfirmLayer* confirmation,
                                            const std::vector<kiv::Kiv*>& units) {
    if (confirmation == nullptr) return;
    confirmation->setMaterials(units);
    confirmation->setVisible(true);
    // The confirmation's timelines hang on it as its user object; without them it simply appears
    // with no intro.
    if (auto* timelines = dynamic_cast<engine::AnimationManager*>(confirmation->getUserObject())) {
        timelines->runAnimationsForSequenceNamed(kIntroTimeline);
    }
}

void MonsterDisposalLayer::onOkButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Locked before the confirmation shows, so the picks cannot change while the player is being
    // asked about them.
    setTouchEnabled(false);
    showConfirmation(confirmLayer_, pickedUnits());
}

// Answers for both confirmations, told apart by pointer. A yes to the first may lead to the rare
// one; a yes to the rare one sends the request.
void MonsterDisposalLayer::onMaterialConfirmed(MonsterMaterialConfirmLayer* confirmation, bool ok) {
    if (confirmation != nullptr) confirmation->setVisible(false);
    if (!ok) {
        // Back to picking, the picks kept.
        setTouchEnabled(true);
        return;
    }
    if (confirmation == rareConfirmLayer_) {
        sendDisposeRequest();
        return;
    }
    std::vector<kiv::Kiv*> rares;
    for (kiv::Kiv* unit : pickedUnits()) {
        // The limit itself does not count as rare; only units above it do.
        if (unit->getRarity() > kRareAbove) rares.push_back(unit);
    }
    if (rares.empty() || rareConfirmLayer_ == nullptr) {
        sendDisposeRequest();
        return;
    }
    rareConfirmLayer_->setTitleLabel(kRareTitle);
    rareConfirmLayer_->setBodyLabel(kRareBody);
    // Shows only the rare units, but a yes still sells all the picks, as the request takes its
    // indexes from the grid.
    showConfirmation(rareConfirmLayer_, rares);
}

void MonsterDisposalLayer::sendDisposeRequest() {
    request_->send(list_.grid != nullptr ? list_.grid->getSelectedKivIndexes() : std::vector<int>{});
    addActivityIndicator(true, false);
}

void MonsterDisposalLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    // Only status 1 means sold; another status in a completed answer is handled as a failure.
    if (status != 1) {
        requestFailed(accessor, status);
        return;
    }
    kiv::playSoundEffect(SoundNames::N40_SE_DROP_COIN, false);
    // Uses totalPrice_ as summed at the last change of picks, so it has to run before the reset
    // below.
    addPopupLayerAsChild(this, kSoldTitle, std::to_string(totalPrice_) + "ゴールド獲得！", kPopupTagDefault);
    showHeldCount("/%3d");
    totalPrice_ = 0;
    // Follows the reset, so that the price label shows 0 along with the count.
    showPicks(0);
    // The controls are freed one by one instead of through setTouchEnabled(true), which would also
    // enable OK and clear although no picks are counted any more.
    if (mainStatusBar_ != nullptr) mainStatusBar_->setEnabled(true);
    if (list_.grid != nullptr) list_.grid->setTouchEnabled(true);
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(true);
    if (titleHeader != nullptr) titleHeader->setEnabled(true);
    setEnabled(sortButton_, true);
    removeActivityIndicator(true);
}

void MonsterDisposalLayer::requestFailed(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(this, request_);
}

// Either popup: a fresh sale screen from the box as it now is.
void MonsterDisposalLayer::onPopupButtonPushed(PopupLayer*, int) {
    if (list_.grid != nullptr) {
        list_.grid->removeFromParent();
        // Removal may destroy the grid. With the pointer cleared, the null checks elsewhere, such
        // as the fade in outroWithCallback, skip it.
        list_.grid = nullptr;
    }
    transitionToDisposal();
}

void MonsterDisposalLayer::onChangeSortPushed(engine::Ref*, engine::Control::EventType) { list_.openSortPopup(); }

void MonsterDisposalLayer::onSortSelected(MonsterSortableCell::Order order) { list_.applyOrder(order); }

void MonsterDisposalLayer::onClearButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    if (list_.grid != nullptr) list_.grid->clearSelected();
    // Comes after the grid has dropped its picks, as it reads them back to reset the price and
    // disable both buttons.
    onChangeSelected();
}

void MonsterDisposalLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(MonsterDisposalLayer::transitionToMonsterMenu));
}

void MonsterDisposalLayer::transitionToMonsterMenu() { kiv::transitionTo(LayoutNames::MonsterMenuLayer); }

void MonsterDisposalLayer::transitionToDisposal() { kiv::transitionTo(LayoutNames::MonsterDisposalLayer); }

void MonsterDisposalLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    QVLayer::outroWithCallback(target, selector);
    // The grid gets a fade of its own beside the outro; it may already be gone when a popup has
    // closed the screen.
    if (list_.grid != nullptr) list_.grid->runAction(engine::FadeOut::create(kGridFadeSeconds));
}

void MonsterDisposalLayer::update(float dt) { counter_.update(dt); }

bool MonsterDisposalLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                     engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> MonsterDisposalLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    using Handler = void (MonsterDisposalLayer::*)(engine::Ref*, engine::Control::EventType);
    // Pairs the names used in the layout with their handlers; a new button needs an entry here, as
    // an unlisted name yields an empty function.
    const std::pair<const char*, Handler> handlers[] = {
        {"onChangeSortPushed", &MonsterDisposalLayer::onChangeSortPushed},
        {"onOkButtonPushed", &MonsterDisposalLayer::onOkButtonPushed},
        {"onClearButtonPushed", &MonsterDisposalLayer::onClearButtonPushed},
    };
    for (const auto& [handlerName, handler] : handlers) {
        if (name == handlerName) {
            // The member pointer is copied into the lambda, which outlives this local table.
            return [this, handler = handler](engine::Ref* sender, engine::Control::EventType event) {
                (this->*handler)(sender, event);
            };
        }
    }
    return {};
}

void MonsterDisposalLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::embedUnitsMenu(mainMenu_, this);
    // Both confirmations come with the layout, so they start hidden and report to this layer.
    for (MonsterMaterialConfirmLayer* confirmation : {confirmLayer_, rareConfirmLayer_}) {
        if (confirmation == nullptr) continue;
        confirmation->setVisible(false);
        confirmation->setDelegate(this);
    }
    list_.preparePopups(this);
    showHeldCount("/%d");
    showPicks(0);

    std::vector<kiv::Kiv*> places = player()->getKivs();
    if (static_cast<int>(places.size()) < player()->getBoxSize()) {
        // Empty places are filled with null so that the grid shows the whole box: 40 units in a
        // box of 50 gain 10 nulls. A box over its capacity is not cut, so its extra units can be
        // sold too.
        places.resize(static_cast<std::size_t>(player()->getBoxSize()), nullptr);
    }
    list_.fillGrid(MonsterSelectorScrollView::kMultiple, MonsterListControls::kTopMargin, MonsterListControls::kBottomMargin,
                   places, getSortSaveType(), this);
    if (list_.grid != nullptr) {
        list_.grid->updateIsInDecks(true);
        list_.grid->setMaxSelectCount(kMostPicks);
        list_.grid->adjustSliderFrameTopAndBottomInsets(MonsterListControls::kSliderTopInset,
                                                        MonsterListControls::kSliderBottomInset);
    }
    list_.showOrderName();
    // Nothing is picked yet; onChangeSelected enables both with the first pick.
    setEnabled(okButton_, false);
    setEnabled(clearButton_, false);
    if (confirmLayer_ != nullptr) confirmLayer_->setLocalZOrder(kConfirmZOrder);
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(MonsterDisposalLayer::onBackPushed);
    }
    // Starts the per-frame calls that update passes on to the box counter.
    scheduleUpdate();
}
