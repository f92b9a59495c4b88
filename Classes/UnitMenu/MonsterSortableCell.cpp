#include "Classes/UnitMenu/MonsterSortableCell.h"

#include "Classes/Kiv.h"

MonsterSortableCell::Order MonsterSortableCell::currentOrder_ = MonsterSortableCell::kOrderAcquisition;

namespace {

constexpr int kNoElementKey = 5;
constexpr int kNoTypeKey = 8;

// The primary key of an order, negated for the descending ones.
int primaryRank(const MonsterSortableCell::SortKeys& keys, MonsterSortableCell::Order order) {
    switch (order) {
        case MonsterSortableCell::kOrderElement: return keys.element;
        case MonsterSortableCell::kOrderType: return keys.type;
        case MonsterSortableCell::kOrderRarity: return -keys.rarity;
        case MonsterSortableCell::kOrderLevel: return -keys.level;
        case MonsterSortableCell::kOrderCost: return -keys.cost;
        case MonsterSortableCell::kOrderHP: return -keys.hp;
        case MonsterSortableCell::kOrderAttack: return -keys.attack;
        case MonsterSortableCell::kOrderIntelligence: return -keys.intelligence;
        default: return keys.defaultOrder;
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
    return kNames[normalizedOrder(order)];
}

bool MonsterSortableCell::cmpCell(const MonsterSortableCell* a, const MonsterSortableCell* b) { return *a < *b; }

bool MonsterSortableCell::operator<(const MonsterSortableCell& other) const {
    return rank(getSortKeys(), currentOrder_) < rank(other.getSortKeys(), currentOrder_);
}

MonsterSortableCell::Rank MonsterSortableCell::rank(const SortKeys& keys, Order order) {
    // Element ascending, type ascending, rarity descending, id ascending, then box order.
    return {primaryRank(keys, normalizedOrder(order)), keys.element, keys.type, -keys.rarity, keys.id,
            keys.defaultOrder};
}

MonsterSortableCell::SortKeys MonsterSortableCell::getSortKeys() const {
    return {getElementOrder(), getTypeOrder(),   getRarityOrder(), getLevelOrder(),        getCostOrder(),
            getHPOrder(),      getAttackOrder(), getIntelligenceOrder(), getIdOrder(), getDefaultOrder()};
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
