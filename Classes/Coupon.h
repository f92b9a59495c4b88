#pragma once

#include <string>

namespace engine {
class Dictionary;
}

// One present of the present box, as the server sends it. Its creation time and user id name it
// in the receive requests.
struct Coupon {
    int createdAt = 0;
    // 0 when the present does not expire.
    int expiredAt = 0;
    int userId = 0;
    std::string body;
    std::string title;
    int coin = 0;
    int vc = 0;
    int friendPoint = 0;
    // Set on this side once the player has received the present.
    bool received = false;

    // A new present, or null (logged) when "user_id", "created_at" or "body" is missing or of
    // another kind. The caller owns it.
    static Coupon* couponFromDictionary(const engine::Dictionary* dictionary);
};
