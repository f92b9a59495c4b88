#pragma once

class PartyRoomNode;

// What a member slot of the party room reports to its screen.
class PartyRoomPlayerNodeDelegate {
public:
    virtual ~PartyRoomPlayerNodeDelegate() = default;
    virtual void openChangeDeck(PartyRoomNode* node) = 0;
    virtual void openInvitePop(PartyRoomNode* node) = 0;
    virtual void openMemberDeckPop(PartyRoomNode* node) = 0;
};
