#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/ui/Sprite.h"

namespace kiv {
class Kiv;
}

// The base of the unit grid's cells: one integer sort key per criterion, and the comparison of
// two cells under the order every grid shares while it sorts. A cell without a unit (an empty
// place of the box) answers the lowest keys; the remove cell answers keys that put it first in
// every order. Main thread only.
class MonsterSortableCell : public engine::Sprite {
public:
    // A saved or given order outside 0 to 8 is named and compared like acquisition.
    enum Order : int {
        kOrderAcquisition = 0,
        kOrderElement = 1,
        kOrderType = 2,
        kOrderRarity = 3,
        kOrderLevel = 4,
        kOrderCost = 5,
        kOrderHP = 6,
        kOrderAttack = 7,
        kOrderIntelligence = 8,
    };
    static constexpr int kOrderCount = 9;

    // The order the grid sorts by and the cells show their sort value for.
    static Order getCurrentOrder() { return currentOrder_; }
    static void setCurrentOrder(Order order) { currentOrder_ = order; }
    // Any value outside 1 to 8 reads as acquisition.
    static Order normalizedOrder(int order);
    static std::string orderName(int order);
    // Every key of a cell, as its getters answer them.
    struct SortKeys {
        int element, type, rarity, level, cost, hp, attack, intelligence, id, defaultOrder;
    };

    // a < b under the current order; a strict total order, since the default key is unique.
    static bool cmpCell(const MonsterSortableCell* a, const MonsterSortableCell* b);
    bool operator<(const MonsterSortableCell& other) const;
    // The comparison as one tuple: a cell comes first when its rank is lexicographically
    // smaller. The primary key (reversed when it sorts descending), then the tie-breaks, each
    // key mapped to 32 bits that keep its order and packed two to a word.
    using Rank = std::array<std::uint64_t, 3>;
    static Rank rank(const SortKeys& keys, Order order);
    // All keys at once; the default reads each getter.
    virtual SortKeys getSortKeys() const;

    // The unit shown; not retained (the player's box holds it).
    kiv::Kiv* getKiv() const { return kiv_; }

    // Shows the value of the current order on the cell.
    virtual void displaySortData() = 0;
    virtual int getElementOrder() const;
    virtual int getTypeOrder() const;
    virtual int getRarityOrder() const;
    virtual int getLevelOrder() const;
    virtual int getCostOrder() const;
    virtual int getHPOrder() const;
    virtual int getAttackOrder() const;
    virtual int getIntelligenceOrder() const;
    virtual int getIdOrder() const;
    // The engine tag: box position + 1.
    virtual int getDefaultOrder() const;

protected:
    kiv::Kiv* kiv_ = nullptr;

private:
    static Order currentOrder_;
};
