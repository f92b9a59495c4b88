#pragma once

#include <cstddef>
#include <vector>

class MonsterSelectorCell;

// Moving a full box of cells between grids reads every node of 2,000 cells, mostly out of the
// core's caches; waiting on each in turn is what makes a big box slower per cell than a small
// one. A loop over cells asks for the cells it reaches a few steps later ahead of time, a stage
// per step, each stage reading what the one before brought in: first the cell, then its child
// list, then its children. It only hints the processor: nothing is read into the program's
// state, and a cell that changes in the meantime is merely asked for in vain.
class CellPrefetcher {
public:
    // `cells` in the order the loop visits them; they outlive the prefetcher.
    explicit CellPrefetcher(const std::vector<MonsterSelectorCell*>& cells) : cells_(cells) {}

    // Called at the start of the loop's step `step`.
    void before(std::size_t step) const;

private:
    static constexpr std::size_t kCellAhead = 3;
    static constexpr std::size_t kChildListAhead = 2;
    static constexpr std::size_t kChildrenAhead = 1;

    const MonsterSelectorCell* ahead(std::size_t step, std::size_t distance) const;

    const std::vector<MonsterSelectorCell*>& cells_;
};
