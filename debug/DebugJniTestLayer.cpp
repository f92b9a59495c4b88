/*
 * Shows a table in which each row pairs a label with an action, and a tap runs the action of that
 * index. The clipboard, device name and disk space rows put their result in a popup at once. The
 * two picker rows only open a picker, whose choice comes back later through an onPickerSelected
 * overload, as this screen is the delegate of both.
 */
#include "debug/DebugJniTestLayer.h"

#include <cinttypes>
#include <cstdio>

#include "Classes/AppPlatform.h"
#include "Classes/FontNames.h"
#include "Classes/PopupLayer.h"
#include "Classes/QVPicker.h"
#include "Classes/QVPickerView.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr const char* kPopupTitle = "Jni Test";
constexpr const char* kCopiedText = "copy text";
constexpr float kRowFontSize = 28;
constexpr int kPickerHour = 12;
constexpr int kPickerMinute = 0;

}  // namespace

DebugJniTestLayer* DebugJniTestLayer::create() { return engine::create<DebugJniTestLayer>(); }

DebugJniTestLayer::~DebugJniTestLayer() {
    // Both pickers are null when the base init failed, since they are made after it.
    if (picker_ != nullptr) {
        // Cut before the release, so that a picker held elsewhere cannot report to a destroyed
        // screen.
        picker_->setDelegate(nullptr);
        picker_->release();
    }
    if (pickerView_ != nullptr) {
        pickerView_->setDelegate(nullptr);
        pickerView_->release();
    }
}

bool DebugJniTestLayer::init() {
    if (!engine::Layer::init()) return false;
    // Holds the one reference that new gives, which the destructor releases; the same goes for the
    // picker view.
    picker_ = new QVPicker();
    picker_->setDelegate(this);
    pickerView_ = new QVPickerView();
    pickerView_->setDelegate(this);
    // Must come before reloadData, which counts and draws the rows.
    makeRows();
    engine::TableView* table = engine::TableView::create(this, engine::Director::getInstance()->getWinSize());
    if (table == nullptr) return false;
    table->setName("tableView");
    table->setDelegate(this);
    addChild(table);
    table->reloadData();
    return true;
}

// The actions capture this and are kept in rows_, so they go when the screen goes. They read the
// picker pointers at the tap, not here.
void DebugJniTestLayer::makeRows() {
    rows_ = {
        {"AppPlatform::copyToClipboard",
         [this] {
             AppPlatform::copyToClipboard(kCopiedText);
             completePopup(std::string("'") + kCopiedText + "' copied.");
         }},
        {"AppPlatform::deviceName", [this] { completePopup("deviceName " + AppPlatform::deviceName() + "."); }},
        {"AppPlatform::freeDiskspaceInMegs",
         [this] {
             // Enough for any 64-bit value: 18 characters before the number, at most 20 digits, 3
             // after it and the end mark make 42.
             char body[64];
             std::snprintf(body, sizeof body, "free disk space : %" PRIu64 " MB", AppPlatform::freeDiskspaceInMegs());
             completePopup(body);
         }},
        {"QVPicker::setHide(false)", [this] { picker_->showPicker(nullptr, -1); }},
        {"QVPickerView::showPickerView", [this] { pickerView_->showPickerView(kPickerHour, kPickerMinute); }},
    };
}

void DebugJniTestLayer::completePopup(const std::string& text) {
    if (PopupLayer* popup = PopupLayer::create(nullptr, kPopupTitle, text)) addChild(popup);
}

ssize_t DebugJniTestLayer::numberOfCellsInTableView(engine::TableView*) { return static_cast<ssize_t>(rows_.size()); }

engine::Size DebugJniTestLayer::cellSizeForTable(engine::TableView*) { return engine::Size(kRowWidth, kRowHeight); }

engine::TableViewCell* DebugJniTestLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (cell == nullptr) cell = engine::TableViewCell::create();
    if (cell == nullptr) return nullptr;
    // Drops the label left from the row that a reused cell showed before.
    cell->removeAllChildren();
    cell->setContentSize(engine::Size(kRowWidth, kRowHeight));
    if (idx < 0 || idx >= static_cast<ssize_t>(rows_.size())) return cell;
    const std::string& label = rows_[static_cast<std::size_t>(idx)].label;
    cell->setName(label);
    if (engine::Label* text = engine::Label::createWithTTF(label, FontNames::MENU_ITEM_FONT, kRowFontSize)) {
        text->setPosition(engine::Vec2(kRowWidth / 2, kRowHeight / 2));
        cell->addChild(text);
    }
    return cell;
}

void DebugJniTestLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // No cell becomes -1 and is turned away with the other indexes out of range.
    const ssize_t idx = cell != nullptr ? cell->getIdx() : -1;
    if (idx < 0 || idx >= static_cast<ssize_t>(rows_.size())) return;
    rows_[static_cast<std::size_t>(idx)].action();
}

// The index is dropped, so a choice in this picker shows no popup.
void DebugJniTestLayer::onPickerSelected(int) {}

void DebugJniTestLayer::onPickerSelected(QVPickerView*, int hour, int minute) {
    char body[32];
    // Both numbers are padded to two digits: hour 7 and minute 5 give "On set time 07:05".
    std::snprintf(body, sizeof body, "On set time %02d:%02d", hour, minute);
    completePopup(body);
}
