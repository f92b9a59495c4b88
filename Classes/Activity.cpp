/*
 * Copies one feed entry from the chat server's dictionary into an Activity that no longer depends
 * on it. The dictionary must not be null, as it is read without a check.
 */
#include "Classes/Activity.h"

#include "engine/base/Dictionary.h"

namespace kiv::chat {

Activity Activity::fromActivityObject(const engine::Dictionary* activity) {
    Activity line;
    line.uuid = activity->stringValue("uuid");
    line.body = activity->stringValue("body");
    line.userId = activity->intValue("user_id");
    line.avatarKivId = activity->intValue("avatar_kiv_id");
    line.timestamp = activity->intValue("timestamp");
    line.userName = activity->stringValue("user_name");
    return line;
}

}  // namespace kiv::chat
