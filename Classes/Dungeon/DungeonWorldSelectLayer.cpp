/*
 * Lets the player pick a world from a snapping list and carries the choice to the area list.
 * onEnter copies the worlds, fills the table and starts updateView, which on each frame finds the
 * current row, changes and fades the panel picture and snaps the list. Taps arrive by two ways,
 * the table's callbacks and the screen's own touch listener, and touchState_ tells a row tap from
 * a panel tap. Both ways end in openChosenWorld, which stores the index and starts the outro,
 * whose callback builds the area list. worlds_ has to be filled before rows or pictures are asked
 * for.
 */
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

}  // namespace

// The first value is the same kRowHeight that tableCellSizeForIndex reports, so the carousel and
// the table agree on the height of a row.
const DungeonCarousel::Settings DungeonWorldSelectLayer::kCarouselSettings{kRowHeight, 500, 0.05f, 5, true};

DungeonWorldSelectLayer* DungeonWorldSelectLayer::create() { return engine::create<DungeonWorldSelectLayer>(); }

DungeonWorldSelectLayer::DungeonWorldSelectLayer() : carousel_(kCarouselSettings) {
    members_.add("bgHolderNode", bgHolderNode_)
        .add("mainMenu", mainMenu_)
        .add("scrollView", tableView_)
        .add("titleHeader", titleHeader)
        .add("worldImageBack", worldImageBack_);
}

DungeonWorldSelectLayer::~DungeonWorldSelectLayer() {
    // The table holds this screen as data source and delegate, and as a child node it can outlive
    // this destructor's body, so both links are cut here.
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
    // The table needs its source and delegate before onEnter reloads it, since the reload asks
    // them for the row count, sizes and cells.
    if (tableView_ != nullptr) {
        tableView_->setDataSource(this);
        tableView_->setDelegate(this);
    }
}

// --- Entering and leaving ---------------------------------------------------------------------

void DungeonWorldSelectLayer::onEnter() {
    QVLayer::onEnter();
    // The screen works on its own copy, so the indexes it keeps stay valid for worlds_ even if the
    // collection changes meanwhile.
    worlds_ = Dungeon::WorldCollection::getInstance()->worlds;
    if (tableView_ != nullptr) {
        // Six rows of 170 make the view 1020 high, while the width stays as the layout set it. The
        // reload follows so that the rows are laid out for this height, and the offset is set last
        // because it needs the rows in place.
        tableView_->setViewSize(engine::Size(tableView_->getViewSize().width, kVisibleRows * kRowHeight));
        tableView_->reloadData();
        tableView_->setContentOffset(engine::Vec2(0, carousel_.offsetOf(getWorldIndexById(prevWorldId_))));
        carousel_.keepOffset(tableView_);
    }
    if (bgHolderNode_ != nullptr) {
        // Depth -1 puts the background behind the holder's other children; a picture that cannot
        // be made is left out.
        if (engine::Sprite* background = kiv::createSprite(kBackgroundPicture)) bgHolderNode_->addChild(background, -1);
    }
    addTouchListener();
    // An interval of 0 means every frame. onExit stops the update by the same key, so the two
    // strings must match.
    schedule([this](float dt) { updateView(dt); }, 0, "updateView");
}

void DungeonWorldSelectLayer::onExit() {
    unschedule("updateView");
    if (touchListener_ != nullptr) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        // Clearing the pointer lets addTouchListener make a new listener on the next onEnter; it
        // does nothing while one is set.
        touchListener_ = nullptr;
    }
    QVLayer::onExit();
}

// The first match wins. The result is -1 for an unknown id, and also before the first onEnter,
// while worlds_ is still empty.
int DungeonWorldSelectLayer::getWorldIndexById(int worldId) const {
    for (std::size_t i = 0; i < worlds_.size(); ++i) {
        if (worlds_[i].id == worldId) return static_cast<int>(i);
    }
    return -1;
}

void DungeonWorldSelectLayer::scrollToWorldByIndexInDuration(int index, float seconds) {
    if (tableView_ != nullptr) carousel_.scrollTo(tableView_, index, seconds);
}

// --- The carousel, every frame ----------------------------------------------------------------

void DungeonWorldSelectLayer::updateView(float dt) {
    DungeonCarousel::Rest rest;
    // Without a table, or when the carousel finds no row to report, the frame leaves the picture
    // and list as they are.
    if (tableView_ == nullptr || !carousel_.restOf(tableView_, static_cast<int>(worlds_.size()), rest)) return;
    carousel_.shadeRows(tableView_, rest);
    // The picture is exchanged only when another world becomes current, not on each frame. This
    // comes before the fade, so a new picture gets its opacity in the same frame.
    if (rest.current != currentIndex_) showPicture(rest.current);
    fadePicture(rest.distance);
    carousel_.snap(tableView_, rest, dt);
}

void DungeonWorldSelectLayer::showPicture(int index) {
    // The index is stored before anything can return early. Row taps therefore work without a
    // panel, and a picture that fails to load is not tried again on every frame.
    currentIndex_ = index;
    if (worldImageBack_ == nullptr) return;
    engine::Sprite* picture = kiv::createSprite(kPictureFolder + worlds_[static_cast<std::size_t>(index)].imageName);
    // The former icon goes even if the new one failed to load: an empty panel is better than the
    // icon of another world.
    worldImageBack_->removeAllChildren();
    if (picture == nullptr) return;
    const engine::Size panel = worldImageBack_->getContentSize();
    picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    picture->setPosition(panel.width / 2, panel.height / 2);
    worldImageBack_->addChild(picture, 1, kPictureTag);
}

