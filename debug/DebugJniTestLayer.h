/*
 * Declares a layer that is at once the data source and delegate of its own table and the delegate
 * of two pickers. The row count, the cells and the taps all go by the same index into one vector,
 * so a new row needs only a new entry there.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Classes/QVPickerDelegate.h"
#include "Classes/QVPickerViewDelegate.h"
#include "engine/core/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

class QVPicker;
class QVPickerView;

// A developer screen: five calls into the Android side, each result in a message popup. Main
// thread only.
class DebugJniTestLayer : public engine::Layer,
                          public engine::TableViewDataSource,
                          public engine::TableViewDelegate,
                          public QVPickerDelegate,
                          public QVPickerViewDelegate {
public:
    // Cells have this fixed size whatever the window's width, with the label centred at 320, 40.
    static constexpr float kRowWidth = 640;
    static constexpr float kRowHeight = 80;

    static DebugJniTestLayer* create();
    ~DebugJniTestLayer() override;
    bool init() override;

    // A message popup titled "Jni Test" over the screen.
    void completePopup(const std::string& text);

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    void tableCellHighlight(engine::TableView*, engine::TableViewCell*) override {}
    void tableCellUnhighlight(engine::TableView*, engine::TableViewCell*) override {}

    void onPickerSelected(int index) override;
    // Told apart from the overload above by its arguments: this one brings a time from the picker
    // view.
    void onPickerSelected(QVPickerView* view, int hour, int minute) override;

private:
    // The label is both the text drawn and the cell's node name.
    struct Row {
        std::string label;
        std::function<void()> action;
    };

    void makeRows();

    // Filled once, in init, before the table first loads.
    std::vector<Row> rows_;
    QVPicker* picker_ = nullptr;  // retained
    QVPickerView* pickerView_ = nullptr;  // retained
};
