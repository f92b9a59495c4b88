#pragma once

#include <unordered_set>
#include <vector>

#include "Classes/Coupon.h"

// The present box: the unreceived and the received presents of the signed-in player. The
// collection owns every present it has been given. Replaced presents stay alive until the
// collection goes, because a screen may still be showing them. Main thread only.
class CouponCollection {
public:
    static CouponCollection* getInstance();
    // The game keeps the one collection for the whole process; tests start afresh with this.
    static void destroyInstance();

    const std::vector<Coupon*>& getUnreceivedCoupons() const { return unreceivedCoupons_; }
    const std::vector<Coupon*>& getReceivedCoupons() const { return receivedCoupons_; }
    // Take ownership of the presents; null entries are left out.
    void setUnreceivedCoupons(const std::vector<Coupon*>& coupons);
    void setReceivedCoupons(const std::vector<Coupon*>& coupons);

private:
    CouponCollection() = default;
    ~CouponCollection();
    CouponCollection(const CouponCollection&) = delete;
    CouponCollection& operator=(const CouponCollection&) = delete;
    void adopt(std::vector<Coupon*>& list, const std::vector<Coupon*>& coupons);

    static CouponCollection* _couponCollection;
    std::vector<Coupon*> unreceivedCoupons_;
    std::vector<Coupon*> receivedCoupons_;
    std::unordered_set<Coupon*> owned_;
};
