/*
 * Converts one dictionary from the server into a newly allocated present. The three required
 * fields are checked before anything is allocated, so the failure path has nothing to free.
 */
#include "Classes/Coupon.h"

#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"

Coupon* Coupon::couponFromDictionary(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr || dictionary->getNumber("user_id") == nullptr ||
        dictionary->getNumber("created_at") == nullptr || dictionary->getString("body") == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d present without user_id, created_at or body", __PRETTY_FUNCTION__,
                      __LINE__);
        return nullptr;
    }
    auto* coupon = new Coupon();
    coupon->userId = dictionary->intValue("user_id");
    coupon->createdAt = dictionary->intValue("created_at");
    coupon->body = dictionary->stringValue("body");
    // From here on the fields are optional and are not checked; a present may carry just some of
    // the rewards. The received flag keeps its default of false.
    coupon->title = dictionary->stringValue("title");
    coupon->coin = dictionary->intValue("coin");
    coupon->vc = dictionary->intValue("vc");
    coupon->friendPoint = dictionary->intValue("friend_point");
    coupon->expiredAt = dictionary->intValue("expired_at");
    return coupon;
}
