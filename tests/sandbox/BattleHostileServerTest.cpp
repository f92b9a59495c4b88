#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Classes/API/BattleEntry.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/KivEnums.h"
#include "Classes/QVScene.h"
#include "engine/base/Dictionary.h"
#include "engine/core/Director.h"
#include "engine/json/Json.h"
#include "engine/platform/Clock.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/LogView.h"
#include "engine/testing/LoopbackWsServer.h"
#include "engine/ui/Label.h"
#include "sandbox/SignedForm.h"
#include "tests/Battle/BattleTestResources.h"
#include "tests/sandbox/BattleWireClient.h"
#include "tests/sandbox/SandboxFixture.h"

// A battle server that misbehaves: the sandbox battle's opening as its battle server sends it,
// then frames with numbers out of every range, silences after them and clean closes, each played
// on the packaged battle screen over real sockets on the manual clock. Under the sanitizer
// presets any undefined conversion or overflow ends the run with a report; here the battle must
// show figures in range and either go on or offer the reconnection.
namespace {

namespace testing = engine::testing;
using kiv::battle::FrameNumbers;

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr double kFrameSlackSeconds = 0.1;
const std::string kIntMaxText = std::to_string(kIntMax);

// The real controller, counting the frames it has handled.
class CountingController : public BattleController {
public:
    static CountingController* create() {
        auto* controller = new CountingController();
        controller->init();
        controller->autorelease();
        return controller;
    }
    void onMessage(engine::network::WebSocket* socket, const engine::network::WebSocket::Data& data) override {
        BattleController::onMessage(socket, data);
        ++handled;
    }
    int handled = 0;
};

// What a case leads to once its frames are in.
enum class Outcome {
    GoesOn,              // the next record plays and is answered, no confirmation
    OffersReconnection,  // the confirmation shows after the given seconds of silence
    Ends,                // no confirmation; the battle screen leaves
};

bool isRecord(const std::string& frame) {
    const engine::Dictionary* parsed = engine::json::parseDictionary(frame);
    return parsed != nullptr && parsed->getArray("record") != nullptr;
}

bool holdsDistribute(const std::string& frame) { return frame.find(R"("distribute")") != std::string::npos; }

// A number shown as text, when the text is one in int's range.
std::optional<long long> shownNumber(const std::string& text) {
    static const std::regex kNumber("-?[0-9]{1,19}");
    if (!std::regex_match(text, kNumber)) return std::nullopt;
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < std::numeric_limits<int>::min() || value > kIntMax) return std::nullopt;
    return value;
}

struct HostileCase {
    const char* name;
    std::function<std::vector<std::string>()> frames;
    bool closeCleanly = false;  // the server then sends a close frame 1000
    Outcome outcome = Outcome::GoesOn;
    double seconds = 0;  // of silence before the offer; how long the ending may take
    std::function<void()> figures = [] {};  // what the screen shows, checked before the outcome
};

std::function<std::vector<std::string>()> frames(std::vector<std::string> texts) {
    return [texts] { return texts; };
}

class BattleHostileServerTest : public sandboxtest::SandboxFixture {
protected:
    BattleHostileServerTest() {
        kivtest::prepareBattleScreens(harness.resourcePath());
        kiv::loadCCBs();  // the real panels in place of the recording ones
        engine::Director::getInstance()->runWithScene(QVScene::create());
        testing::step();
        auto* versionCheck = make<HomeApi::VersionCheck>();  // the master data: the enemies' elements
        exchange([&] { versionCheck->sendRequest(); });
        registerAndLogin();
        captureOpening();
    }
    ~BattleHostileServerTest() override {
        closeScreen();
        testing::step();
    }

    // The entry through the game server, then the sandbox's battle server as a plain client sees
    // it up to the first deal: "entering", the stage start and the first turn's record.
    void captureOpening() {
        auto* entry = make<HomeApi::BattleEntry>();
        ASSERT_EQ(exchange([&] { entry->send(1, 0, "", HomeApi::BattleEntry::kNoHost); }), completedOne);
        stage = entry->stage;
        sandboxtest::BattleWireClient wire(world.battle().host(), signedInRecord().userId);
        ASSERT_TRUE(pumpUntil([&] { return wire.open(); }));
        wire.send(R"({"request":"entry","stage_id":)" + std::to_string(stage.id) + "}");
        std::size_t answered = 0;
        ASSERT_TRUE(testing::runUntil(
            [&] {
                for (; answered < wire.frames().size(); ++answered) {
                    if (!isRecord(wire.frames()[answered])) continue;
                    if (holdsDistribute(wire.frames()[answered])) return true;
                    wire.send(R"({"request":"ready","for":"distribute"})");
                }
                return false;
            },
            60));
        opening.assign(wire.frames().begin(), wire.frames().begin() + static_cast<std::ptrdiff_t>(answered) + 1);
        wire.close();
    }

