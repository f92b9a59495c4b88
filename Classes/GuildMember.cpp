/*
 * Copies the fields of one member object into a new GuildMember by value; the status number is
 * stored as received, unchecked against the status constants.
 */
#include "Classes/GuildMember.h"

#include "engine/base/Dictionary.h"

namespace kiv::chat {

GuildMember GuildMember::fromMemberObject(const engine::Dictionary* member) {
    GuildMember guildMember;
    guildMember.mood = member->stringValue("mood");
    guildMember.id = member->intValue("id");
    guildMember.avatarKivId = member->intValue("avatar_kiv_id");
    guildMember.name = member->stringValue("name");
    guildMember.status = member->intValue("status");
    return guildMember;
}

}  // namespace kiv::chat
