#include "Classes/Dungeon/DungeonWorldSelectLayer.h"

#include "Classes/Dungeon/DungeonAreaSelectLayer.h"
#include "Classes/Dungeon/DungeonTableView.h"
#include "Classes/Dungeon/DungeonWorldCell.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "ワールド選択";
constexpr const char* kBackgroundPicture = "worlds/world_1.png";
constexpr const char* kPictureFolder = "worlds/icon_";
const engine::Color3B kPlateTint(128, 128, 128);
constexpr float kHighlightScale = 1.1f;

DungeonCarouselSnap::Settings carouselSettings() {
    DungeonCarouselSnap::Settings settings;
    settings.rowHeight = DungeonWorldSelectLayer::kRowHeight;
    settings.tolerance = 0.05f;
    settings.minimumStep = 5;
    settings.glideSpeed = 500;
    settings.clampToList = true;
    return settings;
}

float highlightShift(engine::Node* cell) { return static_cast<float>(static_cast<int>(cell->getContentSize().width / 10)); }

}  // namespace

DungeonWorldSelectLayer* DungeonWorldSelectLayer::create() { return engine::create<DungeonWorldSelectLayer>(); }

DungeonWorldSelectLayer::DungeonWorldSelectLayer() : snap_(carouselSettings()) {
    members_.add("bgHolderNode", bgHolderNode_)
        .add("mainMenu", mainMenu_)
        .add("scrollView", tableView_)
        .add("titleHeader", titleHeader)
        .add("worldImageBack", worldImageBack_);
}

DungeonWorldSelectLayer::~DungeonWorldSelectLayer() {
    if (tableView_ != nullptr) {
        tableView_->setDataSource(nullptr);
        tableView_->setDelegate(nullptr);
    }
}

std::string DungeonWorldSelectLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding ---------------------------------------------------------------------------

bool DungeonWorldSelectLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonWorldSelectLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Dungeon);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->setCallback(this, callfunc_selector(DungeonWorldSelectLayer::onBackPushed));
    }
    if (tableView_ != nullptr) {
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
    }
}

// --- Entering and leaving ---------------------------------------------------------------------

void DungeonWorldSelectLayer::onEnter() {
    QVLayer::onEnter();
    worlds_ = Dungeon::WorldCollection::getInstance()->worlds;
    if (tableView_ != nullptr) {
        tableView_->setViewSize(engine::Size(tableView_->getViewSize().width, kVisibleRows * kRowHeight));
        tableView_->reloadData();
        tableView_->setContentOffset(engine::Vec2(0, snap_.offsetOfRow(getWorldIndexById(prevWorldId_))));
        storedOffsetY_ = tableView_->getContentOffset().y;
    }
    if (bgHolderNode_ != nullptr) {
        if (engine::Sprite* background = kiv::createSprite(kBackgroundPicture)) bgHolderNode_->addChild(background, -1);
    }
    addTouchListener();
    schedule([this](float dt) { updateView(dt); }, 0, "updateView");
}

void DungeonWorldSelectLayer::onExit() {
    unschedule("updateView");
    if (touchListener_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    QVLayer::onExit();
}

int DungeonWorldSelectLayer::getWorldIndexById(int worldId) const {
    for (std::size_t i = 0; i < worlds_.size(); ++i) {
        if (worlds_[i].id == worldId) return static_cast<int>(i);
    }
    return -1;
}

void DungeonWorldSelectLayer::scrollToWorldByIndexInDuration(int index, float seconds) {
    if (tableView_ != nullptr) tableView_->setContentOffsetInDuration(engine::Vec2(0, snap_.offsetOfRow(index)), seconds);
}

// --- The carousel, every frame ----------------------------------------------------------------

void DungeonWorldSelectLayer::updateView(float dt) {
    if (worlds_.empty() || tableView_ == nullptr) return;
    const float offsetY = tableView_->getContentOffset().y;
    const float moved = offsetY - storedOffsetY_;
    storedOffsetY_ = offsetY;
    const DungeonCarouselSnap::Position position = snap_.positionAt(offsetY, static_cast<int>(worlds_.size()));
    showRow(position.current + kRowsBefore, DungeonCarouselSnap::currentScale(position.distance),
            DungeonCarouselSnap::currentGrey(position.distance));
    if (position.current != currentIndex_) showPicture(position.current);
    fadePicture(position.distance);
    snap(moved, dt, position);
    if (position.current > 0) {
        const float nearness = DungeonCarouselSnap::nearnessBefore(position);
        showRow(position.current + kRowsBefore - 1, DungeonCarouselSnap::neighbourScale(nearness),
                DungeonCarouselSnap::neighbourGrey(nearness));
    }
    const float nearness = DungeonCarouselSnap::nearnessAfter(position);
    showRow(position.current + kRowsBefore + 1, DungeonCarouselSnap::neighbourScale(nearness),
            DungeonCarouselSnap::neighbourGrey(nearness));
}

void DungeonWorldSelectLayer::showRow(ssize_t row, float scale, std::uint8_t grey) {
    auto* cell = dynamic_cast<DungeonWorldCell*>(tableView_->cellAtIndex(row));
    engine::Node* plate = cell != nullptr ? cell->getPlate() : nullptr;
    if (plate == nullptr) return;
    plate->setScale(scale);
    plate->setColor(engine::Color3B(grey, grey, grey));
}

void DungeonWorldSelectLayer::showPicture(int index) {
    currentIndex_ = index;
    if (worldImageBack_ == nullptr) return;
    engine::Sprite* picture = kiv::createSprite(kPictureFolder + worlds_[static_cast<std::size_t>(index)].imageName);
    worldImageBack_->removeAllChildren();
    if (picture == nullptr) return;
    const engine::Size panel = worldImageBack_->getContentSize();
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(panel.width / 2, panel.height / 2);
    worldImageBack_->addChild(picture, 1, kPictureTag);
}

void DungeonWorldSelectLayer::fadePicture(float distance) {
    if (worldImageBack_ == nullptr) return;
    if (engine::Node* picture = worldImageBack_->getChildByTag(kPictureTag)) {
        picture->setOpacity(DungeonCarouselSnap::pictureOpacity(distance));
    }
}

void DungeonWorldSelectLayer::snap(float moved, float dt, const DungeonCarouselSnap::Position& position) {
    const float offsetY = tableView_->getContentOffset().y;
    const std::optional<float> snapped = snap_.snappedOffset(offsetY, moved, dt, tableView_->isDragging(), position);
    if (snapped && *snapped != offsetY) tableView_->setContentOffset(engine::Vec2(0, *snapped));
}

// --- The table --------------------------------------------------------------------------------

ssize_t DungeonWorldSelectLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(kRowsBefore + worlds_.size() + kRowsAfter);
}

