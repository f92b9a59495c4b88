#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kiv {
class Kiv;
}  // namespace kiv

class MonsterSelectorCell;

// The one pool of unit-selector cells: one cell per unit of the player's unit list, so that the
// unit grids take a unit's cell instead of reading the cell layout each time. The layout is read
// into memory once; the pool only grows. The cells of empty places are kept too, so that a box
// with room to spare does not read the layout again for each free place. Main thread only.
class MonsterSelectorCellCache {
public:
    static constexpr const char* kCellLayout = "MonsterCCB/MonsterSelectorCell.layout";

    // Created on first use; never fails.
    static MonsterSelectorCellCache* getInstance();
    // The cache otherwise lives to the end of the process; the test harness destroys it through
    // the engine's singleton registry.
    static void destroyInstance();

    MonsterSelectorCellCache(const MonsterSelectorCellCache&) = delete;
    MonsterSelectorCellCache& operator=(const MonsterSelectorCellCache&) = delete;

    // Rebinds pool cell i to unit i, with every status cleared. The units are not retained.
    void refreshCache(const std::vector<kiv::Kiv*>& kivs);
    // The pooled cell of a unit of the last refreshed list, or null.
    MonsterSelectorCell* getCell(const kiv::Kiv* unit) const;
    // The pooled cells of the units, in their order (null where getCell is null). A unit that
    // follows the one before in the refreshed list is found at once.
    std::vector<MonsterSelectorCell*> getCells(const std::vector<kiv::Kiv*>& units) const;
    // A new cell from the cell layout (autoreleased), or null when the layout could not be read.
    MonsterSelectorCell* loadCell() const;
    std::size_t getPoolSize() const { return cells.size(); }
    // Grows the pool to at least that many cells; it never shrinks.
    void reallocateCellCache(std::size_t count);
    // `count` cells for empty places, none of them shown by a grid: the empty-place cells made
    // before that have no parent now (with every status cleared), then new ones, which are kept
    // for the next time. Fewer when the layout could not be read.
    std::vector<MonsterSelectorCell*> takeEmptyPlaces(std::size_t count);

private:
    MonsterSelectorCellCache();
    ~MonsterSelectorCellCache();

    using Binding = std::pair<const kiv::Kiv*, MonsterSelectorCell*>;

    // Sorts the bindings by unit for getCell.
    void indexCellsByKiv();
    // The position of the unit's binding, or the end; the binding at `expected` is tried first.
    std::size_t bindingOf(const kiv::Kiv* unit, std::size_t expected) const;

    std::string cellLayout;
    std::vector<MonsterSelectorCell*> cells;
    std::vector<Binding> cellsByKiv;  // sorted by unit, one binding per unit
    std::vector<MonsterSelectorCell*> emptyPlaces;  // retained; bound to no unit
};
