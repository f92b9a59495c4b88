/*
 * Turns a table's scroll offset into a current list entry, shades the plates around it and pulls
 * the table onto it. In each frame restOf comes first, and its result feeds shadeRows and snap;
 * when it returns false the result is unset and neither may run. List indices and table rows
 * differ by the leading blank rows, so offsets are counted in list indices and cells are fetched
 * by table row. The only state that changes is the previous offset, from which snap measures
 * speed.
 */
#include "Classes/Dungeon/DungeonCarousel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"

namespace {

constexpr float kGrowth = 0.2f;
constexpr double kGreySpan = 128;
constexpr unsigned char kAwayGrey = 128;
constexpr float kHighlightScale = 1.1f;
constexpr float kSnapSlowdown = 0.9f;
// Held inside the list, the fractional row stops short of the last row's half-way mark.
constexpr float kLastRowMargin = 0.51f;

engine::Node* plateOf(engine::TableViewCell* cell) { return cell != nullptr ? cell->getChildByTag(DungeonCarousel::kPlateTag) : nullptr; }

// Whole points, and the same value both ways as long as the cell's width is unchanged: a width of
// 640 shifts by 64.
float highlightShift(const engine::TableViewCell* cell) { return std::floor(cell->getContentSize().width / 10); }

}  // namespace

int DungeonCarousel::listIndexOfRow(ssize_t row, int listed) {
    // With three entries, rows 2 to 4 give 0 to 2, while rows 1 and 5 give -1.
    const ssize_t index = row - kBlankRowsBefore;
    return index >= 0 && index < listed ? static_cast<int>(index) : -1;
}

void DungeonCarousel::prepareRow(engine::TableViewCell* cell, bool holdsEntry) {
    cell->setVisible(holdsEntry);
    if (engine::Node* plate = plateOf(cell)) plate->setColor(engine::Color3B(kAwayGrey, kAwayGrey, kAwayGrey));
}

// The shift is relative to the present position, so each call needs one matching unhighlight; a
// second call would move the cell further left.
void DungeonCarousel::highlight(engine::TableViewCell* cell) {
    cell->setScale(kHighlightScale);
    cell->setPositionX(cell->getPositionX() - highlightShift(cell));
}

void DungeonCarousel::unhighlight(engine::TableViewCell* cell) {
    cell->setScale(1.0f);
    cell->setPositionX(cell->getPositionX() + highlightShift(cell));
}

unsigned char DungeonCarousel::eightBits(double level) {
    // Going through int keeps levels outside 0 to 255 defined: 256 becomes 0.
    return static_cast<unsigned char>(static_cast<int>(level) & 0xFF);
}

bool DungeonCarousel::restOf(const engine::TableView* table, int listed, Rest& rest) const {
    if (listed <= 0) return false;
    // The offset falls as the list advances: at -230 with rows of 100 the row is 2.3, the current
    // index 2 and the distance 0.3.
    float row = -table->getContentOffset().y / settings_.rowHeight;
    if (settings_.holdInsideList) row = std::max(0.0f, std::min(row, static_cast<float>(listed) - kLastRowMargin));
    rest.row = row;
    rest.current = std::clamp(static_cast<int>(row + 0.5f), 0, listed - 1);
    rest.distance = std::fabs(static_cast<float>(rest.current) - row);
    return true;
}

void DungeonCarousel::shadePlate(engine::TableView* table, ssize_t row, float scale, double grey) {
    engine::Node* plate = plateOf(table->cellAtIndex(row));
    if (plate == nullptr) return;
    plate->setScale(scale);
    const unsigned char level = eightBits(grey);
    plate->setColor(engine::Color3B(level, level, level));
}

void DungeonCarousel::shadeRows(engine::TableView* table, const Rest& rest) const {
    const ssize_t currentRow = rest.current + kBlankRowsBefore;
    // A row at rest gets scale 1.2 and grey 255; half-way to the next it gets 1.1 and 191.
    shadePlate(table, currentRow, 1 + (1 - rest.distance) * kGrowth, 255 - rest.distance * kGreySpan);
    const float current = static_cast<float>(rest.current);
    if (rest.current > 0) {
        const float before = current > rest.row ? current - rest.row : 0;
        shadePlate(table, currentRow - 1, 1 + before * kGrowth, before * kGreySpan + kGreySpan);
    }
    // The current index is held inside the list, so the next row always exists in the table.
    const float nearness = current <= rest.row ? rest.row - current : 0;
    shadePlate(table, currentRow + 1, 1 + nearness * kGrowth, nearness * kGreySpan + kGreySpan);
}

bool DungeonCarousel::snap(engine::TableView* table, const Rest& rest, float dt) {
    const engine::Vec2 offset = table->getContentOffset();
    const float moved = offset.y - previousOffset_.y;
    // Stored before the early return, so that a dragged or gliding frame still counts in the next
    // one's speed.
    previousOffset_ = offset;
    // Without elapsed time there is no speed, so any movement at all counts as fast.
    const bool fast = dt > 0 ? std::fabs(moved) / dt >= settings_.glideSpeed : moved != 0;
    if (table->isDragging() || fast) return false;
    const float target = offsetOf(rest.current);
    float next = target;
    if (rest.distance > settings_.snapTolerance) {
        // The step is nine tenths of the last frame's movement, so the snap slows smoothly: 10
        // points, then 9, then 8.1, down to the least step.
        const float step = std::max(kSnapSlowdown * std::fabs(moved), settings_.leastSnapStep);
        const float gap = target - offset.y;
        // A step past the row would only have to come back in the next frame.
        if (std::fabs(gap) > step) next = offset.y + std::copysign(step, gap);
    }
    table->setContentOffset(engine::Vec2(offset.x, next), false);
    return true;
}

void DungeonCarousel::scrollTo(engine::TableView* table, int listIndex, float seconds) const {
    const engine::Vec2 offset = table->getContentOffset();
    table->setContentOffsetInDuration(engine::Vec2(offset.x, offsetOf(listIndex)), seconds);
}

// Without this, the next snap would take the jump for a fast glide and wait a frame.
void DungeonCarousel::keepOffset(const engine::TableView* table) { previousOffset_ = table->getContentOffset(); }