void DungeonWorldSelectLayer::fadePicture(float distance) {
    if (worldImageBack_ == nullptr) return;
    // The picture is looked up by its tag, so an empty panel simply skips the fade.
    if (engine::Node* picture = worldImageBack_->getChildByTag(kPictureTag)) {
        picture->setOpacity(DungeonCarousel::pictureOpacity(distance));
    }
}

// --- The table --------------------------------------------------------------------------------

ssize_t DungeonWorldSelectLayer::numberOfCellsInTableView(engine::TableView*) {
    return DungeonCarousel::rowCount(static_cast<int>(worlds_.size()));
}

engine::Size DungeonWorldSelectLayer::tableCellSizeForIndex(engine::TableView*, ssize_t) {
    return engine::Size(kRowWidth, kRowHeight);
}

engine::TableViewCell* DungeonWorldSelectLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // A reused cell is taken first, and the layout is read only when none is free. If that fails
    // too, a plain empty cell is returned so that the table still gets a row.
    auto* cell = dynamic_cast<DungeonWorldCell*>(table->dequeueCell());
    if (cell == nullptr) cell = dynamic_cast<DungeonWorldCell*>(kiv::createNodeFromCCB(LayoutNames::DungeonWorldCell));
    if (cell == nullptr) return engine::TableViewCell::create();
    const int index = DungeonCarousel::listIndexOfRow(idx, static_cast<int>(worlds_.size()));
    // A negative index marks a row that stands for no world. prepareRow is told so, and setWorld
    // is skipped because there is no entry to read.
    DungeonCarousel::prepareRow(cell, index >= 0);
    if (index >= 0) cell->setWorld(worlds_[static_cast<std::size_t>(index)]);
    return cell;
}

void DungeonWorldSelectLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // A touch that began on the panel is answered by onTouchEndedOnScreen; handling it here as
    // well could open a world twice.
    if (touchState_ == OnPanel) return;
    const int index = DungeonCarousel::listIndexOfRow(cell->getIdx(), static_cast<int>(worlds_.size()));
    if (currentIndex_ < 0 || index < 0) return;
    // With world 2 current, a tap on world 4 only scrolls there; a tap on world 2 plays the sound
    // and opens it.
    if (index != currentIndex_) {
        scrollToWorldByIndexInDuration(index, DungeonCarousel::kScrollSeconds);
        return;
    }
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    openChosenWorld(index);
}

void DungeonWorldSelectLayer::tableCellHighlight(engine::TableView*, engine::TableViewCell* cell) { DungeonCarousel::highlight(cell); }

void DungeonWorldSelectLayer::tableCellUnhighlight(engine::TableView*, engine::TableViewCell* cell) {
    DungeonCarousel::unhighlight(cell);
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

// The panel is tested first, so where it overlaps the list the touch counts as the panel's. A
// touch outside both returns false: it is not swallowed and onTouchEnded is not called for it.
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
    // The finger must be lifted on the panel as well as put down there, so sliding off it cancels
    // the choice.
    if (touchState_ == OnPanel && kiv::isTouchInside(worldImageBack_, touch) && currentIndex_ >= 0) openChosenWorld(currentIndex_);
    if (currentIndex_ >= 0) scrollToWorldByIndexInDuration(currentIndex_, DungeonCarousel::kScrollSeconds);
    // A later row tap is judged by its own touch.
    touchState_ = NoTouch;
}

// --- Moves ------------------------------------------------------------------------------------

void DungeonWorldSelectLayer::openChosenWorld(int index) {
    // The callback selector takes no argument, so the index waits in chosenIndex_ until the outro
    // is over.
    chosenIndex_ = index;
    outroWithCallback(this, callfunc_selector(DungeonWorldSelectLayer::transitionToDungeonSelectWithArea));
}

void DungeonWorldSelectLayer::outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) {
    // The table has an outro of its own, started together with that of the screen.
    if (tableView_ != nullptr) tableView_->outro();
    QVLayer::outroWithCallback(target, selector);
}

void DungeonWorldSelectLayer::transitionToDungeonSelectWithArea() {
    // This is public and also runs later than the tap, so the index is checked again before
    // worlds_ is read.
    if (chosenIndex_ < 0 || chosenIndex_ >= static_cast<int>(worlds_.size())) return;
    auto* areaList = dynamic_cast<DungeonAreaSelectLayer*>(kiv::createNodeFromCCB(LayoutNames::DungeonAreaSelectLayer));
    // If the layout does not yield the expected class, the area list is opened by name, without a
    // chosen world.
    if (areaList == nullptr) {
        kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer);
        return;
    }
    // The world is handed over before the transition, so the area list already knows it when it
    // enters.
    areaList->setWorld(worlds_[static_cast<std::size_t>(chosenIndex_)]);
    kiv::transitionTo(areaList, LayoutNames::DungeonAreaSelectLayer);
}

void DungeonWorldSelectLayer::transitionToDungeonSelect() { kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer); }

void DungeonWorldSelectLayer::transitionToDungeonSelectSpecial() {
    kiv::transitionTo(LayoutNames::DungeonSpecialAreaSelectLayer);
}

void DungeonWorldSelectLayer::onBackPushed() {
    // Going back to a known world takes the same path as tapping it. If prevWorldId_ is 0 and no
    // world has that id, the search gives -1 and area_.isSpecial picks the list instead.
    const int previous = getWorldIndexById(prevWorldId_);
    if (previous >= 0) {
        openChosenWorld(previous);
        return;
    }
    outroWithCallback(this, area_.isSpecial ? callfunc_selector(DungeonWorldSelectLayer::transitionToDungeonSelectSpecial)
                                            : callfunc_selector(DungeonWorldSelectLayer::transitionToDungeonSelect));
}
