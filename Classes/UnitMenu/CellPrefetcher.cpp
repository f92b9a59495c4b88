#include "Classes/UnitMenu/CellPrefetcher.h"

#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"

namespace {

constexpr std::size_t kLine = 64;

void prefetch(const void* object, std::size_t bytes) {
    const char* start = static_cast<const char*>(object);
    for (std::size_t offset = 0; offset < bytes; offset += kLine) __builtin_prefetch(start + offset);
}

}  // namespace

const MonsterSelectorCell* CellPrefetcher::ahead(std::size_t step, std::size_t distance) const {
    return step + distance < cells_.size() ? cells_[step + distance] : nullptr;
}

void CellPrefetcher::before(std::size_t step) const {
    if (const MonsterSelectorCell* cell = ahead(step, kCellAhead)) prefetch(cell, sizeof(MonsterSelectorCell));
    if (const MonsterSelectorCell* cell = ahead(step, kChildListAhead)) {
        const std::vector<engine::Node*>& children = cell->getChildren();
        if (!children.empty()) prefetch(children.data(), children.size() * sizeof(engine::Node*));
    }
    if (const MonsterSelectorCell* cell = ahead(step, kChildrenAhead)) {
        // Entering, leaving and tinting read a child's first line only (see Node.h); showing the
        // sort value reads the value label's text too. Asking for more at once only fills the
        // processor's queue of outstanding reads and stalls it.
        for (const engine::Node* child : cell->getChildren()) __builtin_prefetch(child);
        if (const engine::Label* value = cell->getLvLabel()) __builtin_prefetch(&value->getString());
    }
}
