/*
 * Lets the player pick a special area from a carousel and go on to its stages. Each onEnter
 * requests the areas; the answer copies those still open into areas_, reloads the table and starts
 * updateView, which from then on follows the scrolling. updateView keeps currentIndex_ at the row
 * the carousel rests on and shows that area's picture on the panel. A tap on that row or on the
 * panel plays the outro and opens the area's stage selection. Table rows and entries of areas_ are
 * numbered differently, so row numbers pass through DungeonCarousel::listIndexOfRow first.
 */
#include "Classes/Dungeon/DungeonSpecialAreaSelectLayer.h"

#include "Classes/API/Dungeons.h"
#include "Classes/Dungeon/DungeonSpecialAreaCell.h"
#include "Classes/Dungeon/DungeonStageSelectLayer.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "スペシャルエリア選択";
constexpr const char* kBackgroundImage = "images/world_sp.png";
constexpr const char* kUpdateKey = "updateView";
constexpr float kArrowsLift = 5;

struct BadgeKind {
    int kind;
    const char* name;
};
// Maps a bonus kind to the middle part of its badge's file name. Kind 5 has no entry, so a bonus
// of that kind gets no badge.
constexpr BadgeKind kBadgeKinds[] = {
    {1, "reward_increase_exp_"},       {2, "reward_increase_drop_"},   {3, "reward_increase_gold_"},
    {4, "reward_increase_materials_"}, {6, "stamina_decrease_"},
};

const char* badgeKindPart(int kind) {
    for (const BadgeKind& badge : kBadgeKinds) {
        if (badge.kind == kind) return badge.name;
    }
    return nullptr;
}

// Sorts the value into the two badge strengths there are: 3 gives "2", 1.2 gives "1_5", and 1 or
// less gives null, meaning no badge.
const char* badgeValuePart(float value) {
    if (value >= 2) return "2";
    if (value > 1) return "1_5";
    return nullptr;
}

}  // namespace

const DungeonCarousel::Settings DungeonSpecialAreaSelectLayer::kCarouselSettings{kCellHeight, 100, 0.01f, 3, false};

DungeonSpecialAreaSelectLayer* DungeonSpecialAreaSelectLayer::create() { return engine::create<DungeonSpecialAreaSelectLayer>(); }

DungeonSpecialAreaSelectLayer::DungeonSpecialAreaSelectLayer()
    : carousel_(kCarouselSettings), request_(new HomeApi::Dungeons(this)) {
    members_.add("bgHolderNode", bgHolderNode_)
        .add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("titleHeader", titleHeader)
        .add("areaImageBack", areaImageBack_)
        .add("playModeButton", playModeButton_)
        .add("arrows", arrows_);
}

DungeonSpecialAreaSelectLayer::~DungeonSpecialAreaSelectLayer() {
    // Detached before the release, since the request may live on in other hands and must not
    // report to a destroyed screen.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string DungeonSpecialAreaSelectLayer::getPageTitle() { return kPageTitle; }

// Joins the two parts into a path: kind 3 with value 1.5 gives
// "DungeonCCB/images/stage/stage_reward_increase_gold_1_5.png". An empty result tells
// showAreaImage to leave the badge out.
std::string DungeonSpecialAreaSelectLayer::badgeImageName(const RateStruct& rate) {
    if (rate.label.empty()) return "";
    const char* kind = badgeKindPart(rate.kind);
    const char* value = badgeValuePart(rate.value);
    if (kind == nullptr || value == nullptr) return "";
    return std::string("DungeonCCB/images/stage/stage_") + kind + value + ".png";
}

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonSpecialAreaSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                              engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> DungeonSpecialAreaSelectLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onTogglePlayModePushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onTogglePlayModePushed(sender, event); };
}

void DungeonSpecialAreaSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setUpForAdventurePage(this);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonSpecialAreaSelectLayer::onBackPushed));
    }
    if (scrollView_ != nullptr) {
        scrollView_->setDirection(engine::ScrollView::Direction::VERTICAL);
        // The table asks this screen for its rows and reports taps to it, so areas_ must be up to
        // date whenever the table reloads.
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
    }
    if (bgHolderNode_ != nullptr) {
        // The negative order puts the background behind the holder's other children.
        if (engine::Sprite* background = kiv::createSprite(kBackgroundImage)) bgHolderNode_->addChild(background, -1);
    }
}

// --- Entering and leaving ---------------------------------------------------------------------

void DungeonSpecialAreaSelectLayer::onEnter() {
    QVLayer::onEnter();
    // Stays up until requestCompleted or requestFailed takes it away.
    addActivityIndicator(true, false);
    // Set again on each entry because onExit clears it.
    request_->setDelegate(this);
    request_->requestSpecialArea();
    if (scrollView_ != nullptr) {
        scrollView_->setViewSize(engine::Size(scrollView_->getViewSize().width, kRowsInView * kCellHeight));
        if (arrows_ != nullptr) {
            // Measured down from the top of the screen: the header, then the rows in view. The
            // arrows go as many row heights above this bottom edge as the list has blank rows at
            // its end, plus a small lift.
            const float tableBottom = getContentSize().height - kHeaderHeight - kRowsInView * kCellHeight;
            arrows_->setPosition(scrollView_->getBoundingBox().getMidX(),
                                 tableBottom + DungeonCarousel::kBlankRowsAfter * kCellHeight + kArrowsLift);
        }
    }
    listenToTouches();
}

void DungeonSpecialAreaSelectLayer::onExit() {
    // An answer that arrives after the screen has left must not touch its nodes.
    request_->setDelegate(nullptr);
    if (touchListener_ != nullptr) {
        getEventDispatcher()->removeEventListener(touchListener_);
        // Cleared so that the next onEnter registers a new listener; listenToTouches does nothing
        // while the pointer is set.
        touchListener_ = nullptr;
    }
    QVLayer::onExit();
}

void DungeonSpecialAreaSelectLayer::listenToTouches() {
    if (touchListener_ != nullptr) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onScreenTouchBegan(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onScreenTouchEnded(touch); };
    // Held by the panel, which lies above the list, so that the screen learns where each touch
    // began before the list acts on it; the list still receives it.
    touchListener_->setSwallowTouches(false);
    // Without the panel the listener hangs on the screen itself, and its place in the touch order
    // is then the screen's.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_,
                                                                 areaImageBack_ != nullptr ? static_cast<engine::Node*>(areaImageBack_) : this);
}

// --- The answer -------------------------------------------------------------------------------

void DungeonSpecialAreaSelectLayer::requestCompleted(HomeApiAccessor* accessor, int) {
    if (accessor != request_) return;
    removeActivityIndicator(true);
    // The list is rebuilt before the reload, because reloadData takes the number of rows and their
    // contents from areas_.
    listOpenAreas();
    if (scrollView_ != nullptr) {
        scrollView_->reloadData();
        carousel_.keepOffset(scrollView_);
    }
    // Starts with the first answer, as there is nothing to follow before it. The key keeps a later
    // answer from scheduling a second update.
    if (!isScheduled(kUpdateKey)) schedule([this](float dt) { updateView(dt); }, kUpdateKey);
}

void DungeonSpecialAreaSelectLayer::listOpenAreas() {
    areas_.clear();
    for (const Dungeon::Area& area : Dungeon::WorldCollection::getInstance()->specialAreas) {
        // Areas with a remaining time of 0 or less are left out. The rest are copied, so the
        // screen's indices stay valid if the shared collection changes.
        if (area.getRestSeconds() > 0) areas_.push_back(area);
    }
}

void DungeonSpecialAreaSelectLayer::requestFailed(HomeApiAccessor* accessor, int) {
    removeActivityIndicator(true);
    // This screen is the popup's delegate, so pushing a button there leads to onPopupButtonPushed
    // and away from the page.
    addConnectionErrorPopupAsChild(this, accessor);
}

