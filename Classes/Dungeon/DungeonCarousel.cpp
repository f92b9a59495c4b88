#include "Classes/Dungeon/DungeonCarousel.h"

#include <cmath>
#include <optional>

#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr unsigned char kAwayGrey = 128;
constexpr float kHighlightScale = 1.1f;

engine::Node* plateOf(engine::TableViewCell* cell) { return cell != nullptr ? cell->getChildByTag(DungeonCarousel::kPlateTag) : nullptr; }

float highlightShift(const engine::TableViewCell* cell) { return std::floor(cell->getContentSize().width / 10); }

}  // namespace

int DungeonCarousel::listIndexOfRow(ssize_t row, int listed) {
    const ssize_t index = row - kBlankRowsBefore;
    return index >= 0 && index < listed ? static_cast<int>(index) : -1;
}

void DungeonCarousel::prepareRow(engine::TableViewCell* cell, bool holdsEntry) {
    cell->setVisible(holdsEntry);
    if (engine::Node* plate = plateOf(cell)) plate->setColor(engine::Color3B(kAwayGrey, kAwayGrey, kAwayGrey));
}

void DungeonCarousel::highlight(engine::TableViewCell* cell) {
    cell->setScale(kHighlightScale);
    cell->setPositionX(cell->getPositionX() - highlightShift(cell));
}

void DungeonCarousel::unhighlight(engine::TableViewCell* cell) {
    cell->setScale(1.0f);
    cell->setPositionX(cell->getPositionX() + highlightShift(cell));
}

bool DungeonCarousel::restOf(const engine::TableView* table, int listed, Rest& rest) const {
    if (listed <= 0) return false;
    rest = snap_.positionAt(table->getContentOffset().y, listed);
    return true;
}

void DungeonCarousel::shadePlate(engine::TableView* table, ssize_t row, float scale, unsigned char grey) {
    engine::Node* plate = plateOf(table->cellAtIndex(row));
    if (plate == nullptr) return;
    plate->setScale(scale);
    plate->setColor(engine::Color3B(grey, grey, grey));
}

void DungeonCarousel::shadeRows(engine::TableView* table, const Rest& rest) const {
    const ssize_t currentRow = rest.current + kBlankRowsBefore;
    shadePlate(table, currentRow, DungeonCarouselSnap::currentScale(rest.distance), DungeonCarouselSnap::currentGrey(rest.distance));
    if (rest.current > 0) {
        const float before = DungeonCarouselSnap::nearnessBefore(rest);
        shadePlate(table, currentRow - 1, DungeonCarouselSnap::neighbourScale(before), DungeonCarouselSnap::neighbourGrey(before));
    }
    // The current index is held inside the list, so the next row always exists in the table.
    const float after = DungeonCarouselSnap::nearnessAfter(rest);
    shadePlate(table, currentRow + 1, DungeonCarouselSnap::neighbourScale(after), DungeonCarouselSnap::neighbourGrey(after));
}

bool DungeonCarousel::snap(engine::TableView* table, const Rest& rest, float dt) {
    const engine::Vec2 offset = table->getContentOffset();
    const float moved = offset.y - previousOffset_.y;
    previousOffset_ = offset;
    const std::optional<float> next = snap_.snappedOffset(offset.y, moved, dt, table->isDragging(), rest);
    if (!next) return false;
    table->setContentOffset(engine::Vec2(offset.x, *next), false);
    return true;
}

void DungeonCarousel::scrollTo(engine::TableView* table, int listIndex, float seconds) const {
    const engine::Vec2 offset = table->getContentOffset();
    table->setContentOffsetInDuration(engine::Vec2(offset.x, offsetOf(listIndex)), seconds);
}

void DungeonCarousel::keepOffset(const engine::TableView* table) { previousOffset_ = table->getContentOffset(); }
