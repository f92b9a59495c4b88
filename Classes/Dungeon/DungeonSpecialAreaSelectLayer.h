/*
 * Declares the screen for picking one of the special areas. It is both data source and delegate of
 * its own table, so the table view pulls rows from it and reports touches back to it, while popups
 * and the request it owns answer through their own callbacks. The row callbacks, the touch
 * handlers and the area panel share one state: the area list, the carousel and the two row
 * indexes, which start at -1 for no row. The widget pointers start null and come from the layout,
 * so they are of no use before the layout has loaded.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/Dungeon/DungeonCarousel.h"
#include "Classes/DungeonArea.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "Classes/RateStruct.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
// Forward declarations are enough here because the header only holds pointers to these types; a
// source file that calls their methods needs the full headers.
class ControlButton;
class EventListenerTouchOneByOne;
class Sprite;
}  // namespace engine

namespace HomeApi {
// Incomplete in this header, so any code that deletes request_ must include the full type first.
class Dungeons;
}  // namespace HomeApi

class DungeonTableView;
class MainMenuLayer;

// The special (event) areas open now (layout "DungeonCCB/DungeonSpecialAreaSelectLayer"), as a
// carousel that settles on one row at a time; the large icon of the current area and its bonus
// badge stand on the "areaImageBack" panel. Tapping the current row or the panel opens the
// area's stage list; tapping another row scrolls it into place. Main thread only.
class DungeonSpecialAreaSelectLayer : public QVLayer,
                                      public PopupLayerDelegate,
                                      public engine::TableViewDataSource,
                                      public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonSpecialAreaSelectLayer";
    static constexpr float kCellWidth = 524;
    static constexpr float kCellHeight = 190;
    static constexpr int kRowsInView = 6;
    static constexpr float kHeaderHeight = 120;
    static constexpr int kIconTag = 1;
    static constexpr int kBadgeTag = 2;
    static constexpr float kBadgeX = 36;
    static constexpr float kBadgeY = 39;
    // Not constexpr like its neighbours, so it needs exactly one definition in a source file.
    static const DungeonCarousel::Settings kCarouselSettings;

    // Tells which part of the screen a touch belongs to; NoTouch is the resting value that
    // touchState_ starts with.
    enum TouchState { NoTouch = 0, OnList = 1, OnPanel = 2 };

    static DungeonSpecialAreaSelectLayer* create();

    DungeonSpecialAreaSelectLayer();
    ~DungeonSpecialAreaSelectLayer() override;
    // Copying is off because request_ is a raw owning pointer: a copy would leave two layers each
    // taking themselves for its owner.
    DungeonSpecialAreaSelectLayer(const DungeonSpecialAreaSelectLayer&) = delete;
    DungeonSpecialAreaSelectLayer& operator=(const DungeonSpecialAreaSelectLayer&) = delete;

    // The badge image of a bonus ("DungeonCCB/images/stage/stage_<kind><value>.png"), or empty
    // when its kind or its value has no badge.
    static std::string badgeImageName(const RateStruct& rate);

    // Returns a reference into the layer, so it must not be kept beyond the layer's life, and
    // references to elements do not survive a refill of the list.
    const std::vector<Dungeon::Area>& getAreas() const { return areas_; }
    // Can be -1, so check it before using it as an index into getAreas().
    int getCurrentIndex() const { return currentIndex_; }
    DungeonTableView* getTableView() const { return scrollView_; }
    // Ownership stays with the layer; the pointer is null until a request has been made, and
    // callers must not delete it.
    HomeApi::Dungeons* getRequest() const { return request_; }

    std::string getPageTitle() override;
    void onTogglePlayModePushed(engine::Ref* sender, engine::Control::EventType event);
    void onBackPushed();
    void updateView(float dt);
    // Overriding one overload hides the base class's others of the same name, which is why the
    // using declaration has to follow.
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    using QVLayer::outroWithCallback;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    // The same name hiding applies here, so the using declaration keeps the base class's other
    // forms of requestFailed callable.
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    void onEnter() override;
    void onExit() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void listOpenAreas();
    void listenToTouches();
    bool onScreenTouchBegan(engine::Touch* touch);
    void onScreenTouchEnded(engine::Touch* touch);
    void showAreaImage(const Dungeon::Area& area);
    void fadeAreaImage(float distance);
    void transitionToStageSelect();
    void transitionToDungeonSelect();

    kiv::LayoutMemberBinder members_;
    engine::Node* bgHolderNode_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    DungeonTableView* scrollView_ = nullptr;
    engine::Sprite* areaImageBack_ = nullptr;
    engine::ControlButton* playModeButton_ = nullptr;
    engine::Sprite* arrows_ = nullptr;

    // Holds the areas by value, so the list does not depend on the lifetime of the place they were
    // read from.
    std::vector<Dungeon::Area> areas_;
    DungeonCarousel carousel_;
    int currentIndex_ = -1;
    int chosenIndex_ = -1;
    TouchState touchState_ = NoTouch;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;  // held by the dispatcher
    HomeApi::Dungeons* request_ = nullptr;                         // owned
};
