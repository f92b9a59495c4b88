/*
 * Runs the screen that lists one area's stages and leads on to the entry screen of the stage
 * picked. showForArea loads the layout and sets the world before the area, because setAreaId
 * reloads the table and the rows depend on that world's hard mode. The table then asks this layer
 * for its rows, which are read afresh from getStages() each time. A pick is kept in selectedIndex_
 * while the outro plays, and transitionToDungeonEntry reads it afterwards. Going back leads to the
 * special or the ordinary area list, depending on the area shown.
 */
#include "Classes/Dungeon/DungeonStageSelectLayer.h"

#include "Classes/DataManager.h"
#include "Classes/Dungeon/DungeonEntryLayer.h"
#include "Classes/Dungeon/DungeonStageCell.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Sprite.h"

namespace {

// Stands in the header only until setAreaId puts the area's own name there.
constexpr const char* kPageTitle = "ダンジョン名";
// The one area whose stage list can show the guide arrow.
constexpr int kFirstBattleAreaId = 1;

}  // namespace

DungeonStageSelectLayer* DungeonStageSelectLayer::create() { return engine::create<DungeonStageSelectLayer>(); }

void DungeonStageSelectLayer::showForArea(int areaId, int worldId) {
    auto* screen = dynamic_cast<DungeonStageSelectLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonStageSelectLayer));
    // Without a node of this type there is nothing to give the ids to, so the screen is opened by
    // its layout name alone.
    if (screen == nullptr) {
        kiv::transitionTo(LayoutNames::DungeonStageSelectLayer);
        return;
    }
    screen->setWorldId(worldId);
    // On failure setAreaId has already started a move to the area list, so a second transition
    // must not follow.
    if (screen->setAreaId(areaId)) kiv::transitionTo(screen, LayoutNames::DungeonStageSelectLayer);
}

DungeonStageSelectLayer::DungeonStageSelectLayer() {
    members_.add("bgHolderNode", bgHolderNode_)
        .add("mainMenu", mainMenu_)
        .add("scrollView", scrollView_)
        .add("titleHeader", titleHeader)
        .add("hardIcon", hardIcon_);
}

std::string DungeonStageSelectLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonStageSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonStageSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
        // Draws the menu above siblings that keep the default order of 0.
        mainMenu_->setLocalZOrder(1);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonStageSelectLayer::onBackPushed));
    }
    if (scrollView_ != nullptr) {
        scrollView_->setDirection(engine::ScrollView::Direction::VERTICAL);
        // Puts index 0 at the top; showGuideToFirstBattle relies on this when it aims at the upper
        // edge of the list.
        scrollView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
        // No reload is asked for here because the area is not known yet; setAreaId does it once
        // area_ is filled.
        scrollView_->setDataSource(this);
        scrollView_->setDelegate(this);
    }
}

void DungeonStageSelectLayer::onEnter() {
    QVLayer::onEnter();
    // Needed to hear the intro's end in completedAnimationSequenceNamed, which takes the delegate
    // away again.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(this);
    // Reads the saved mode anew on each entry, so the icon does not depend on setAreaId alone.
    showHardIcon();
}

// --- The area ---------------------------------------------------------------------------------

bool DungeonStageSelectLayer::setAreaId(int areaId) {
    const Dungeon::Area* area = Dungeon::WorldCollection::getInstance()->findArea(areaId);
    if (area == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d area %d not found.", __PRETTY_FUNCTION__, __LINE__, areaId);
        // An unknown id sends the player to the area list, and the false result tells the caller
        // not to open this screen.
        kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer);
        return false;
    }
    // Must come before the steps below: the background, the title and the table's rows are all
    // read from area_.
    area_ = *area;
    showBackground();
    showHardIcon();
    if (titleHeader != nullptr) titleHeader->setTitle(area_.name);
    if (scrollView_ != nullptr) scrollView_->reloadData();
    return true;
}

std::vector<Dungeon::Stage> DungeonStageSelectLayer::getStages() {
    // A special area uses its normal stages whatever the saved hard mode says, so no world is
    // looked up for it.
    if (area_.isSpecial) return area_.normalStages;
    // -1 means that no world was set. The lookup result is kept for later calls, which is why this
    // method cannot be const. If the area belongs to world 2, worldId_ becomes 2, and the hard
    // stages are returned when hard mode is saved for world 2.
    if (worldId_ == -1) worldId_ = Dungeon::WorldCollection::getInstance()->findWorldIdFromAreaId(area_.id);
    return isHardMode() ? area_.hardStages : area_.normalStages;
}

bool DungeonStageSelectLayer::isHardMode() const { return kiv::SaveDataManager::getInstance()->isWorldHardMode(worldId_); }

void DungeonStageSelectLayer::showHardIcon() {
    if (hardIcon_ != nullptr) hardIcon_->setVisible(isHardMode());
}

void DungeonStageSelectLayer::showBackground() {
    if (bgHolderNode_ == nullptr) return;
    // Clears the previous picture first, so that setting another area does not stack backgrounds.
    bgHolderNode_->removeAllChildren();
    // An area without a background sprite leaves the holder empty.
    if (engine::Sprite* background = area_.getBackgroundSprite()) bgHolderNode_->addChild(background);
}

// --- The first battle's guide -----------------------------------------------------------------

