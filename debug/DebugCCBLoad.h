#pragma once

#include <string>
#include <vector>

#include "Classes/QVLayer.h"
#include "engine/base/Size.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class EventListenerTouchOneByOne;
}
namespace HomeApi {
class VersionCheck;
}

// A developer screen: a list of layouts; a tap on a row reads that layout, fills it with canned
// data where its screen needs some, and lays it over the list until the next tap anywhere. Main
// thread only.
class DebugCCBLoad : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    struct DebugCCBSetting {
        std::string layoutName;
        std::string displayName;  // may be empty: the layout's name shows
        int parameter = 0;
    };

    static constexpr float kRowHeight = 70;
    static constexpr float kRowFontSize = 23;

    static DebugCCBLoad* create();
    ~DebugCCBLoad() override;
    bool init() override;

    const std::vector<DebugCCBSetting>& getSettings() const { return settings_; }
    // The layout laid over the list, or null.
    engine::Node* getOpenNode() const { return openNode_; }

    void onEnter() override;
    void onExit() override;
    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    void makeSettings();
    void addTable();
    void addBackToTop();
    // Reads the row's layout and, when it loads, fills it and lays it over the list.
    void openRow(const DebugCCBSetting& setting);
    void fillWithCannedData(engine::Node* node, const DebugCCBSetting& setting);
    void closeOpenNode();

    std::vector<DebugCCBSetting> settings_;
    engine::Size cellSize_;
    engine::Node* openNode_ = nullptr;  // a child while open
    // Registered while the screen runs; before every other listener, so that a tap while a layout
    // is open only closes it.
    engine::EventListenerTouchOneByOne* closeListener_ = nullptr;
    HomeApi::VersionCheck* versionCheck_ = nullptr;
};
