#pragma once

#include <string>
#include <vector>

#include "Classes/API/HomeApiAccessor.h"
#include "Classes/OpenAllResultPopupLayer.h"

namespace HomeApi {

// Redeems a present code. On success the answer's user fields are applied, the reward lines
// built for the result popup, and the owner hears requestCompleted(1); an answer without "user"
// reaches its requestFailed with 10000, a refusal with the server's status.
class SerialCodeReceiveRewards : public HomeApiAccessor {
public:
    using HomeApiAccessor::HomeApiAccessor;
    using HomeApiAccessor::onResponseParsed;

    // Sends "user_id" and "serial_code"; the accessor then writes the signed-in user's id under
    // "user_id", after the code.
    void send(int userId, const std::string& serialCode);

    std::string getPath() const override { return "/serial_code/receive_rewords"; }
    void onResponseParsed(engine::network::HttpClient* client, engine::network::HttpResponse* response) override;

    // The rewards of the last code redeemed, in display order.
    std::vector<OpenAllResultPopupLayer::RewardProperty> rewardProperties;

private:
    void readRewards(const engine::Dictionary* rewards);
};

}  // namespace HomeApi