void DungeonSpecialAreaSelectLayer::onPopupButtonPushed(PopupLayer*, int) { kiv::transitionTo(LayoutNames::DungeonMenuLayer); }

// --- The carousel -----------------------------------------------------------------------------

void DungeonSpecialAreaSelectLayer::updateView(float dt) {
    DungeonCarousel::Rest rest;
    // A false answer from restOf stops the frame here, since the code below uses rest.current as
    // an index into areas_.
    if (scrollView_ == nullptr || !carousel_.restOf(scrollView_, static_cast<int>(areas_.size()), rest)) return;
    carousel_.shadeRows(scrollView_, rest);
    // The picture is rebuilt just when another row becomes current; the fade below runs on each
    // update to follow the scrolling.
    if (rest.current != currentIndex_) {
        currentIndex_ = rest.current;
        showAreaImage(areas_[static_cast<std::size_t>(currentIndex_)]);
    }
    fadeAreaImage(rest.distance);
    if (carousel_.snap(scrollView_, rest, dt) && arrows_ != nullptr) arrows_->setVisible(true);
}

void DungeonSpecialAreaSelectLayer::showAreaImage(const Dungeon::Area& area) {
    if (areaImageBack_ == nullptr) return;
    // Clears the previous area's icon and badge, so that fadeAreaImage finds the new ones under
    // the same tags. If the new icon cannot be read, the panel shows none rather than the old one.
    areaImageBack_->removeAllChildren();
    const engine::Size panel = areaImageBack_->getContentSize();
    if (engine::Sprite* icon = kiv::createSprite("worlds/special_area_icons/" + std::to_string(area.id) + ".png")) {
        icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        icon->setPosition(panel.width / 2, panel.height / 2);
        areaImageBack_->addChild(icon, 1, kIconTag);
    }
    const std::string badgeName = badgeImageName(area.getRateStruct(false));
    // Returning here is the normal case for an area without a bonus or with one that has no badge
    // picture.
    if (badgeName.empty()) return;
    if (engine::Sprite* badge = kiv::createSprite(badgeName)) {
        badge->setPosition(kBadgeX, kBadgeY);
        areaImageBack_->addChild(badge, 2, kBadgeTag);
    }
}

void DungeonSpecialAreaSelectLayer::fadeAreaImage(float distance) {
    if (areaImageBack_ == nullptr) return;
    const unsigned char opacity = DungeonCarousel::pictureOpacity(distance);
    for (int tag : {kIconTag, kBadgeTag}) {
        // Either child may be absent, as an area can lack an icon or a badge.
        if (engine::Node* child = areaImageBack_->getChildByTag(tag)) child->setOpacity(opacity);
    }
}

// --- The table --------------------------------------------------------------------------------

ssize_t DungeonSpecialAreaSelectLayer::numberOfCellsInTableView(engine::TableView*) {
    // Counts the carousel's rows, not the areas; a row without an area gets a negative list index
    // in tableCellAtIndex.
    return DungeonCarousel::rowCount(static_cast<int>(areas_.size()));
}

engine::Size DungeonSpecialAreaSelectLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

engine::TableViewCell* DungeonSpecialAreaSelectLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // The cast gives null when no row is free for reuse and also when the free one is a plain
    // cell, such as the fallback made below; both cases load a new row.
    auto* cell = dynamic_cast<DungeonSpecialAreaCell*>(table->dequeueCell());
    if (cell != nullptr) {
        // A reused row may have been faded by an outro and would otherwise come back invisible.
        cell->cleanupIntroAnimation();
    } else {
        cell = dynamic_cast<DungeonSpecialAreaCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonSpecialAreaCell));
        // The table still gets a cell when the layout cannot be read; it is empty, and the rest of
        // the table stays usable.
        if (cell == nullptr) return engine::TableViewCell::create();
    }
    const int index = DungeonCarousel::listIndexOfRow(idx, static_cast<int>(areas_.size()));
    // Runs for blank rows as well, since a reused cell may have shown an area before.
    DungeonCarousel::prepareRow(cell, index >= 0);
    if (index >= 0) {
        cell->setArea(areas_[static_cast<std::size_t>(index)]);
        // Earlier rows are drawn over later ones: row 2 gets order -2 and row 3 gets -3, so row 2
        // covers row 3 where they overlap.
        cell->setLocalZOrder(static_cast<int>(-idx));
    }
    return cell;
}

void DungeonSpecialAreaSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // The listener does not swallow touches, so a touch that began on the panel can reach the list
    // too. It is handled in onScreenTouchEnded, and acting on it here would answer one tap twice.
    if (touchState_ == OnPanel) return;
    const int index = DungeonCarousel::listIndexOfRow(cell->getIdx(), static_cast<int>(areas_.size()));
    // Nothing can be chosen before updateView has found a current row, and blank rows lead
    // nowhere.
    if (currentIndex_ < 0 || index < 0) return;
    if (index != currentIndex_) {
        // A tap on another area just brings it into place; a further tap, once it is current,
        // enters it.
        carousel_.scrollTo(scrollView_, index, DungeonCarousel::kScrollSeconds);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    chosenIndex_ = index;
    outroWithCallback(this, callfunc_selector(DungeonSpecialAreaSelectLayer::transitionToStageSelect));
}

void DungeonSpecialAreaSelectLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    DungeonCarousel::highlight(cell);
}

void DungeonSpecialAreaSelectLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    DungeonCarousel::unhighlight(cell);
}

// --- Touches of the screen --------------------------------------------------------------------

bool DungeonSpecialAreaSelectLayer::onScreenTouchBegan(engine::Touch* touch) {
    // The panel is tested before the list because it lies above it: where the two overlap, the
    // touch counts as the panel's.
    if (kiv::isTouchInside(areaImageBack_, touch)) {
        touchState_ = OnPanel;
        return true;
    }
    if (kiv::isTouchInside(scrollView_, touch)) {
        touchState_ = OnList;
        return true;
    }
    touchState_ = NoTouch;
    // Refusing the touch means that no end of it is reported, so the state stays at NoTouch until
    // the next one begins.
    return false;
}

void DungeonSpecialAreaSelectLayer::onScreenTouchEnded(engine::Touch* touch) {
    // Without an open area the panel shows nothing and leads nowhere.
    if (touchState_ != OnPanel || !kiv::isTouchInside(areaImageBack_, touch) || currentIndex_ < 0) return;
    // Leads to the same transition as a tap on the current row, for the area whose picture the
    // panel shows.
    outroWithCallback(this, callfunc_selector(DungeonSpecialAreaSelectLayer::transitionToStageSelect));
}

// --- Moves ------------------------------------------------------------------------------------

void DungeonSpecialAreaSelectLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // The list is told to play its outro beside the screen's own; the selector goes to the base
    // class alone, so it is called for the screen's outro.
    if (scrollView_ != nullptr) scrollView_->outro();
    QVLayer::outroWithCallback(target, selector);
}

void DungeonSpecialAreaSelectLayer::transitionToStageSelect() {
    // The index is read when the outro calls back, not when the player taps, so it is checked
    // against the list as it stands by then.
    if (currentIndex_ < 0 || currentIndex_ >= static_cast<int>(areas_.size())) return;
    DungeonStageSelectLayer::showForArea(areas_[static_cast<std::size_t>(currentIndex_)].id);
}

// Goes to the same page as onBackPushed, with the yes sound in place of the no sound.
void DungeonSpecialAreaSelectLayer::onTogglePlayModePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    outroWithCallback(this, callfunc_selector(DungeonSpecialAreaSelectLayer::transitionToDungeonSelect));
}

void DungeonSpecialAreaSelectLayer::onBackPushed() {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(DungeonSpecialAreaSelectLayer::transitionToDungeonSelect));
}

void DungeonSpecialAreaSelectLayer::transitionToDungeonSelect() { kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer); }
