#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/DungeonArea.h"
#include "Classes/DungeonStage.h"
#include "Classes/LayoutMemberBinder.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Sprite;
}  // namespace engine

class DungeonTableView;
class MainMenuLayer;

// The stage list of one area (layout "DungeonCCB/DungeonStageSelectLayer"): the normal or the
// hard stages, by the mode saved for the area's world (a special area always lists its normal
// stages), first stage at the top. A stage the player's maximum stamina covers opens the stage
// entry; one it does not is greyed and ignores taps. The opener loads the layout and gives it
// the area with setAreaId, and the world id when it knows it. Main thread only.
class DungeonStageSelectLayer : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Dungeon/DungeonStageSelectLayer";
    static constexpr const char* kIntroTimeline = "Intro";
    static constexpr float kCellWidth = 560;
    static constexpr float kCellHeight = 134;
    // The first battle's guide, from the table's middle and top.
    static constexpr float kGuideOffsetX = 157;
    static constexpr float kGuideOffsetY = 74;

    static DungeonStageSelectLayer* create();
    // Reads the layout, gives it the world (-1 when the opener does not know it) and the area,
    // and replaces the running scene with it at once; an unknown area leads to the area list.
    static void showForArea(int areaId, int worldId = -1);

    DungeonStageSelectLayer();

    // False, with the move to the area list requested, when the map holds no such area.
    bool setAreaId(int areaId);
    void setWorldId(int worldId) { worldId_ = worldId; }
    int getWorldId() const { return worldId_; }
    const Dungeon::Area& getArea() const { return area_; }
    // The listed stages, in the area's order.
    std::vector<Dungeon::Stage> getStages();
    DungeonTableView* getTableView() const { return scrollView_; }

    std::string getPageTitle() override;
    void onBackPushed();
    void outroWithCallback(engine::Ref* target, engine::SEL_CallFunc selector) override;
    using QVLayer::outroWithCallback;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellUnhighlight(engine::TableView* table, engine::TableViewCell* cell) override;

    void completedAnimationSequenceNamed(const std::string& name) override;
    void onEnter() override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void onStageSelect(ssize_t index);
    void transitionToDungeonSelect();
    void transitionToDungeonSelectSpecial();
    void transitionToDungeonEntry();
    bool isHardMode() const;
    void showHardIcon();
    void showBackground();
    void showGuideToFirstBattle();

    kiv::LayoutMemberBinder members_;
    engine::Node* bgHolderNode_ = nullptr;  // members from the layout
    MainMenuLayer* mainMenu_ = nullptr;
    DungeonTableView* scrollView_ = nullptr;
    engine::Sprite* hardIcon_ = nullptr;

    Dungeon::Area area_;
    int worldId_ = -1;
    ssize_t selectedIndex_ = -1;
};
