/*
 * Binds a deck's six slots to layout nodes by member name, fills them from units and finds the
 * slot under a touch. Slot 0 is the leader, so slot n from 1 to 5 has its cell at members_[n - 1],
 * while slotNodes_ is indexed by the slot itself. assign has to bind the layout's nodes before
 * setKivs can show a unit or slotAt can find a slot; slotAt passes over unbound nodes.
 */
#include "Classes/DeckCells.h"

#include "Classes/Kiv.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/core/Node.h"

namespace {

constexpr const char* kLeader = "leader";
constexpr const char* kMember = "member";
constexpr const char* kSlotNode = "Node";

}  // namespace

DeckCells::DeckCells() : leader_(std::make_unique<DeckLeaderCell>()) {
    for (auto& cell : members_) cell = std::make_unique<DeckMemberCell>();
}

// A slot outside 1 to 5 yields the leader's cell, so -1 and 6 do as well as 0; callers that must
// tell them apart check the range first.
DeckMemberCell& DeckCells::getCell(int slot) {
    if (slot <= 0 || slot >= kSlotCount) return *leader_;
    return *members_[static_cast<std::size_t>(slot - 1)];
}

engine::Node* DeckCells::getSlotNode(int slot) const {
    return slot >= 0 && slot < kSlotCount ? slotNodes_[static_cast<std::size_t>(slot)] : nullptr;
}

// Splits the name into slot and part: "member2LvLabel" gives slot 2 and "LvLabel" for that cell,
// while "memberNode3" carries its digit at the end and binds slotNodes_[3]. "member6LvLabel" fits
// neither form and returns false.
bool DeckCells::assign(const std::string& memberName, engine::Node* node) {
    int slot = -1;
    std::string part;
    if (memberName.starts_with(kLeader)) {
        slot = 0;
        part = memberName.substr(std::char_traits<char>::length(kLeader));
    } else if (memberName.starts_with(kMember) && memberName.size() > std::char_traits<char>::length(kMember)) {
        const std::size_t digitAt = std::char_traits<char>::length(kMember);
        const char digit = memberName[digitAt];
        if (digit >= '1' && digit < '0' + kSlotCount) {
            slot = digit - '0';
            part = memberName.substr(digitAt + 1);
        } else if (memberName.substr(digitAt).starts_with(kSlotNode)) {
            const std::string number = memberName.substr(digitAt + std::char_traits<char>::length(kSlotNode));
            if (number.size() == 1 && number[0] >= '1' && number[0] < '0' + kSlotCount) {
                return KIV_BIND_MEMBER_OF_KIND(slotNodes_[static_cast<std::size_t>(number[0] - '0')], node,
                                               memberName.c_str());
            }
        }
    }
    if (slot < 0) return false;
    if (slot == 0 && part == kSlotNode) return KIV_BIND_MEMBER_OF_KIND(slotNodes_[0], node, memberName.c_str());
    return getCell(slot).assignPart(part, node);
}

void DeckCells::checkAll(const char* source, const char* function, int line) const {
    leader_->checkParts(kLeader, source, function, line);
    kiv::checkLayoutMember(slotNodes_[0], "leaderNode", source, function, line);
    for (int slot = 1; slot < kSlotCount; ++slot) {
        const std::string prefix = kMember + std::to_string(slot);
        members_[static_cast<std::size_t>(slot - 1)]->checkParts(prefix, source, function, line);
        kiv::checkLayoutMember(slotNodes_[static_cast<std::size_t>(slot)], (std::string(kMember) + "Node" + std::to_string(slot)).c_str(),
                               source, function, line);
    }
}

// Units past the sixth are ignored, and slots past the end of a shorter list keep what they
// showed. Plain and revised sums cover the same units, so their difference is the guild's bonus.
DeckCells::Totals DeckCells::setKivs(const std::vector<kiv::Kiv*>& units, const Building::Table& buildings) {
    Totals totals;
    for (int slot = 0; slot < kSlotCount && slot < static_cast<int>(units.size()); ++slot) {
        const kiv::Kiv* unit = units[static_cast<std::size_t>(slot)];
        getCell(slot).setKiv(unit);
        if (unit == nullptr) continue;
        totals.cost += unit->getCost();
        totals.hitPoints += unit->hp;
        totals.power += unit->getPower();
        totals.revisedHitPoints += unit->getRevisedHP(buildings);
        totals.revisedPower += unit->getRevisedPower(buildings);
    }
    return totals;
}

// Where slot nodes overlap, the lower slot wins.
int DeckCells::slotAt(engine::Touch* touch) const {
    for (int slot = 0; slot < kSlotCount; ++slot) {
        engine::Node* node = slotNodes_[static_cast<std::size_t>(slot)];
        if (node != nullptr && kiv::isTouchInside(node, touch)) return slot;
    }
    return -1;
}
