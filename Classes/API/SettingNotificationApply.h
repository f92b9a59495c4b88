#pragma once

#include <ctime>
#include <string>

#include "Classes/API/HomeApiAccessor.h"

namespace HomeApi {

// "/setting/notification": saves the push notification switches and the night mode on the
// server, with the device's push token.
class SettingNotificationApply : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Only the hour and minute of the two times are used. The stamina switch is a local setting
    // and is not sent.
    void send(bool battleSend, bool battleReceive, bool staminaRecovered, bool nightMode, bool chat, bool activity,
              bool party, const std::tm& nightStart, const std::tm& nightEnd);
    std::string getPath() const override { return "/setting/notification"; }
    // Stores the answer's night mode as the fetch does, then completed(status).
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // "%02d:%02d" of the hour and minute.
    static std::string textFromTime(const std::tm& time);
};

}  // namespace HomeApi
