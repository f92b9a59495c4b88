#include "Classes/UnitMenu/MonsterSortableCell.h"

#include "Classes/Kiv.h"

MonsterSortableCell::Order MonsterSortableCell::currentOrder_ = MonsterSortableCell::kOrderAcquisition;

namespace {

constexpr int kNoElementKey = 5;
constexpr int kNoTypeKey = 8;

// -1, 0 or 1 as a is before, level with or after b for an ascending key.
int ascending(int a, int b) { return a < b ? -1 : (b < a ? 1 : 0); }
int descending(int a, int b) { return -ascending(a, b); }

int comparePrimary(MonsterSortableCell::Order order, const MonsterSortableCell& a, const MonsterSortableCell& b) {
    switch (order) {
        case MonsterSortableCell::kOrderElement: return ascending(a.getElementOrder(), b.getElementOrder());
        case MonsterSortableCell::kOrderType: return ascending(a.getTypeOrder(), b.getTypeOrder());
        case MonsterSortableCell::kOrderRarity: return descending(a.getRarityOrder(), b.getRarityOrder());
        case MonsterSortableCell::kOrderLevel: return descending(a.getLevelOrder(), b.getLevelOrder());
        case MonsterSortableCell::kOrderCost: return descending(a.getCostOrder(), b.getCostOrder());
        case MonsterSortableCell::kOrderHP: return descending(a.getHPOrder(), b.getHPOrder());
        case MonsterSortableCell::kOrderAttack: return descending(a.getAttackOrder(), b.getAttackOrder());
        case MonsterSortableCell::kOrderIntelligence:
            return descending(a.getIntelligenceOrder(), b.getIntelligenceOrder());
        default: return ascending(a.getDefaultOrder(), b.getDefaultOrder());
    }
}

int compareTies(const MonsterSortableCell& a, const MonsterSortableCell& b) {
    if (int c = ascending(a.getElementOrder(), b.getElementOrder())) return c;
    if (int c = ascending(a.getTypeOrder(), b.getTypeOrder())) return c;
    if (int c = descending(a.getRarityOrder(), b.getRarityOrder())) return c;
    if (int c = ascending(a.getIdOrder(), b.getIdOrder())) return c;
    return ascending(a.getDefaultOrder(), b.getDefaultOrder());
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
    return kNames[normalizedOrder(order)];
}

bool MonsterSortableCell::cmpCell(const MonsterSortableCell* a, const MonsterSortableCell* b) { return *a < *b; }

bool MonsterSortableCell::operator<(const MonsterSortableCell& other) const {
    const int primary = comparePrimary(normalizedOrder(currentOrder_), *this, other);
    return (primary != 0 ? primary : compareTies(*this, other)) < 0;
}

int MonsterSortableCell::getElementOrder() const {
    if (kiv_ == nullptr) return kNoElementKey;
    const int element = static_cast<int>(kiv_->getElement());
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
