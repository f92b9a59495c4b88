#pragma once

// Told when the invitation popup has posted an invitation to the guild chat.
class PartyRoomInvitationPopupDelegate {
public:
    virtual ~PartyRoomInvitationPopupDelegate() = default;
    virtual void onInvitationPostSuccess() = 0;
};
