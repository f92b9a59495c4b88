/*
 * Checks the power-up of a unit from both ends: a request goes to the in-process game server, then
 * the server's record and the client's player are compared with each other and with a snapshot
 * from before. The first two tests send the request directly and read its callback; the others tap
 * through the screen, whose base and materials come from a shared controller. A request lists
 * positions in the box, the base first. Tests write straight into the server's record, and log in
 * again only where the client has to know of the change beforehand.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Classes/API/PowerUp.h"
#include "Classes/Kiv.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/Player.h"
#include "Classes/PopupLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/MonsterPowerUpLayer.h"
#include "sandbox/MasterCatalog.h"
#include "tests/sandbox/UnitScreensFixture.h"

namespace {

using namespace sandboxtest;
namespace testing = engine::testing;

constexpr const char* kConnectionErrorTitle = "通信できませんでした";

// The game server's "/powerup" against the returning player's box: 0 Sprout, 1 Ember, 2 Ripple,
// 3 Halo, 4 Umbra, 5 and 6 growth stones, 7 Ember, 8 to 10 growth stones, 11 Ripple, 12 Umbra,
// 13 Halo, 14 a Sprout at its highest level, 15 and 16 change stones; deck 1 holds 0 to 4.
class PowerUpRulesTest : public UnitScreensFixture {
protected:
    void SetUp() override { signInAsReturningPlayer(); }
    // The controller is shared and outlives the test, so its chosen base and materials would
    // otherwise carry over into the next one.
    ~PowerUpRulesTest() override { MonsterPowerUpController::sharedController()->reset(); }

    // What the world and the client hold of the player, to tell that a refusal changed nothing.
    struct Snapshot {
        std::vector<std::array<int, 3>> worldUnits;  // id, xp, skill level
        int worldCoin = 0;
        std::array<sandbox::PlayerRecord::Deck, sandbox::PlayerRecord::kDeckCount> worldDecks{};
        std::vector<std::array<int, 3>> clientUnits;
        int clientCoin = 0;
        std::vector<Player::Deck> clientDecks;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot snapshot() {
        Snapshot s;
        // Units are listed in box order, so a mere reordering counts as a change too.
        for (const auto& unit : returning().units) s.worldUnits.push_back({unit.id, unit.xp, unit.skillLv});
        s.worldCoin = returning().coin;
        s.worldDecks = returning().decks;
        for (kiv::Kiv* unit : player()->getKivs()) s.clientUnits.push_back({unit->getId(), unit->exp, unit->getSkillLv()});
        s.clientCoin = player()->getCoin();
        for (int deck = 0; deck < Player::kDeckCount; ++deck) s.clientDecks.push_back(player()->getDeckAtIndex(deck));
        return s;
    }
    // The world as it was, and the client holding the same box with the world's gold and decks
    // (a refusal carries them).
    void expectUnchangedSince(const Snapshot& before, const char* what) {
        const Snapshot after = snapshot();
        EXPECT_EQ(after.worldUnits, before.worldUnits) << what;
        EXPECT_EQ(after.worldCoin, before.worldCoin) << what;
        EXPECT_TRUE(after.worldDecks == before.worldDecks) << what;
        EXPECT_EQ(after.clientUnits, before.clientUnits) << what;
        // Measured against the world, not against the client's old amount: after a test sets the
        // world's gold to 1099 behind the client's back, the client must hold 1099 once refused.
        EXPECT_EQ(after.clientCoin, after.worldCoin) << what;
        for (std::size_t deck = 0; deck < after.worldDecks.size(); ++deck) {
            const auto& slots = after.worldDecks[deck];
            // The world keeps a deck as a fixed array, so it is copied into the client's type for
            // the comparison.
            EXPECT_EQ(after.clientDecks[deck], Player::Deck(slots.begin(), slots.end())) << what << " deck " << deck;
        }
    }
    // The client's box refreshed from the world.
    void logInAgain() {
        auto* login = make<HomeApi::Login>();
        // A failed assertion ends only this helper; the calling test runs on.
        ASSERT_EQ(exchange([&] { login->sendRequest(); }), completedOne);
    }
    // The server picks the grade, so a test reads it from the answer and then works out the
    // experience: a gain of 2500 becomes 2500, 3750 or 5000.
    static double gradeFactor(int grade) { return grade == 3 ? 2.0 : grade == 2 ? 1.5 : 1.0; }
    // The experience the client predicts the materials give the base.
    static int predictedGain(int base, const std::vector<int>& materials) {
        // Positions refer to the box as it is now. Call this before sending, because a power-up
        // removes the materials and shifts the units behind them.
        const std::vector<kiv::Kiv*> box = player()->getKivs();
        int gain = 0;
        for (int material : materials) gain += box[static_cast<std::size_t>(material)]->getExpAsMaterialOfBase(box[static_cast<std::size_t>(base)]);
        return gain;
    }

    // The power-up screen with the base and materials chosen.
    MonsterPowerUpLayer* openPowerUp(int base, const std::vector<int>& materials) {
        MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
        // Clears the choices of an earlier case, which might have filled more slots than this one.
        controller->reset();
        controller->setBaseKivIndex(base);
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            // The frame is selected first, since the next call names only the unit and not the
            // slot it goes into.
            controller->setMaterialFrameIndex(static_cast<int>(slot));
            controller->setMaterialKivIndex(materials[slot]);
        }
        open("MonsterCCB/MonsterPowerUpLayer");
        // Null when another screen is showing, so callers can assert on it.
        return shown<MonsterPowerUpLayer>();
    }
    static bool tapDecide(MonsterPowerUpLayer* screen) { return tapMember(screen, "decideButton"); }
};

TEST_F(PowerUpRulesTest, TheWorldGrowsTheBaseByTheClientsRulesAndTakesThePrice) {
    const int coin = returning().coin;
    const int gain = predictedGain(7, {5, 6, 8, 9, 10});
    EXPECT_EQ(gain, 2500);  // five growth stones at level 1, 500 each, of another element
    auto* request = make<HomeApi::PowerUp>();
    const std::vector<OwnerCall> calls = exchange([&] { request->send({7, 5, 6, 8, 9, 10}); });
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_EQ(calls[0].callback, Callback::Completed);
    // On success the callback's code is the grade; refusals come through the same callback with
    // negative codes.
    const int grade = calls[0].code;
    ASSERT_GE(grade, 1);
    ASSERT_LE(grade, 3);
    EXPECT_EQ(request->resultKivIndex, 5);  // two materials stood before the base
    // The 17 units of the box less the five materials.
    ASSERT_EQ(returning().units.size(), 12u);
    EXPECT_EQ(returning().units[5].id, 1);
    EXPECT_EQ(returning().units[5].xp, static_cast<int>(std::lround(gain * gradeFactor(grade))));
    // Five materials cost 1500 here and a single one 1100, which is why the refusal test makes the
    // gold short with 1099.
    EXPECT_EQ(returning().coin, coin - (5 * 1 * 100 + 1000));
    // The decks still name the same units and the client holds what the world holds.
    EXPECT_EQ(returning().decks[0], (sandbox::PlayerRecord::Deck{0, 1, 2, 3, 4, -1}));
    EXPECT_EQ(player()->getCoin(), returning().coin);
    EXPECT_EQ(player()->getKivs()[5]->exp, returning().units[5].xp);
    EXPECT_EQ(player()->getDeckAtIndex(0), (Player::Deck{0, 1, 2, 3, 4, -1}));

    // A material of the base's own series raises its skill and gives action experience; each is
    // held at its maximum.
    world.world().addUnit(returning(), 1);
    world.world().addUnit(returning(), 1);
    logInAgain();
    auto* second = make<HomeApi::PowerUp>();
    const std::vector<OwnerCall> again = exchange([&] { second->send({5, 12}); });
    ASSERT_EQ(again.size(), 1u);
    const sandbox::UnitRecord grown = returning().units[5];
    EXPECT_EQ(grown.skillLv, 2);
    EXPECT_EQ(grown.actionXp, 10);  // its own 0 and the kind's 10
    // Puts the base just below its limits. The 10 action experience would end 5 above the last
    // threshold and the skill would reach 11, so the exact values below show that each is cut off
    // at its maximum.
    returning().units[5].xp = sandbox::MasterCatalog::unitXpForLevel(40) - 10;
    returning().units[5].skillLv = 10;
    returning().units[5].actionXp = sandbox::MasterCatalog::actionXpForLevel(5) - 5;
    logInAgain();
    auto* third = make<HomeApi::PowerUp>();
    exchange([&] { third->send({5, 12}); });
    EXPECT_EQ(returning().units[5].xp, sandbox::MasterCatalog::unitXpForLevel(40));
    EXPECT_EQ(returning().units[5].skillLv, 10);
    EXPECT_EQ(returning().units[5].actionXp, sandbox::MasterCatalog::actionXpForLevel(5));
    EXPECT_EQ(player()->getKivs()[5]->lv, 40);
}

TEST_F(PowerUpRulesTest, ARefusalAnswersTheUnchangedWorldInFull) {
    struct Case {
        const char* what;
        std::vector<int> positions;
        std::function<void()> prepare;
        // -2 for a material that is in a deck, -3 for too little gold, -1 for a list of positions
        // that makes no valid request.
        int status;
    };
    const std::vector<Case> cases = {
        {"a material in a deck", {7, 1}, [] {}, -2},
        {"the gold short", {7, 5}, [&] { returning().coin = 1099; }, -3},
        {"the base among the materials", {7, 7}, [] {}, -1},
        {"a position outside the box", {7, 40}, [] {}, -1},
        {"no material", {7}, [] {}, -1},
        {"six materials", {7, 5, 6, 8, 9, 10, 11}, [] {}, -1},
    };
    for (const Case& c : cases) {
        // Comes before the snapshot, so the prepared change belongs to the state that must stay as
        // it is.
        c.prepare();
        const Snapshot before = snapshot();
        auto* request = make<HomeApi::PowerUp>();
        // A refusal is still a completed request; only the negative code tells it from a success.
        EXPECT_EQ(exchange([&] { request->send(c.positions); }), (std::vector<OwnerCall>{{Callback::Completed, c.status}}))
            << c.what;
        // Nothing was removed, so the base is still at the position that was sent.
        EXPECT_EQ(request->resultKivIndex, 7) << c.what;
        expectUnchangedSince(before, c.what);
        // Undoes the short gold for the next row. The client learns of the 5000 from that row's
        // refusal.
        returning().coin = 5000;
    }
}

TEST_F(PowerUpRulesTest, TheScreenRebuildsAfterARefusalWithNothingChanged) {
    struct Case {
        const char* what;
        // Runs once the screen is open, so the client still offers a choice that the world will
        // refuse.
        std::function<void()> afterLoading;
    };
    const std::vector<Case> cases = {
        {"a material moved into a deck in the world", [&] { returning().decks[1][0] = 5; }},
        {"the world's gold short", [&] { returning().coin = 100; }},
    };
    for (const Case& c : cases) {
        MonsterPowerUpLayer* screen = openPowerUp(7, {5, 6});
        ASSERT_NE(screen, nullptr) << c.what;
        c.afterLoading();
        const Snapshot before = snapshot();
        ASSERT_TRUE(tapDecide(screen)) << c.what;
        // A different screen object shows that it was rebuilt; the old pointer is only compared,
        // as that screen may be gone.
        ASSERT_TRUE(pumpFrames([&] { return shown<MonsterPowerUpLayer>() != nullptr && shown<MonsterPowerUpLayer>() != screen; }))
            << c.what;
        EXPECT_EQ(popupTitled(kConnectionErrorTitle), nullptr) << c.what;
        expectUnchangedSince(before, c.what);
        // The chosen materials outlast the refusal, so the player finds the same selection on the
        // new screen.
        EXPECT_EQ(MonsterPowerUpController::sharedController()->getFilledMaterialKivIndexes(), (std::vector<int>{5, 6}));
        // Both changes are undone whichever row made one, so the next row starts from the same
        // world.
        returning().decks[1][0] = -1;
        returning().coin = 5000;
    }
}

TEST_F(PowerUpRulesTest, FailedAnswersShowTheConnectionErrorWhoseButtonLeadsToTheTitle) {
    struct Case {
        const char* what;
        sandbox::StatusSwitch::Failure failure;
        // The HTTP status, a dash and a second number: 500 again for the HTTP error, 0 when the
        // body cannot be read, and the body's own status when the rest is absent.
        std::string code;
    };
    const std::vector<Case> cases = {
        {"an HTTP 500", sandbox::StatusSwitch::status(500), "500-500"},
        {"a body that is no JSON", sandbox::StatusSwitch::brokenBody(), "200-0"},
        {"a status without the rest", sandbox::StatusSwitch::statusBody(1), "200-1"},
    };
    for (const Case& c : cases) {
        MonsterPowerUpLayer* screen = openPowerUp(7, {5});
        ASSERT_NE(screen, nullptr) << c.what;
        world.statusSwitch().set("/powerup", c.failure);
        const Snapshot before = snapshot();
        ASSERT_TRUE(tapDecide(screen)) << c.what;
        ASSERT_TRUE(pumpFrames([] { return popupTitled(kConnectionErrorTitle) != nullptr; })) << c.what;
        EXPECT_NE(testing::findByText("インターネット接続を確認してください。\n\nコード：" + c.code), nullptr) << c.what;
        expectUnchangedSince(before, c.what);
        // Either no indicator or a hidden one will do.
        EXPECT_EQ(screen->getActivityIndicator() != nullptr && screen->getActivityIndicator()->isVisible(), false);
        testing::runFor(0.3f);
        // Lifted before the way to the title, so the next row opens its screen against a server
        // that answers normally.
        world.statusSwitch().clearAll();
        ASSERT_TRUE(tapMember(popupTitled(kConnectionErrorTitle), "button")) << c.what;
        EXPECT_TRUE(waitFor<OpeningTitleLayer>()) << c.what;
    }
}

// 499 and 503 bypass the connection error: the first leads to the update screen, the second to the
// maintenance screen. Setting the second failure replaces the first for the same path, so none is
// cleared in between.
TEST_F(PowerUpRulesTest, TheStatusesTheScreenBaseRoutesMoveOn) {
    MonsterPowerUpLayer* screen = openPowerUp(7, {5});
    world.statusSwitch().set("/powerup", sandbox::StatusSwitch::status(499));
    ASSERT_TRUE(tapDecide(screen));
    EXPECT_TRUE(waitFor<UpdateRequiredLayer>());
    screen = openPowerUp(7, {5});
    world.statusSwitch().set("/powerup", sandbox::StatusSwitch::status(503));
    ASSERT_TRUE(tapDecide(screen));
    EXPECT_TRUE(waitFor<MaintenanceInfoLayer>());
}

}  // namespace
