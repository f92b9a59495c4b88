/*
 * Checks how a Coupon is read from a JSON dictionary and how CouponCollection holds the unreceived
 * and received lists. The reading tests go through read, which takes ownership of the result; the
 * collection test hands over raw pointers and does not delete them. A null Coupon means the
 * dictionary was refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/Coupon.h"
#include "Classes/CouponCollection.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/json/Json.h"
#include "engine/testing/Harness.h"

namespace {

namespace testing = engine::testing;

class CouponTest : public ::testing::Test {
protected:
    testing::Harness harness;

    static std::unique_ptr<Coupon> read(const std::string& json) {
        engine::Dictionary* dictionary = engine::json::parseDictionary(json);
        // Tells broken JSON in a test apart from a dictionary that parsed well but was refused as
        // a present.
        EXPECT_NE(dictionary, nullptr) << json;
        return std::unique_ptr<Coupon>(Coupon::couponFromDictionary(dictionary));
    }
};

TEST_F(CouponTest, ReadsAFullPresent) {
    const std::unique_ptr<Coupon> coupon = read(R"({"user_id": 42, "created_at": 1704067200,
        "expired_at": 1704153600, "body": "お詫び", "title": "運営より", "coin": 500, "vc": 5,
        "friend_point": 20})");
    ASSERT_NE(coupon, nullptr);
    EXPECT_EQ(coupon->userId, 42);
    EXPECT_EQ(coupon->createdAt, 1704067200);
    EXPECT_EQ(coupon->expiredAt, 1704153600);
    EXPECT_EQ(coupon->body, "お詫び");
    EXPECT_EQ(coupon->title, "運営より");
    EXPECT_EQ(coupon->coin, 500);
    EXPECT_EQ(coupon->vc, 5);
    EXPECT_EQ(coupon->friendPoint, 20);
    // The JSON says nothing about this flag; a present starts as not received.
    EXPECT_FALSE(coupon->received);
}

TEST_F(CouponTest, OptionalValuesDefaultAndRequiredOnesRefuse) {
    // A wrong type counts as absent and is not converted: the text "100" gives 0 coins, not 100,
    // and the number 3 gives an empty title.
    const std::unique_ptr<Coupon> bare = read(R"({"user_id": 1, "created_at": 2, "body": "b",
        "title": 3, "coin": "100", "vc": true})");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->expiredAt, 0);
    EXPECT_TRUE(bare->title.empty());
    EXPECT_EQ(bare->coin, 0);
    EXPECT_EQ(bare->vc, 0);
    EXPECT_EQ(bare->friendPoint, 0);

    // Of the three required keys, each text lacks one or gives it a wrong type. A quoted user_id
    // or a null body is refused just like a missing key.
    for (const char* json : {R"({"created_at": 2, "body": "b"})", R"({"user_id": 1, "body": "b"})",
                             R"({"user_id": 1, "created_at": 2})", R"({"user_id": "1", "created_at": 2, "body": "b"})",
                             R"({"user_id": 1, "created_at": 2, "body": null})"}) {
        EXPECT_EQ(read(json), nullptr) << json;
    }
    EXPECT_EQ(Coupon::couponFromDictionary(nullptr), nullptr);
}

TEST_F(CouponTest, CollectionKeepsBothListsAndReplacedPresentsAlive) {
    CouponCollection* collection = CouponCollection::getInstance();
    EXPECT_TRUE(collection->getUnreceivedCoupons().empty());
    EXPECT_TRUE(collection->getReceivedCoupons().empty());

    auto* first = new Coupon();
    first->body = "first";
    auto* second = new Coupon();
    auto* received = new Coupon();
    // The null entry is dropped and the order kept: three pointers go in, two come out.
    collection->setUnreceivedCoupons({first, nullptr, second});
    collection->setReceivedCoupons({received});
    EXPECT_EQ(collection->getUnreceivedCoupons(), (std::vector<Coupon*>{first, second}));
    EXPECT_EQ(collection->getReceivedCoupons(), (std::vector<Coupon*>{received}));

    // A screen may still show a replaced present; it stays readable.
    auto* replacement = new Coupon();
    // second is in the old list and the new one, so replacing a list must neither lose nor free
    // what is carried over.
    collection->setUnreceivedCoupons({replacement, second});
    EXPECT_EQ(collection->getUnreceivedCoupons(), (std::vector<Coupon*>{replacement, second}));
    EXPECT_EQ(first->body, "first");
    EXPECT_EQ(collection->getReceivedCoupons().size(), 1u);

    // The next getInstance starts with empty lists. The presents created above are not touched
    // after this.
    engine::SingletonRegistry::destroyAll();
    EXPECT_TRUE(CouponCollection::getInstance()->getUnreceivedCoupons().empty());
}

}  // namespace
