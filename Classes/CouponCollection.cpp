/*
 * Holds two lists of presents and, apart from them, a set of every present ever adopted. The lists
 * only point at presents; the set alone decides what is deleted, and that happens in the
 * destructor.
 */
#include "Classes/CouponCollection.h"

#include "engine/base/SingletonRegistry.h"

CouponCollection* CouponCollection::_couponCollection = nullptr;

CouponCollection* CouponCollection::getInstance() {
    if (_couponCollection == nullptr) {
        _couponCollection = new CouponCollection();
        engine::SingletonRegistry::add("CouponCollection", &CouponCollection::destroyInstance);
    }
    return _couponCollection;
}

void CouponCollection::destroyInstance() {
    delete _couponCollection;
    _couponCollection = nullptr;
    engine::SingletonRegistry::remove("CouponCollection");
}

CouponCollection::~CouponCollection() {
    for (Coupon* coupon : owned_) {
        delete coupon;
    }
}

void CouponCollection::setUnreceivedCoupons(const std::vector<Coupon*>& coupons) {
    adopt(unreceivedCoupons_, coupons);
}

void CouponCollection::setReceivedCoupons(const std::vector<Coupon*>& coupons) { adopt(receivedCoupons_, coupons); }

void CouponCollection::adopt(std::vector<Coupon*>& list, const std::vector<Coupon*>& coupons) {
    // Clearing drops pointers and deletes nothing, as the old presents are still in the owned set.
    list.clear();
    for (Coupon* coupon : coupons) {
        if (coupon == nullptr) {
            continue;
        }
        list.push_back(coupon);
        // A set keeps one entry per pointer, so a present that moves from one list to the other is
        // still deleted just once.
        owned_.insert(coupon);
    }
}