    // A new battle screen connected to the hostile server, which plays the opening to it as a
    // battle server would: each record once the previous one was answered.
    void openBattle() {
        opened = false;
        closeScreen();
        QVScene* scene = QVScene::create();
        engine::Director::getInstance()->replaceScene(scene);
        testing::step();
        Dungeon::Stage hostileStage = stage;
        hostileStage.battleServer = "127.0.0.1:" + std::to_string(hostile.port());
        controller = CountingController::create();
        screen = BattleLayer::createBattleLayer(hostileStage, BattleLayer::NewEntry, controller);
        ASSERT_NE(screen, nullptr);
        screen->retain();
        scene->addChild(screen);
        client = hostile.waitForClient(kRealSecondsToWait);
        ASSERT_GE(client, 0);
        requests.clear();
        ASSERT_TRUE(pumpUntil([&] { return requestsNamed("entry") == 1; }));
        for (const std::string& frame : opening) {
            const int readies = requestsNamed("ready");
            deliver(frame);
            if (!isRecord(frame)) continue;
            ASSERT_TRUE(answered(readies, 60));
        }
        ASSERT_FALSE(enemies().empty());
        openingReadies = requestsNamed("ready");
        opened = true;
    }
    void closeScreen() {
        if (screen == nullptr) return;
        screen->removeFromParent();
        screen->release();
        screen = nullptr;
        controller = nullptr;
    }

    // Sends a frame and waits until the controller has handled it; the watchdog is then never
    // further ahead than the longest turn and its slack.
    void deliver(const std::string& frame) {
        const int before = controller->handled;
        hostile.send(client, frame);
        ASSERT_TRUE(pumpUntil([&] { return controller->handled > before; })) << frame;
        const auto latest = static_cast<std::uint64_t>(engine::clock::nowUnixMs()) + BattleController::kLongestSentinelMs;
        EXPECT_LE(controller->getSentinelDeadline(), latest) << frame;
    }

    // The requests the client has sent of that name ("request"), read from the signed frames.
    int requestsNamed(const std::string& name) {
        for (const std::string& text : hostile.received(client)) {
            const engine::Dictionary* frame = engine::json::parseDictionary(text);
            if (frame == nullptr) continue;
            const engine::Dictionary* body =
                engine::json::parseDictionary(sandbox::SignedForm::decode(frame->stringValue("body")).value_or(""));
            if (body != nullptr) requests.push_back(body->stringValue("request"));
        }
        int count = 0;
        for (const std::string& request : requests) count += request == name ? 1 : 0;
        return count;
    }

    // Frames, without waiting for the network, until the condition holds; false after simSeconds.
    static bool advanceUntil(const std::function<bool()>& condition, double simSeconds) {
        for (double elapsed = 0; !condition(); elapsed += testing::kFrameTime) {
            if (elapsed >= simSeconds) return false;
            testing::step();
        }
        return true;
    }
    // The record's chain played to its end within simSeconds, and its "ready" reached the server.
    bool answered(int readies, double simSeconds) {
        return advanceUntil([&] { return controller->getPhase() == BattleController::ReadySent; }, simSeconds) &&
               pumpUntil([&] { return requestsNamed("ready") > readies; });
    }

    const std::vector<BattleEnemyNode*>& enemies() const { return screen->getEnemiesLayer()->getEnemyNodes(); }
    bool confirmationShown() const { return screen->getReconnectConfirmLayer()->isVisible(); }
    std::string menuText(const char* member) const {
        auto* label = dynamic_cast<engine::Label*>(testing::findByMember(screen->getMenuLayer(), member));
        return label != nullptr ? label->getString() : "";
    }

    // An attack on the first enemy whose element resists one: the element that it resists and
    // the enemy's index.
    std::pair<std::string, int> resistedAttack() const {
        for (std::size_t index = 0; index < enemies().size(); ++index) {
            switch (enemies()[index]->getElement()) {
                case kiv::Element::water: return {"fire", static_cast<int>(index)};
                case kiv::Element::plant: return {"water", static_cast<int>(index)};
                case kiv::Element::fire: return {"plant", static_cast<int>(index)};
                default: break;
            }
        }
        return {"", -1};
    }

