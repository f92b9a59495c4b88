/*
 * Declares a screen that is its own table source and delegate, so rows, touches and the per-frame
 * update all work on the same state. The carousel does the arithmetic of rows and offsets, while
 * the screen holds the worlds and the current index. A caller sets the previous world before the
 * screen enters, because onEnter reads it to place the list.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonCarousel.h"
#include "Classes/DungeonArea.h"
#include "Classes/DungeonWorld.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
class Touch;
}  // namespace engine

class DungeonTableView;
class MainMenuLayer;

// The normal worlds as a vertical carousel (layout "DungeonCCB/DungeonWorldSelectLayer") that
// snaps to one row, with the current world's large icon on the "worldImageBack" panel. Tapping
// the current row or the panel opens the area list on that world; tapping another row scrolls
// it into place. Main thread only.
class DungeonWorldSelectLayer : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonWorldSelectLayer";
    static constexpr float kRowWidth = 524;
    // Used for the cell size, the view height and the carousel settings, so a change here moves
    // all three together.
    static constexpr float kRowHeight = 170;
    static constexpr int kVisibleRows = 6;
    // Tags a child of worldImageBack_, where fadePicture looks for the icon.
    static constexpr int kPictureTag = 1;
    static const DungeonCarousel::Settings kCarouselSettings;

    static DungeonWorldSelectLayer* create();

    DungeonWorldSelectLayer();
    ~DungeonWorldSelectLayer() override;

    // Takes a world id, not an index. It decides the row shown on entering and where the back
    // button leads.
    void setPrevWorldId(int worldId) { prevWorldId_ = worldId; }
    // Stays -1 until updateView has found a current row; taps open nothing before that.
    int getCurrentIndex() const { return currentIndex_; }
    int getWorldIndexById(int worldId) const;
    // The index counts worlds, not table rows, and is passed on without a range check.
    void scrollToWorldByIndexInDuration(int index, float seconds);
    DungeonTableView* getTableView() const { return tableView_; }

    virtual void onBackPushed();
    virtual void updateView(float dt);
    virtual void transitionToDungeonSelect();
    virtual void transitionToDungeonSelectWithArea();
    virtual void transitionToDungeonSelectSpecial();

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    std::string getPageTitle() override;
    void onEnter() override;
    void onExit() override;
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Where the touch under way began; set at its start and back to NoTouch at its end.
    enum TouchState { NoTouch = 0, OnList = 1, OnPanel = 2 };

    void addTouchListener();
    bool onTouchBeganOnScreen(engine::Touch* touch);
    void onTouchEndedOnScreen(engine::Touch* touch);
    void showPicture(int index);
    void fadePicture(float distance);
    void openChosenWorld(int index);

    DungeonCarousel carousel_;
    // Filled anew on each onEnter; currentIndex_ and chosenIndex_ are positions in it.
    std::vector<Dungeon::World> worlds_;
    int currentIndex_ = -1;
    // The world to open after the outro. It can differ from currentIndex_, as when the back button
    // returns to the previous world.
    int chosenIndex_ = -1;
    TouchState touchState_ = NoTouch;
    int prevWorldId_ = 0;
    Dungeon::Area area_;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // owned by the dispatcher

    kiv::LayoutMemberBinder members_;
    engine::Node* bgHolderNode_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    DungeonTableView* tableView_ = nullptr;
    engine::Sprite* worldImageBack_ = nullptr;
};
