#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Building.h"
#include "Classes/DeckLeaderCell.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace kiv {
class Kiv;
}

// The six slots of a deck as their owner's layout shows them: the leader's cell and five member
// cells bound from the members "leader…" and "member1…" to "member5…", and the slot nodes
// "leaderNode" and "memberNode1" to "memberNode5" whose boxes are the slots' touch areas. Owned
// by the deck view and the profile popup; the nodes belong to their trees. Main thread only.
class DeckCells {
public:
    static constexpr int kSlotCount = 6;

    // What a deck adds up to; an empty slot adds nothing.
    struct Totals {
        int cost = 0;
        int hitPoints = 0;
        int power = 0;
        int revisedHitPoints = 0;
        int revisedPower = 0;
    };

    DeckCells();

    // True when the name is one of the slots' members.
    bool assign(const std::string& memberName, engine::Node* node);
    // An assertion line for each slot node and cell part the layout did not provide.
    void checkAll(const char* source, const char* function, int line) const;
    // Shows the units in slot order (a null unit leaves its slot as laid out) and adds them up,
    // with the parameters revised by the guild's buildings.
    Totals setKivs(const std::vector<kiv::Kiv*>& units, const Building::Table& buildings);
    // The first slot whose node contains the touch, or -1.
    int slotAt(engine::Touch* touch) const;
    engine::Node* getSlotNode(int slot) const;
    DeckLeaderCell& getLeaderCell() { return *leader_; }
    DeckMemberCell& getCell(int slot);

private:
    std::unique_ptr<DeckLeaderCell> leader_;
    std::array<std::unique_ptr<DeckMemberCell>, kSlotCount - 1> members_;
    std::array<engine::Node*, kSlotCount> slotNodes_{};  // members from the layout
};
