#include "Classes/DeckLayerNode.h"

#include "engine/base/Create.h"

DeckLayerNode* DeckLayerNode::create() { return engine::create<DeckLayerNode>(); }

DeckLayerNode::DeckLayerNode() : leaderCell_(std::make_unique<DeckLeaderCell>()) {
    for (auto& cell : memberCells_) cell = std::make_unique<DeckMemberCell>();
}

bool DeckLayerNode::onAssignMember(engine::Ref*, const std::string&, engine::Node*) { return false; }