    // Plays out a case's outcome after its frames.
    void expectOutcome(Outcome outcome, double seconds) {
        const std::int64_t silentSince = engine::clock::nowUnixMs();
        switch (outcome) {
            case Outcome::GoesOn: {
                EXPECT_FALSE(confirmationShown());
                const int readies = requestsNamed("ready");
                deliver(R"({"record":[{"event":"turn_end","interval":0.5}],"duration":0.5})");
                EXPECT_TRUE(answered(readies, 5));
                EXPECT_FALSE(confirmationShown());
                break;
            }
            case Outcome::OffersReconnection: {
                ASSERT_TRUE(advanceUntil([&] { return confirmationShown(); }, seconds + 5));
                const double silence = static_cast<double>(engine::clock::nowUnixMs() - silentSince) / 1000.0;
                EXPECT_NEAR(silence, seconds, kFrameSlackSeconds);
                break;
            }
            case Outcome::Ends:
                // The tips screen follows and moves on by the result it fetches.
                EXPECT_TRUE(advanceUntil([&] { return confirmationShown() || !screen->isRunning(); }, seconds));
                EXPECT_FALSE(confirmationShown());
                EXPECT_FALSE(screen->isRunning());
                break;
        }
    }

    // Each case on a battle of its own.
    void play(const std::vector<HostileCase>& cases) {
        for (const HostileCase& hostileCase : cases) {
            SCOPED_TRACE(hostileCase.name);
            openBattle();
            ASSERT_TRUE(opened);
            for (const std::string& frame : hostileCase.frames()) deliver(frame);
            if (hostileCase.closeCleanly) {
                hostile.closeClient(client, 1000);
                ASSERT_TRUE(pumpUntil([&] {
                    return controller->getWebSocket()->getReadyState() == engine::network::WebSocket::State::CLOSED;
                }));
            }
            hostileCase.figures();
            expectOutcome(hostileCase.outcome, hostileCase.seconds);
        }
    }

    engine::testing::LoopbackWsServer hostile{false};
    Dungeon::Stage stage;
    std::vector<std::string> opening;
    std::vector<std::string> requests;
    CountingController* controller = nullptr;
    BattleLayer* screen = nullptr;
    int client = -1;
    int openingReadies = 0;
    bool opened = false;
};

TEST_F(BattleHostileServerTest, NumbersPastTheirRangeShowInRangeAndTheBattleGoesOn) {
    const double longest = FrameNumbers::kLongestTurnSeconds;
    const auto clockOffsetWithinADay = [] {
        static const std::regex kDates("SERVER DATE:(-?[0-9]+) CLIENT DATE:([0-9]+)");
        std::smatch dates;
        std::string line;
        for (const auto& logged : testing::logs().lines()) {
            if (logged.text.find("SERVER DATE:") != std::string::npos) line = logged.text;
        }
        ASSERT_TRUE(std::regex_search(line, dates, kDates)) << line;
        const long long offset = std::stoll(dates[1].str()) - std::stoll(dates[2].str());
        EXPECT_LE(std::llabs(offset), FrameNumbers::kDayMs);
    };
    const std::vector<HostileCase> cases = {
        {"a pong dated 1e300", frames({R"({"name":"pong","sequence":1,"date":1e300})"}), false, Outcome::GoesOn, 0,
         clockOffsetWithinADay},
        {"a pong dated -1e300", frames({R"({"name":"pong","sequence":1,"date":-1e300})"}), false, Outcome::GoesOn, 0,
         clockOffsetWithinADay},
        {"a hit of 2147483647 on a resisting enemy",
         [this] {
             const auto [element, target] = resistedAttack();
             EXPECT_GE(target, 0) << "no enemy resists an element";
             return std::vector<std::string>{R"({"record":[{"event":"attack","doers":[0],"element":")" + element +
                                             R"(","attacks":[{"target":)" + std::to_string(target) +
                                             R"(,"damage":2147483647,"enemy":{"hp":0}}],"interval":1.5}],"duration":1.5})"};
         },
         false, Outcome::GoesOn, 0,
         [this] {
             std::vector<BattleEnemyDamagePopup*> popups;
             ASSERT_TRUE(advanceUntil(
                 [&] { return !(popups = testing::findAll<BattleEnemyDamagePopup>(screen->getEnemyDamageLayer())).empty(); }, 2));
             EXPECT_EQ(popups.front()->getStartCount(), kIntMax);  // resisted: counts down to the damage
             EXPECT_EQ(popups.front()->getEndCount(), kIntMax);
             // Every number the popups show while they count.
             std::vector<std::string> outOfRange;
             for (BattleEnemyDamagePopup* popup : popups) popup->retain();
             for (int frame = 0; frame < 30; ++frame) {
                 for (BattleEnemyDamagePopup* popup : popups) {
                     const std::string text = popup->getCountableLabel()->getString();
                     const std::optional<long long> shown = shownNumber(text);
                     if (!shown.has_value() || *shown < 0) outOfRange.push_back(text);
                 }
                 testing::step();
             }
             for (BattleEnemyDamagePopup* popup : popups) popup->release();
             EXPECT_TRUE(outOfRange.empty()) << outOfRange.front();
         }},
        {"wave clears that sum past int's range",
         frames({R"({"record":[{"event":"wave_clear","coin":2147483647,"xp":2147483647,"material":2147483647,"interval":0.1},
                    {"event":"wave_clear","coin":1,"xp":1,"material":1,"interval":0.1}],"duration":0.2})"}),
         false, Outcome::GoesOn, 0,
         [this] {
             ASSERT_TRUE(answered(openingReadies, 2));
             EXPECT_EQ(controller->coin, kIntMax);
             EXPECT_EQ(controller->exp, kIntMax);
             EXPECT_EQ(controller->material, kIntMax);
             EXPECT_EQ(menuText("coinLabel"), kIntMaxText);
             EXPECT_EQ(menuText("expLabel"), kIntMaxText);
             EXPECT_EQ(menuText("materialLabel"), kIntMaxText);
         }},
        {"stones that sum past int's range",
         [this] {
             return std::vector<std::string>{R"({"name":"resurrecting","by":0,"id":)" + std::to_string(signedInRecord().userId) +
                                             R"(,"vc":{"free_vc":2147483647,"paid_vc":2147483647}})"};
         },
         false, Outcome::GoesOn, 0, [] { EXPECT_EQ(player()->getVirtualCurrency(), kIntMax); }},
        {"buffs that change by more than int's range",
         frames({R"({"record":[{"event":"buff","buffs":[[{"atk":-2147483648,"int":2147483647}],[{"atk":-2147483648,"int":2147483647}],
                    [{"atk":-2147483648,"int":2147483647}],[{"atk":-2147483648,"int":2147483647}]],"interval":0.1},
                    {"event":"buff","buffs":[[{"atk":2147483647,"int":-2147483648}],[{"atk":2147483647,"int":-2147483648}],
                    [{"atk":2147483647,"int":-2147483648}],[{"atk":2147483647,"int":-2147483648}]],"interval":0.1}],"duration":0.2})"}),
         false, Outcome::GoesOn, 0, [this] { EXPECT_TRUE(answered(openingReadies, 2)); }},
        {"intervals below 0 and past any turn",
         frames({R"({"record":[{"event":"turn_end","interval":-1e300},{"event":"turn_end","interval":1e300}],"duration":60})"}),
         false, Outcome::GoesOn, 0,
         [this, longest] {
             EXPECT_FALSE(answered(openingReadies, longest - 0.5));
             EXPECT_TRUE(answered(openingReadies, 1));
         }},
    };
    play(cases);
}

