/*
 * Keeps ready-made cells so that grids do not parse the layout for each unit. refreshCache grows
 * the pool, binds cell i to unit i and sorts the bindings by unit address; getCell and getCells
 * then search that index, so they know only the units of the last refresh. Cells for free places
 * are a second list, handed out by takeEmptyPlaces while they have no parent. Both lists hold a
 * reference to their cells until the cache is destroyed.
 */
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"

#include <algorithm>
#include <functional>

#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"

namespace {

MonsterSelectorCellCache* instance = nullptr;

constexpr const char* kRegistryName = "MonsterSelectorCellCache";

}  // namespace

MonsterSelectorCellCache* MonsterSelectorCellCache::getInstance() {
    if (instance == nullptr) {
        instance = new MonsterSelectorCellCache();
        // Registered together with its creation, so the registry knows the cache only while one
        // exists.
        engine::SingletonRegistry::add(kRegistryName, &MonsterSelectorCellCache::destroyInstance);
    }
    return instance;
}

void MonsterSelectorCellCache::destroyInstance() {
    MonsterSelectorCellCache* dying = instance;
    // Cleared before the delete, so that a later getInstance makes a new cache instead of
    // returning the dying one.
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    delete dying;
}

MonsterSelectorCellCache::MonsterSelectorCellCache()
    : cellLayout(engine::FileUtils::getInstance()->getStringFromFile(kCellLayout)) {
    if (cellLayout.empty()) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s could not be read", __PRETTY_FUNCTION__, __LINE__, kCellLayout);
    }
}

MonsterSelectorCellCache::~MonsterSelectorCellCache() {
    // Gives back the references taken in reallocateCellCache and, below, in takeEmptyPlaces.
    for (MonsterSelectorCell* cell : cells) {
        cell->release();
    }
    for (MonsterSelectorCell* cell : emptyPlaces) {
        cell->release();
    }
}

std::vector<MonsterSelectorCell*> MonsterSelectorCellCache::takeEmptyPlaces(std::size_t count) {
    std::vector<MonsterSelectorCell*> taken;
    taken.reserve(count);
    for (MonsterSelectorCell* cell : emptyPlaces) {
        if (taken.size() == count) break;
        // A parent means that some grid still shows the cell, so it cannot be given out again.
        if (cell->getParent() != nullptr) continue;
        cell->clearAllStatus();
        taken.push_back(cell);
    }
    while (taken.size() < count) {
        MonsterSelectorCell* cell = loadCell();
        if (cell == nullptr) break;
        // loadCell returns an autoreleased cell; without this reference it would be gone before
        // the next call could reuse it.
        cell->retain();
        emptyPlaces.push_back(cell);
        taken.push_back(cell);
    }
    return taken;
}

void MonsterSelectorCellCache::refreshCache(const std::vector<kiv::Kiv*>& kivs) {
    cellsByKiv.clear();
    reallocateCellCache(kivs.size());
    // A pool short of cells (the layout could not be read) binds what it has.
    for (std::size_t index = 0; index < kivs.size() && index < cells.size(); ++index) {
        // With a list shorter than the pool, the cells beyond its end stay in the pool without a
        // binding, so no lookup returns them.
        MonsterSelectorCell* cell = cells[index];
        cell->clearAllStatus();
        cell->setKivInfo(kivs[index]);
        cellsByKiv.push_back({kivs[index], cell});
    }
    indexCellsByKiv();
}

void MonsterSelectorCellCache::indexCellsByKiv() {
    // Sorted by unit in one block, so that a grid looking up a full box reads a few cache lines
    // rather than a tree's nodes spread over the heap.
    std::stable_sort(cellsByKiv.begin(), cellsByKiv.end(),
                     [](const Binding& a, const Binding& b) { return std::less<>()(a.first, b.first); });
    // A unit listed twice keeps the cell bound last.
    std::size_t kept = 0;
    // The stable sort keeps equal units in list order, so the later one overwrites the earlier.
    // Units A, B, A on cells 0, 1, 2 sort to A0, A2, B1 when A lies first, and become A2, B1.
    // Writing in place works because kept cannot pass the entry being read.
    for (const Binding& binding : cellsByKiv) {
        if (kept > 0 && cellsByKiv[kept - 1].first == binding.first) {
            cellsByKiv[kept - 1] = binding;
        } else {
            cellsByKiv[kept++] = binding;
        }
    }
    cellsByKiv.resize(kept);
}

std::size_t MonsterSelectorCellCache::bindingOf(const kiv::Kiv* unit, std::size_t expected) const {
    // Tries the guess before the binary search. The size of the index stands for "not found", and
    // passing it as the guess, as getCell does, skips this test.
    if (expected < cellsByKiv.size() && cellsByKiv[expected].first == unit) return expected;
    const auto found = std::lower_bound(cellsByKiv.begin(), cellsByKiv.end(), unit,
                                        [](const Binding& binding, const kiv::Kiv* key) {
                                            return std::less<>()(binding.first, key);
                                        });
    if (found == cellsByKiv.end() || found->first != unit) return cellsByKiv.size();
    return static_cast<std::size_t>(found - cellsByKiv.begin());
}

MonsterSelectorCell* MonsterSelectorCellCache::getCell(const kiv::Kiv* unit) const {
    const std::size_t found = bindingOf(unit, cellsByKiv.size());
    return found < cellsByKiv.size() ? cellsByKiv[found].second : nullptr;
}

std::vector<MonsterSelectorCell*> MonsterSelectorCellCache::getCells(const std::vector<kiv::Kiv*>& units) const {
    std::vector<MonsterSelectorCell*> found(units.size(), nullptr);
    // Units made one after another mostly lie in address order, so that a list in the box's
    // order walks the index from one binding to the next instead of searching it for each.
    std::size_t expected = 0;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // Nulls stay null in the result even if the refreshed list had some, because grids take
        // the cells of free places from takeEmptyPlaces.
        if (units[i] == nullptr) continue;
        const std::size_t binding = bindingOf(units[i], expected);
        if (binding == cellsByKiv.size()) continue;
        found[i] = cellsByKiv[binding].second;
        // Moves on only after a hit, so a unit that is not in the index does not spoil the guess
        // for the next one.
        expected = binding + 1;
    }
    return found;
}

MonsterSelectorCell* MonsterSelectorCellCache::loadCell() const {
    if (cellLayout.empty()) {
        return nullptr;
    }
    engine::LayoutReader reader(engine::LoaderLibrary::getShared());
    // Also null when the root of the layout is of another class. The caller has to retain the cell
    // or add it to a parent.
    return dynamic_cast<MonsterSelectorCell*>(
        reader.readData(cellLayout, nullptr, engine::Director::getInstance()->getWinSize()));
}

void MonsterSelectorCellCache::reallocateCellCache(std::size_t count) {
    while (cells.size() < count) {
        MonsterSelectorCell* cell = loadCell();
        if (cell == nullptr) {
            // Without this return a layout that cannot be read would keep the loop running for
            // ever.
            return;
        }
        cell->retain();
        cells.push_back(cell);
    }
}
