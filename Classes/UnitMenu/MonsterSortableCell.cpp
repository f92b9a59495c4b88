/*
 * Turns a cell's ten sort keys into three 64-bit words, so that one lexicographic array comparison
 * settles any sort order. The getters read the keys from the unit or give fallbacks when there is
 * none; getSortKeys gathers them, and rank puts the chosen order's key in front of the tie-breaks.
 * The chosen order is a single static value shared by the cells, so it must be set before a sort
 * and stay unchanged until the sort ends.
 */
#include "Classes/UnitMenu/MonsterSortableCell.h"

#include "Classes/Kiv.h"

MonsterSortableCell::Order MonsterSortableCell::currentOrder_ = MonsterSortableCell::kOrderAcquisition;

namespace {

// One past the last real key, since elements give 0 to 4: cells without a unit come after them.
constexpr int kNoElementKey = 5;
constexpr int kNoTypeKey = 8;

// A key as 32 bits in the same order, and in the reverse order for the descending keys.
std::uint32_t ascending(int key) { return static_cast<std::uint32_t>(key) ^ 0x80000000u; }
// Inverting the bits makes larger keys smaller: level 99 becomes 0x7FFFFF9C and level 1 becomes
// 0x7FFFFFFE, so 99 sorts first.
std::uint32_t descending(int key) { return ~ascending(key); }
std::uint64_t pack(std::uint32_t high, std::uint32_t low) { return static_cast<std::uint64_t>(high) << 32 | low; }

// The primary key of an order.
std::uint32_t primaryRank(const MonsterSortableCell::SortKeys& keys, MonsterSortableCell::Order order) {
    switch (order) {
        case MonsterSortableCell::kOrderElement: return ascending(keys.element);
        case MonsterSortableCell::kOrderType: return ascending(keys.type);
        case MonsterSortableCell::kOrderRarity: return descending(keys.rarity);
        case MonsterSortableCell::kOrderLevel: return descending(keys.level);
        case MonsterSortableCell::kOrderCost: return descending(keys.cost);
        case MonsterSortableCell::kOrderHP: return descending(keys.hp);
        case MonsterSortableCell::kOrderAttack: return descending(keys.attack);
        case MonsterSortableCell::kOrderIntelligence: return descending(keys.intelligence);
        default: return ascending(keys.defaultOrder);
    }
}

// The type key: attack, heal, balance, reduce, then the material kinds.
int typeKey(kiv::Type type) {
    switch (type) {
        case kiv::Type::attack: return 0;
        case kiv::Type::heal: return 1;
        case kiv::Type::balance: return 2;
        case kiv::Type::reduce: return 4;
        case kiv::Type::powerUp: return 5;
        case kiv::Type::evolution: return 6;
        case kiv::Type::skillUp: return 7;
    }
    return kNoTypeKey;
}

}  // namespace

MonsterSortableCell::Order MonsterSortableCell::normalizedOrder(int order) {
    return order >= kOrderElement && order <= kOrderIntelligence ? static_cast<Order>(order) : kOrderAcquisition;
}

std::string MonsterSortableCell::orderName(int order) {
    static const char* const kNames[kOrderCount] = {"入手順", "属性", "タイプ", "レア度", "レベル",
                                                    "コスト", "HP",   "攻撃力", "知力"};
    // Normalizing first keeps the index inside the table: an order of 12 reads entry 0.
    return kNames[normalizedOrder(order)];
}

bool MonsterSortableCell::cmpCell(const MonsterSortableCell* a, const MonsterSortableCell* b) { return *a < *b; }

bool MonsterSortableCell::operator<(const MonsterSortableCell& other) const {
    return rank(getSortKeys(), currentOrder_) < rank(other.getSortKeys(), currentOrder_);
}

// Under the level order, units at level 50 and 10 are settled by the upper half of the first word;
// two at level 50 fall through to element, then type, and so on. The tag comes last and separates
// even two copies of one unit.
MonsterSortableCell::Rank MonsterSortableCell::rank(const SortKeys& keys, Order order) {
    // Element ascending, type ascending, rarity descending, id ascending, then box order.
    return {pack(primaryRank(keys, normalizedOrder(order)), ascending(keys.element)),
            pack(ascending(keys.type), descending(keys.rarity)), pack(ascending(keys.id), ascending(keys.defaultOrder))};
}

MonsterSortableCell::SortKeys MonsterSortableCell::getSortKeys() const {
    // The values must follow the field order of SortKeys: all are ints, so a swapped pair would
    // still compile.
    return {getElementOrder(), getTypeOrder(),   getRarityOrder(), getLevelOrder(),        getCostOrder(),
            getHPOrder(),      getAttackOrder(), getIntelligenceOrder(), getIdOrder(), getDefaultOrder()};
}

int MonsterSortableCell::getElementOrder() const {
    if (kiv_ == nullptr) return kNoElementKey;
    const int element = static_cast<int>(kiv_->getElement());
    // Elements 1 to 5 become keys 0 to 4; anything else shares the key of an empty cell.
    return element >= 1 && element <= 5 ? element - 1 : kNoElementKey;
}

int MonsterSortableCell::getTypeOrder() const { return kiv_ != nullptr ? typeKey(kiv_->getType()) : kNoTypeKey; }
int MonsterSortableCell::getRarityOrder() const { return kiv_ != nullptr ? kiv_->getRarity() : 0; }
int MonsterSortableCell::getLevelOrder() const { return kiv_ != nullptr ? kiv_->lv : 0; }
int MonsterSortableCell::getCostOrder() const { return kiv_ != nullptr ? kiv_->getCost() : 0; }
int MonsterSortableCell::getHPOrder() const { return kiv_ != nullptr ? kiv_->hp : 0; }
int MonsterSortableCell::getAttackOrder() const { return kiv_ != nullptr ? kiv_->attack : 0; }
int MonsterSortableCell::getIntelligenceOrder() const { return kiv_ != nullptr ? kiv_->intelligence : 0; }
int MonsterSortableCell::getIdOrder() const { return kiv_ != nullptr ? kiv_->getId() : 0; }
int MonsterSortableCell::getDefaultOrder() const { return getTag(); }
