/*
 * Gives layouts the loader for invitation popup roots; room and delegate are set afterwards, by
 * PartyRoomInvitationPopup::createInvitationPopup().
 */
#include "Classes/Dungeon/PartyRoomInvitationPopupLoader.h"

#include "Classes/NewLoader.h"

PartyRoomInvitationPopupLoader* PartyRoomInvitationPopupLoader::loader() { return kiv::newLoader<PartyRoomInvitationPopupLoader>(); }

PartyRoomInvitationPopup* PartyRoomInvitationPopupLoader::createNode(engine::Node*, engine::LayoutReader*) { return PartyRoomInvitationPopup::create(); }