// Fault 5: however far a frame pushes the watchdog, silence brings the reconnection offer within
// the longest turn and the slack.
TEST_F(BattleHostileServerTest, DurationsAndWaitsPastAnyTurnStillOfferTheReconnectionAfterSilence) {
    const double recordSlack = static_cast<double>(BattleController::kRecordSentinelSlackMs) / 1000.0;
    const double waitSlack = static_cast<double>(BattleController::kWaitSentinelSlackMs) / 1000.0;
    const double longest = FrameNumbers::kLongestTurnSeconds;
    const std::vector<HostileCase> cases = {
        {"a record of duration -1e300, then silence", frames({R"({"record":[],"duration":-1e300})"}), false,
         Outcome::OffersReconnection, recordSlack},
        {"a record of duration 3600, then silence", frames({R"({"record":[],"duration":3600})"}), false,
         Outcome::OffersReconnection, longest + recordSlack},
        {"a record of duration 1e300, then silence", frames({R"({"record":[],"duration":1e300})"}), false,
         Outcome::OffersReconnection, longest + recordSlack},
        {"an entering wait of 1e9, then silence", frames({R"({"name":"entering","wait":1e9,"via":"meet"})"}), false,
         Outcome::OffersReconnection, longest + waitSlack},
        {"an entering wait of -1e9, then silence", frames({R"({"name":"entering","wait":-1e9,"via":"meet"})"}), false,
         Outcome::OffersReconnection, waitSlack},
        {"a reconnect wait of 1e300, then silence", frames({R"({"name":"reconnect","status":1,"wait":1e300})"}), false,
         Outcome::OffersReconnection, longest + waitSlack},
    };
    play(cases);
}

TEST_F(BattleHostileServerTest, ACleanCloseDuringTheBattleOffersTheReconnectionAndAfterItsEndChangesNothing) {
    const std::vector<HostileCase> cases = {
        {"a clean close during the battle", frames({}), true, Outcome::OffersReconnection, 0},
        {"a clean close after the stage clear",
         frames({R"({"record":[{"event":"stage_clear","interval":1}],"duration":1})"}), true, Outcome::Ends, 3},
        {"a clean close after the game over", frames({R"({"name":"youdied"})"}), true, Outcome::Ends, 3},
    };
    play(cases);
}

}  // namespace
