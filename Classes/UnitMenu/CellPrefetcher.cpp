#include "Classes/UnitMenu/CellPrefetcher.h"

#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/core/Node.h"

namespace {

constexpr std::size_t kLine = 64;
// Entering and leaving read the first two lines of a mark's node (what a frame reads of it too).
// Asking for more at once only fills the processor's queue of outstanding reads and stalls it.
constexpr std::size_t kChildBytes = 2 * kLine;

void prefetch(const void* object, std::size_t bytes) {
    const char* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(start + offset);
}

}  // namespace

const engine::Node* CellPrefetcher::ahead(std::size_t step, std::size_t distance) const {
    return step + distance < cells_.size() ? cells_[step + distance] : nullptr;
}

void CellPrefetcher::before(std::size_t step) const {
    if (const engine::Node* cell = ahead(step, kCellAhead)) prefetch(cell, sizeof(MonsterSelectorCell));
    if (const engine::Node* cell = ahead(step, kChildListAhead)) {
        const std::vector<engine::Node*>& children = cell->getChildren();
        if (!children.empty()) prefetch(children.data(), children.size() * sizeof(engine::Node*));
    }
    if (const engine::Node* cell = ahead(step, kChildrenAhead)) {
        for (const engine::Node* child : cell->getChildren()) prefetch(child, kChildBytes);
    }
}