engine::Size DungeonWorldSelectLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* DungeonWorldSelectLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* cell = dynamic_cast<DungeonWorldCell*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<DungeonWorldCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonWorldCell));
    if (cell == nullptr) return engine::TableViewCell::create();
    const ssize_t index = idx - kRowsBefore;
    const bool listed = index >= 0 && index < static_cast<ssize_t>(worlds_.size());
    cell->setVisible(listed);
    if (listed) cell->setWorld(worlds_[static_cast<std::size_t>(index)]);
    if (engine::Node* plate = cell->getPlate()) plate->setColor(kPlateTint);
    return cell;
}

void DungeonWorldSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    if (touchState_ == OnPanel) return;
    const int index = static_cast<int>(cell->getIdx()) - kRowsBefore;
    if (currentIndex_ < 0 || index < 0 || index >= static_cast<int>(worlds_.size())) return;
    if (index != currentIndex_) {
        scrollToWorldByIndexInDuration(index, kScrollSeconds);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    openChosenWorld(index);
}

void DungeonWorldSelectLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) {
    cell->setScale(kHighlightScale);
    cell->setPositionX(cell->getPositionX() - highlightShift(cell));
}

void DungeonWorldSelectLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    cell->setScale(1.0f);
    cell->setPositionX(cell->getPositionX() + highlightShift(cell));
}

// --- Touches on the screen --------------------------------------------------------------------

void DungeonWorldSelectLayer::addTouchListener() {
    if (touchListener_ != nullptr) return;
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    if (touchListener_ == nullptr) return;
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](engine::Touch* touch, engine::Event*) { return onTouchBeganOnScreen(touch); };
    touchListener_->onTouchEnded = [this](engine::Touch* touch, engine::Event*) { onTouchEndedOnScreen(touch); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

bool DungeonWorldSelectLayer::onTouchBeganOnScreen(engine::Touch* touch) {
    if (kiv::isTouchInside(worldImageBack_, touch)) {
        touchState_ = OnPanel;
    } else if (kiv::isTouchInside(tableView_, touch)) {
        touchState_ = OnList;
    } else {
        touchState_ = NoTouch;
    }
    return touchState_ != NoTouch;
}

void DungeonWorldSelectLayer::onTouchEndedOnScreen(engine::Touch* touch) {
    if (touchState_ == OnPanel && kiv::isTouchInside(worldImageBack_, touch) && currentIndex_ >= 0) openChosenWorld(currentIndex_);
    if (currentIndex_ >= 0) scrollToWorldByIndexInDuration(currentIndex_, kScrollSeconds);
    // A later row tap is judged by its own touch.
    touchState_ = NoTouch;
}

// --- Moves ------------------------------------------------------------------------------------

void DungeonWorldSelectLayer::openChosenWorld(int index) {
    chosenIndex_ = index;
    outroWithCallback(this, callfunc_selector(DungeonWorldSelectLayer::transitionToDungeonSelectWithArea));
}

void DungeonWorldSelectLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    if (tableView_ != nullptr) tableView_->outro();
    QVLayer::outroWithCallback(target, selector);
}

void DungeonWorldSelectLayer::transitionToDungeonSelectWithArea() {
    if (chosenIndex_ < 0 || chosenIndex_ >= static_cast<int>(worlds_.size())) return;
    auto* areaList = dynamic_cast<DungeonAreaSelectLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonAreaSelectLayer));
    if (areaList == nullptr) {
        kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer);
        return;
    }
    areaList->setWorld(worlds_[static_cast<std::size_t>(chosenIndex_)]);
    kiv::transitionTo(areaList, LayoutNames::DungeonAreaSelectLayer);
}

void DungeonWorldSelectLayer::transitionToDungeonSelect() { kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer); }

void DungeonWorldSelectLayer::transitionToDungeonSelectSpecial() {
    kiv::transitionTo(LayoutNames::DungeonSpecialAreaSelectLayer);
}

void DungeonWorldSelectLayer::onBackPushed() {
    const int previous = getWorldIndexById(prevWorldId_);
    if (previous >= 0) {
        openChosenWorld(previous);
        return;
    }
    outroWithCallback(this, area_.isSpecial ? callfunc_selector(DungeonWorldSelectLayer::transitionToDungeonSelectSpecial)
                                            : callfunc_selector(DungeonWorldSelectLayer::transitionToDungeonSelect));
}