void DungeonStageSelectLayer::completedAnimationSequenceNamed(const std::string& name) {
    if (name == kIntroTimeline) {
        showGuideToFirstBattle();
        // Once the intro is over the delegate is dropped, so later timelines are not reported here
        // and the guide is tried once per entry; onEnter sets the delegate again.
        if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
    }
    // The base class gets every reported name, the intro's included.
    QVLayer::completedAnimationSequenceNamed(name);
}

void DungeonStageSelectLayer::showGuideToFirstBattle() {
    if (area_.id != kFirstBattleAreaId || scrollView_ == nullptr) return;
    if (!DataManager::sharedDataManager()->needTutorialGuideToBattle()) return;
    // The arrow is centred on the list and aimed at the middle of its first row, half a row below
    // the top edge, before the offsets are added. For a list whose top is at 700 and rows 120
    // high, that middle is at 700 - 60 = 640.
    const engine::Rect box = scrollView_->getBoundingBox();
    setGuideArrow(engine::Vec2(box.getMidX() + kGuideOffsetX, box.getMaxY() - kCellHeight / 2 + kGuideOffsetY),
                  GuideArrowNode::GuideDirection::Down, scrollView_->getLocalZOrder());
}

// --- The table --------------------------------------------------------------------------------

ssize_t DungeonStageSelectLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(getStages().size());
}

engine::Size DungeonStageSelectLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kCellWidth, kCellHeight); }

engine::TableViewCell* DungeonStageSelectLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // With no row to reuse, the cast gives null and a new one is loaded from the layout.
    auto* cell = dynamic_cast<DungeonStageCell*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<DungeonStageCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonStageCell));
    // The table still needs a cell for this index, so a plain empty one takes the place of a row
    // that could not be loaded.
    if (cell == nullptr) return engine::TableViewCell::create();
    // One local copy serves both the bounds check and the access, as each getStages() call returns
    // a new vector.
    const std::vector<Dungeon::Stage> stages = getStages();
    if (idx >= 0 && idx < static_cast<ssize_t>(stages.size())) cell->setStage(stages[static_cast<std::size_t>(idx)]);
    // Keeps the row behind siblings that have the default order of 0.
    cell->setLocalZOrder(-1);
    return cell;
}

void DungeonStageSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Played before onStageSelect checks the stage, so a tap on a greyed row sounds too.
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    onStageSelect(cell->getIdx());
}

void DungeonStageSelectLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    // The cast passes over the plain cells that tableCellAtIndex returns when a row cannot be
    // loaded.
    if (auto* row = dynamic_cast<DungeonStageCell*>(cell)) row->setHighlighted(true);
}

void DungeonStageSelectLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    if (auto* row = dynamic_cast<DungeonStageCell*>(cell)) row->setHighlighted(false);
}

void DungeonStageSelectLayer::onStageSelect(ssize_t index) {
    const std::vector<Dungeon::Stage> stages = getStages();
    if (index < 0 || index >= static_cast<ssize_t>(stages.size())) return;
    // A greyed row still gets the table's touches, so the rule of DungeonStageCell::setStage is
    // applied again and the two must stay in step. With a maximum of 40, a cost of 40 goes on and
    // 41 stops here. Current stamina plays no part in this check.
    if (DataManager::sharedDataManager()->getPlayer()->getStaminaMax() < stages[static_cast<std::size_t>(index)].stamina) {
        QVLogger::log(QVLogger::Debug, "%s:%d stamin is tarinai!", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // Has to be stored before the outro starts, because the selector takes no arguments and
    // transitionToDungeonEntry finds the choice only here.
    selectedIndex_ = index;
    outroWithCallback(this, callfunc_selector(DungeonStageSelectLayer::transitionToDungeonEntry));
}

// --- Moves ------------------------------------------------------------------------------------

void DungeonStageSelectLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // Starts the list's own outro along with the screen's; the selector is left to the base class.
    if (scrollView_ != nullptr) scrollView_->outro();
    QVLayer::outroWithCallback(target, selector);
}

void DungeonStageSelectLayer::transitionToDungeonEntry() {
    const std::vector<Dungeon::Stage> stages = getStages();
    // The stages are fetched again after the outro, so the stored index is checked against this
    // new list rather than the one it was picked from.
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<ssize_t>(stages.size())) return;
    kiv::transitionTo(DungeonEntryLayer::createEntryLayer(stages[static_cast<std::size_t>(selectedIndex_)]),
                      LayoutNames::DungeonEntryLayer);
}

void DungeonStageSelectLayer::onBackPushed() {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // The area's kind decides which list the player returns to; both ways play the outro first.
    if (area_.isSpecial) {
        outroWithCallback(this, callfunc_selector(DungeonStageSelectLayer::transitionToDungeonSelectSpecial));
    } else {
        outroWithCallback(this, callfunc_selector(DungeonStageSelectLayer::transitionToDungeonSelect));
    }
}

// This and the next method exist apart because callfunc_selector takes a member function without
// parameters, so the target layout cannot be passed along.
void DungeonStageSelectLayer::transitionToDungeonSelect() { kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer); }

void DungeonStageSelectLayer::transitionToDungeonSelectSpecial() {
    kiv::transitionTo(LayoutNames::DungeonSpecialAreaSelectLayer);
}
