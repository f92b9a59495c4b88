/*
 * Reads the notification settings from the server's answer and splits them by where they live. The
 * night mode goes to the local settings through a static method that needs no instance, while the
 * switches stay in this object for its getters.
 */
#include "Classes/API/SettingNotification.h"

#include <cstdlib>

#include "Classes/API/EndpointSupport.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Dictionary.h"

namespace HomeApi {

namespace {

// strtol stops at the first character that is not part of a number and gives 0 when there is none,
// so "30:00" reads as 30.
int decimalPrefix(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

void SettingNotification::onResponseParsed(engine::network::HttpClient*, engine::network::HttpResponse*) {
    const engine::Dictionary* body = responseDictionary;
    storeNightMode(body);
    readSwitch(body, "send_battle", battleSend);
    readSwitch(body, "receive_battle", battleReceive);
    readSwitch(body, "chat", chat);
    readSwitch(body, "activity", activity);
    readSwitch(body, "room_invitation", party);
    tellCompleted(this, getStatusCode());
}

// "22:30" gives hour 22 and minute 30; "7" has no colon, so it gives hour 7 and minute 0. Without
// the npos test, colon + 1 would wrap to 0 and the hour would be read again as the minute.
std::tm SettingNotification::timeFromText(const std::string& text) {
    std::tm time{};
    std::size_t colon = text.find(':');
    time.tm_hour = decimalPrefix(text.substr(0, colon));
    time.tm_min = colon == std::string::npos ? 0 : decimalPrefix(text.substr(colon + 1));
    return time;
}

void SettingNotification::storeNightMode(const engine::Dictionary* body) {
    // All three keys are checked before the first write, so a partial answer cannot pair a new
    // switch with old times.
    if (body->getNumber("sleep_mode") == nullptr || body->getString("start_sleep") == nullptr ||
        body->getString("end_sleep") == nullptr) {
        return;
    }
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    settings->setNightmodeEnabled(body->intValue("sleep_mode") == 1);
    settings->setNightmodeStartTime(timeFromText(body->stringValue("start_sleep")));
    settings->setNightmodeEndTime(timeFromText(body->stringValue("end_sleep")));
}

void SettingNotification::readSwitch(const engine::Dictionary* body, const char* key, bool& target) {
    if (body->getNumber(key) != nullptr) target = body->intValue(key) == 1;
}

}  // namespace HomeApi
