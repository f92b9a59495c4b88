/*
 * Sends the notification switches, the night mode times and the device token in one request. The
 * answer's night mode is stored by the same code that SettingNotification uses, and then the owner
 * hears the status.
 */
#include "Classes/API/SettingNotificationApply.h"

#include <cstdio>

#include "Classes/API/EndpointSupport.h"
#include "Classes/API/SettingNotification.h"
#include "Classes/QVLogger.h"
#include "Classes/QVNotification.h"

namespace HomeApi {

namespace {

// Switches travel as 1 or 0, matching the reading side, where only 1 counts as on.
void setSwitch(engine::Dictionary* request, const std::string& key, bool on) { setNumber(request, key, on ? 1 : 0); }

}  // namespace

// The unnamed third argument still holds its place: the neighbouring parameters are also bool, so
// a caller that dropped one would shift the rest unnoticed by type.
void SettingNotificationApply::send(bool battleSend, bool battleReceive, bool, bool nightMode, bool chat,
                                    bool activity, bool party, const std::tm& nightStart, const std::tm& nightEnd) {
    QVLogger::log(QVLogger::Debug, "%s:%d", __PRETTY_FUNCTION__, __LINE__);
    engine::Dictionary* request = newRequestDictionary();
    setSwitch(request, "send_battle", battleSend);
    setSwitch(request, "receive_battle", battleReceive);
    setSwitch(request, "sleep_mode", nightMode);
    setSwitch(request, "chat", chat);
    setSwitch(request, "activity", activity);
    setSwitch(request, "room_invitation", party);
    setText(request, "start_sleep", textFromTime(nightStart));
    setText(request, "end_sleep", textFromTime(nightEnd));
    setText(request, "token", QVNotification::getDeviceToken());
    sendRequest(request, true, true);
}

void SettingNotificationApply::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    // The local night mode follows the answer, not the values sent; if one of its three keys is
    // missing, the local settings stay as they were.
    SettingNotification::storeNightMode(responseDictionary);
    tellCompleted(this, getStatusCode());
}

std::string SettingNotificationApply::textFromTime(const std::tm& time) {
    char text[32];
    // Hour 7 and minute 5 give "07:05", which SettingNotification::timeFromText reads back as the
    // same time. The buffer has room for two int values of full width.
    std::snprintf(text, sizeof text, "%02d:%02d", time.tm_hour, time.tm_min);
    return text;
}

}  // namespace HomeApi
