#pragma once

#include "Classes/Dungeon/PartyRoomInvitationPopup.h"
#include "engine/layout/NodeLoader.h"

// Makes the PartyRoomInvitationPopup roots of layouts and applies the node properties to them.
class PartyRoomInvitationPopupLoader : public engine::NodeLoader {
public:
    // Null when out of memory; otherwise autoreleased.
    static PartyRoomInvitationPopupLoader* loader();

    PartyRoomInvitationPopup* createNode(engine::Node* parent, engine::LayoutReader* reader) override;
};
