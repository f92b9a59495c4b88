#pragma once

#include <ctime>
#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/get/notification/setting": the push notification switches kept by the server, and the night
// mode, which goes into the local settings. The owner sends it with a null dictionary.
class SettingNotification : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    std::string getPath() const override { return "/get/notification/setting"; }
    // Stores the night mode, reads the switches, then completed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    bool isBattleSendEnabled() const { return battleSend; }
    bool isBattleReceiveEnabled() const { return battleReceive; }
    bool isChatNotificationEnabled() const { return chat; }
    bool isActivityNotificationEnabled() const { return activity; }
    bool isPartyNotificationEnabled() const { return party; }

    // "h:m" read as hour and minute; a missing part reads 0.
    static std::tm timeFromText(const std::string& text);
    // The answer's "sleep_mode", "start_sleep" and "end_sleep" into the local night mode, when all
    // three are there.
    static void storeNightMode(const engine::Dictionary* body);

private:
    // A key holding a number sets the switch (on only for 1); an absent one leaves it.
    static void readSwitch(const engine::Dictionary* body, const char* key, bool& target);

    bool battleSend = false;
    bool battleReceive = false;
    bool chat = false;
    bool activity = false;
    bool party = false;
};

}  // namespace HomeApi
