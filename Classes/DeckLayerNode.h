#pragma once

#include <array>
#include <memory>

#include "Classes/DeckLeaderCell.h"
#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"

// One deck as a page of the deck chooser: the leader slot and five member slots.
class DeckLayerNode : public engine::MemberAssigner, public PagingContentLayer {
public:
    static constexpr int kMemberSlots = 5;

    static DeckLayerNode* create();
    DeckLayerNode();

    // Binds none of its layout's nodes yet.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    DeckLeaderCell& getLeaderCell() { return *leaderCell_; }
    DeckMemberCell& getMemberCell(int slot) { return *memberCells_.at(static_cast<std::size_t>(slot)); }
    // -1 until a deck is shown.
    int getDeckIndex() const { return deckIndex_; }

private:
    std::unique_ptr<DeckLeaderCell> leaderCell_;
    std::array<std::unique_ptr<DeckMemberCell>, kMemberSlots> memberCells_;
    int deckIndex_ = -1;
};
