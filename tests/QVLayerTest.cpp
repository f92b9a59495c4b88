/*
 * Drives QVLayer through small screens shown in the fixture's scene and checks what a player or a
 * caller would notice. Layout text goes into the resource path, a LayoutReader builds the screen
 * from it through a registered loader, and the tests then advance frames, press keys and let time
 * pass. Screens made in code instead have no timelines and no bound header, which some tests need.
 * State is read back from the scene tree, the back-key stack, the input switch and counters on the
 * probe screens. A table of failure codes covers the routing of failed requests to other screens.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "Classes/ActivityIndicator.h"
#include "Classes/ConnectionErrorLayer.h"
#include "Classes/ConnectionSetting.h"
#include "Classes/DungeonReconnectLayer.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/JoinToRecommendedTeamLayer.h"
#include "Classes/Maintenance/MaintenanceInfoLayer.h"
#include "Classes/Login/OpeningTitleLayer.h"
#include "Classes/API/HomeApiAccessor.h"
#include "Classes/QVLayer.h"
#include "Classes/SaveDataManager.h"
#include "Classes/TitleHeader.h"
#include "Classes/TransitionHelper.h"
#include "Classes/Maintenance/UpdateRequiredLayer.h"
#include "Classes/Login/VersionCheckLayer.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/core/TransitionFade.h"
#include "engine/json/Json.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Input.h"
#include "engine/testing/TreeDump.h"
#include "tests/ScreenFixture.h"
#include "tests/support/SigningGameServer.h"

namespace {

namespace testing = engine::testing;

// A screen of its own for these tests: it counts its outro callbacks and its back-key presses.
class ProbeScreen : public QVLayer {
public:
    static ProbeScreen* create() { return engine::create<ProbeScreen>(); }

    // The probe binds no layout members, so there is nothing to wire once its nodes are loaded.
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}
    // The handler captures this, so its entry must leave the scene's stack no later than the probe
    // does; the indicator test checks that removal does this.
    void registerBackKeyListener() override { pushBackKeyListener([this] { ++backPresses; }); }
    void onOutroDone() { ++outroCalls; }
    // As screens answer plain request failures.
    using QVLayer::requestFailed;
    // Declaring this overload would hide the inherited ones of the same name, so without the using
    // line above it the three-argument calls in the tests would not compile. The status is ignored
    // here: the popup takes its numbers from the accessor.
    void requestFailed(HomeApiAccessor* accessor, int) override { addConnectionErrorPopupAsChild(nullptr, accessor); }

    int outroCalls = 0;
    int backPresses = 0;
};

class ProbeScreenLoader : public engine::LayerLoader {
public:
    // The nothrow form gives null when memory runs out, hence the check before autorelease. The
    // caller gets an autoreleased pointer and owes no release.
    static ProbeScreenLoader* loader() {
        auto* made = new (std::nothrow) ProbeScreenLoader();
        if (made != nullptr) made->autorelease();
        return made;
    }
    // Called for the layout's "ProbeScreen" class; parent and reader are ignored because the probe
    // needs neither to be built.
    engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return ProbeScreen::create(); }
};

// A screen with a page header, bound from its layout, whose callback it counts.
class HeaderScreen : public QVLayer {
public:
    static HeaderScreen* create() { return engine::create<HeaderScreen>(); }

    // The field is inherited, not declared here. The assignment sits inside the return: a node of
    // another type leaves titleHeader null and answers false, so success is reported only for a
    // real TitleHeader aimed at this screen.
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override {
        if (target != this || memberName != "titleHeader") return false;
        return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    }
    // Runs after the binding above, so the header is known by now, or null if the layout gave
    // none. Target and selector belong together: without both, a press on the header could not
    // reach onBack.
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {
        if (titleHeader == nullptr) return;
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(HeaderScreen::onBack);
    }
    // Also handed to outroWithCallback as the outro callback, so backs counts those calls as well
    // as header presses.
    void onBack() { ++backs; }
    TitleHeader* header() const { return titleHeader; }

    int backs = 0;
};

class HeaderScreenLoader : public engine::LayerLoader {
public:
    static HeaderScreenLoader* loader() {
        auto* made = new (std::nothrow) HeaderScreenLoader();
        if (made != nullptr) made->autorelease();
        return made;
    }
    engine::Node* createNode(engine::Node*, engine::LayoutReader*) override { return HeaderScreen::create(); }
};

// The include pulls in the TitleHeader layout, and "target": "root" sends its binding to
// onAssignCCBMemberVariable of the screen. The Outro has no tracks: it moves nothing and only
// takes 0.3 s, so its end can be waited for. With autoplay off it stays still until an outro is
// asked for.
constexpr const char* kHeaderScreenLayout = R"({ "format": 1,
  "root": { "class": "HeaderScreen", "properties": { "size": ["100%", "100%"] }, "children": [
    { "include": "TitleHeader", "member": { "name": "titleHeader", "target": "root" } } ] },
  "timelines": [ { "name": "Outro", "duration": 0.3, "next": null, "autoplay": false, "tracks": [] } ] })";

// Two timelines fade the same panel and differ in name and length, so a test can tell whether the
// name matters. The outro test samples at 0.4 s and 0.6 s around the 0.5 s end; a change of that
// duration must move those samples too.
constexpr const char* kProbeLayout = R"({ "format": 1,
  "root": { "class": "ProbeScreen", "properties": { "size": ["100%", "100%"] }, "children": [
    { "class": "Node", "id": "panel" } ] },
  "timelines": [
    { "name": "Outro", "duration": 0.5, "next": null, "autoplay": false,
      "tracks": [ { "node": "panel", "property": "opacity", "keys": [[0, 255], [0.5, 0]] } ] },
    { "name": "Other", "duration": 0.2, "next": null, "autoplay": false,
      "tracks": [ { "node": "panel", "property": "opacity", "keys": [[0, 255], [0.2, 0]] } ] } ] })";

class QVLayerTest : public kivtest::ScreenFixture {
protected:
    // Done before a test body runs, since readFile needs both the file and a loader for its class.
    // The registered names must equal the "class" values in the layouts.
    QVLayerTest() {
        kivtest::writeFile(harness.resourcePath(), "ProbeScreen.layout", kProbeLayout);
        engine::LoaderLibrary::getShared()->registerLoader("ProbeScreen", ProbeScreenLoader::loader());
        kivtest::writeFile(harness.resourcePath(), "HeaderScreen.layout", kHeaderScreenLayout);
        engine::LoaderLibrary::getShared()->registerLoader("HeaderScreen", HeaderScreenLoader::loader());
    }

    // Yields null, and adds nothing to the scene, when the layout does not produce a HeaderScreen;
    // callers assert on the result before they use it.
    HeaderScreen* showHeaderScreen() {
        engine::LayoutReader reader(engine::LoaderLibrary::getShared());
        auto* screen = dynamic_cast<HeaderScreen*>(reader.readFile("HeaderScreen"));
        if (screen != nullptr) scene->addChild(screen);
        return screen;
    }

    // A probe read from its layout (with its timelines), shown in the running scene.
    ProbeScreen* showProbeFromLayout() {
        engine::LayoutReader reader(engine::LoaderLibrary::getShared());
        auto* probe = dynamic_cast<ProbeScreen*>(reader.readFile("ProbeScreen"));
        if (probe != nullptr) scene->addChild(probe);
        return probe;
    }
    // A probe made in code: no timeline manager.
    ProbeScreen* showProbe() {
        ProbeScreen* probe = ProbeScreen::create();
        scene->addChild(probe);
        return probe;
    }
    // Looks at direct children only and returns each match. getChildByTag hands back a single node
    // and so could not show that a popup had been added twice.
    static std::vector<engine::Node*> childrenTagged(engine::Node* parent, int tag) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (child->getTag() == tag) found.push_back(child);
        }
        return found;
    }
};

// --- Back key and page header -------------------------------------------------------------------

TEST_F(QVLayerTest, TheBackKeyPressesTheHeadersBackButtonEvenWhenItIsDisabled) {
    HeaderScreen* screen = showHeaderScreen();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->header(), nullptr);
    testing::step();
    // One entry for screen and header together: the header adds none of its own.
    EXPECT_EQ(scene->getBackKeyListenerCount(), 1u);

    testing::back();
    testing::step();
    EXPECT_EQ(screen->backs, 1);

    // Disabling the header must not cut off the back key, or the player would be stuck on the
    // page: backs still goes from 1 to 2.
    screen->header()->setEnabled(false);
    testing::back();
    testing::step();
    EXPECT_EQ(screen->backs, 2);

    screen->removeFromParent();
    EXPECT_EQ(scene->getBackKeyListenerCount(), 0u);
}

// Made by create() and never read from the layout, so titleHeader stays null. The screen still
// holds its one entry on the back-key stack, and the press ends there instead of moving the player
// to another screen.
TEST_F(QVLayerTest, WithoutAHeaderTheBackKeyIsTakenAndDoesNothing) {
    HeaderScreen* screen = HeaderScreen::create();
    scene->addChild(screen);
    testing::step();
    ASSERT_EQ(scene->getBackKeyListenerCount(), 1u);

    testing::back();
    testing::step();

    EXPECT_EQ(screen->backs, 0);
    EXPECT_EQ(shownScreen(), screen);
}

TEST_F(QVLayerTest, TheOutroAlsoPlaysTheHeadersOutro) {
    HeaderScreen* screen = showHeaderScreen();
    ASSERT_NE(screen, nullptr);
    testing::step();
    // The header came from an included layout and plays from a manager of its own, kept as the
    // node's user object. Asking the screen's manager would say nothing about the header.
    auto* headerTimelines = dynamic_cast<engine::AnimationManager*>(screen->header()->getUserObject());
    ASSERT_NE(headerTimelines, nullptr);

    screen->outroWithCallback(screen, callfunc_selector(HeaderScreen::onBack));

    // Looked at before a frame passes: the header's outro starts within the call, alongside the
    // screen's.
    EXPECT_EQ(headerTimelines->getRunningSequenceName(), "Outro");
    // 0.4 s outlasts the screen's 0.3 s Outro. No back key is pressed here, so the single count
    // comes from the outro callback.
    testing::runFor(0.4f);
    EXPECT_EQ(screen->backs, 1);
    EXPECT_TRUE(inputEnabled());
}

// --- The failure router ------------------------------------------------------------------------

template <class T>
std::function<bool(engine::Node*)> screenOf() {
    // A dynamic_cast also accepts classes derived from T and turns a null node into false, so the
    // check can run on whatever is shown.
    return [](engine::Node* node) { return dynamic_cast<T*>(node) != nullptr; };
}

// The type alone would not prove that the response was carried over, so the stage id and server
// are compared too: the body's "server" ends up as battleServer of the stage. The captures are
// copies because the function outlives the arguments.
std::function<bool(engine::Node*)> reconnectScreenWith(int stageId, const std::string& battleServer) {
    return [=](engine::Node* node) {
        auto* screen = dynamic_cast<DungeonReconnectLayer*>(node);
        return screen != nullptr && screen->getStage().id == stageId && screen->getStage().battleServer == battleServer;
    };
}

// Production and development notices are the same class; only the environment tells them apart.
std::function<bool(engine::Node*)> maintenanceIn(MaintenanceInfoLayer::MaintenanceEnvironment environment) {
    return [=](engine::Node* node) {
        auto* screen = dynamic_cast<MaintenanceInfoLayer*>(node);
        return screen != nullptr && screen->getEnvironment() == environment;
    };
}

struct RouteCase {
    const char* name;
    int code;
    const char* body;  // JSON text; null for a failure without a body
    ConnectionSetting::ConnectionSettingName environment;
    std::function<bool(engine::Node*)> arrived;  // empty: the screen stays
    // Whether TransitionHelper must report the screen as moving right after the call. The table
    // has false for the reconnect and maintenance moves and for the rows that stay.
    bool guarded;
    float fadeSeconds = 0;  // of the fade that carries the move; 0 for a move without one
};

// Holds what the router needs for a reconnect: "server" as a text and "stage" as a dictionary. The
// malformed 498 rows below leave out or mistype one or both.
constexpr const char* kReconnectBody =
    R"({"server": "battle-3.example:8443", "stage": {"id": 12, "name": "Forest", "stamina": 5}})";

// Code 498 has three outcomes: without a body it leads to the title, with a complete body to the
// reconnect screen, and with an incomplete one nowhere. So a null body and "{}" must not be
// treated alike. For 503 the environment decides, and staging gets the development notice. No
// response (-1) and 500 share the connection error screen.
const std::vector<RouteCase> kRouteCases = {
    {"VersionCheck", 495, "{}", ConnectionSetting::Production, screenOf<VersionCheckLayer>(), true},
    {"RecommendedGuild", 496, nullptr, ConnectionSetting::Production, screenOf<JoinToRecommendedTeamLayer>(), true},
    {"Tips", 497, "{}", ConnectionSetting::Production, screenOf<DungeonTipsLayer>(), true},
    {"TitleWithoutBody", 498, nullptr, ConnectionSetting::Production, screenOf<OpeningTitleLayer>(), true},
    {"Reconnect", 498, kReconnectBody, ConnectionSetting::Production, reconnectScreenWith(12, "battle-3.example:8443"), false, 0.3f},
    {"ReconnectEmptyBody", 498, "{}", ConnectionSetting::Production, {}, false},
    {"ReconnectWithoutServer", 498, R"({"stage": {"id": 12}})", ConnectionSetting::Production, {}, false},
    {"ReconnectStageNotADictionary", 498, R"({"server": "b", "stage": "12"})", ConnectionSetting::Production, {}, false},
    {"ReconnectServerNotAText", 498, R"({"server": 3, "stage": {"id": 12}})", ConnectionSetting::Production, {}, false},
    {"UpdateRequired", 499, "{}", ConnectionSetting::Production, screenOf<UpdateRequiredLayer>(), true},
    {"MaintenanceProduction", 503, "{}", ConnectionSetting::Production, maintenanceIn(MaintenanceInfoLayer::Production), false},
    {"MaintenanceStaging", 503, nullptr, ConnectionSetting::Staging, maintenanceIn(MaintenanceInfoLayer::Development), false},
    {"MaintenanceDevelopment", 503, "{}", ConnectionSetting::Development, maintenanceIn(MaintenanceInfoLayer::Development), false},
    {"NoResponse", -1, nullptr, ConnectionSetting::Production, screenOf<ConnectionErrorLayer>(), true},
    {"ServerError", 500, "{}", ConnectionSetting::Production, screenOf<ConnectionErrorLayer>(), true},
};

// gtest finds this overload by the argument's namespace and prints the route's name in failures;
// otherwise it would dump the struct's raw bytes.
void PrintTo(const RouteCase& route, std::ostream* out) { *out << route.name; }

// The leading :: is needed: inside this namespace plain testing means engine::testing, not gtest.
class FailureRouterTest : public QVLayerTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(FailureRouterTest, MovesToItsScreenWithTheIndicatorGoneInputOnAndTheBannerPaused) {
    const RouteCase& route = GetParam();
    // Set before the failure is routed, since the 503 rows depend on it.
    ConnectionSetting::setConnectionSetting(route.environment);
    engine::Node* banner = engine::Node::create();
    director()->setNotificationNode(banner);
    // The banner has to be running first, or the isRunning check below would hold without the
    // router having paused it.
    banner->onEnter();
    ProbeScreen* screen = showProbe();
    testing::step();
    // The second argument, false, turns input off. This is the state of a screen waiting for an
    // answer, which the router has to undo before it moves on.
    screen->addActivityIndicator(true, false);
    ASSERT_FALSE(inputEnabled());
    // Keeps "no body" as null and "{}" as an empty dictionary, two cases that the 498 rows tell
    // apart.
    engine::Dictionary* body = route.body != nullptr ? engine::json::parseDictionary(route.body) : nullptr;

    screen->requestFailed(nullptr, route.code, body);

    // From here to the next step no frame has passed, so the cleanup and the transition mark must
    // be done inside requestFailed itself.
    EXPECT_EQ(screen->getActivityIndicator(), nullptr);
    EXPECT_TRUE(testing::findAll<ActivityIndicator>(screen).empty());
    EXPECT_TRUE(inputEnabled());
    EXPECT_FALSE(banner->isRunning());
    EXPECT_EQ(TransitionHelper::getInstance()->isTransitioning(screen), route.guarded);
    testing::step();
    // During a fade the running scene is the TransitionFade, so the cast shows both that a fade is
    // used and which one.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    if (route.fadeSeconds > 0) {
        ASSERT_NE(fade, nullptr);
        EXPECT_FLOAT_EQ(fade->getDuration(), route.fadeSeconds);
        EXPECT_EQ(fade->getFadeColor(), engine::Color3B::BLACK);
    } else {
        EXPECT_EQ(fade, nullptr);
    }
    // A move without a fade has arrived by now; looking before another frame keeps the answer of a
    // request that the new screen sends on entry out of the check.
    if (route.fadeSeconds > 0 || !route.arrived) testing::runFor(0.5f);
    // An empty std::function tests as false and marks a row that stays. Those rows have run for
    // 0.5 s by now, so a late move would have shown; for the reconnect row the same time outlasts
    // its 0.3 s fade.
    if (route.arrived) {
        EXPECT_TRUE(route.arrived(shownScreen())) << testing::dumpTree();
    } else {
        EXPECT_EQ(director()->getRunningScene(), scene);
        EXPECT_EQ(shownScreen(), screen);
    }
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Routes, FailureRouterTest, ::testing::ValuesIn(kRouteCases),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// Alone, 495 leads to the version check and 499 to the update notice. Both come within one frame
// here, so the second meets a screen already marked as moving; it is refused with a log line
// instead of replacing the first move.
TEST_F(QVLayerTest, ASecondRoutedFailureOfTheSameScreenBeforeTheFirstMoveIsDropped) {
    ProbeScreen* screen = showProbe();
    testing::step();

    screen->requestFailed(nullptr, 495, nullptr);
    screen->requestFailed(nullptr, 499, nullptr);
    testing::step();

    EXPECT_TRUE(testing::logs().contains("🔴:A TRANSITION IS ALREADY UNDERWAY"));
    EXPECT_NE(dynamic_cast<VersionCheckLayer*>(shownScreen()), nullptr) << testing::dumpTree();
    // The dropped move never comes (the version check's own request may move on meanwhile).
    testing::runFor(0.2f);
    EXPECT_EQ(dynamic_cast<UpdateRequiredLayer*>(shownScreen()), nullptr);
}

// --- Outro ---------------------------------------------------------------------------------------

TEST_F(QVLayerTest, OutroKeepsInputOffUntilItCompletesThenCallsBackOnceAndKeepsTheCallback) {
    ProbeScreen* screen = showProbeFromLayout();
    ASSERT_NE(screen, nullptr);
    testing::step();
    // The arrow is shown first so that its hiding by the outro can be seen.
    screen->setGuideArrow(engine::Vec2(100, 100), GuideArrowNode::GuideDirection::Down, 1);
    ASSERT_TRUE(screen->getGuideArrow()->isVisible());

    screen->outroWithCallback(screen, callfunc_selector(ProbeScreen::onOutroDone));

    EXPECT_FALSE(inputEnabled());
    EXPECT_FALSE(screen->getGuideArrow()->isVisible());
    // The Outro lasts 0.5 s. At 0.4 s input is off and nothing was called; at 0.6 s input is on
    // and the count is 1; another second leaves it at 1.
    testing::runFor(0.4f);
    EXPECT_FALSE(inputEnabled());
    EXPECT_EQ(screen->outroCalls, 0);
    testing::runFor(0.2f);
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(screen->outroCalls, 1);
    testing::runFor(1.0f);
    EXPECT_EQ(screen->outroCalls, 1);

    // The callback is not cleared by its call.
    screen->completedAnimationSequenceNamed("Outro");
    // Reporting the end of "Outro" by hand reaches the same callback again, so the count goes from
    // 1 to 2.
    EXPECT_EQ(screen->outroCalls, 2);
}

// "Other" ends after 0.2 s, well within the second that runs, yet input stays off and the callback
// is not called. Code that plays a timeline with a name other than "Outro" this way has to turn
// input on again itself.
TEST_F(QVLayerTest, AnotherTimelineLeavesInputOffAndCallsNothing) {
    ProbeScreen* screen = showProbeFromLayout();
    ASSERT_NE(screen, nullptr);
    testing::step();
    int calls = 0;

    screen->animationWithCallback([&calls] { ++calls; }, "Other");
    testing::runFor(1.0f);

    EXPECT_FALSE(inputEnabled());
    EXPECT_EQ(calls, 0);
}

// A probe from create() has no manager that could report an end. The completion must therefore
// happen inside the call, and no frame is stepped before the checks; waiting instead would leave
// input off for good.
TEST_F(QVLayerTest, AnOutroThatTheLayoutLacksCompletesAtOnce) {
    ProbeScreen* withoutManager = showProbe();
    testing::step();

    withoutManager->outroWithCallback(withoutManager, callfunc_selector(ProbeScreen::onOutroDone));

    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(withoutManager->outroCalls, 1);
}

// --- Popups --------------------------------------------------------------------------------------

TEST_F(QVLayerTest, TheConnectionErrorPopupIsAddedOnceAndReadsZeroZeroWithoutAnAccessor) {
    ProbeScreen* screen = showProbe();
    testing::step();

    // Two requests can fail together, and the player should have one popup to close, not a stack.
    // Without an accessor there is no status to show, so both halves of the code read 0.
    screen->addConnectionErrorPopupAsChild(nullptr, nullptr);
    screen->addConnectionErrorPopupAsChild(nullptr, nullptr);
    testing::step();

    const std::vector<engine::Node*> popups = childrenTagged(screen, QVLayer::kPopupTagConnectionError);
    // An ASSERT, because popups[0] is read next and must exist.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0]->getLocalZOrder(), QVLayer::kTopmostZOrder);
    EXPECT_NE(testing::findByText(popups[0], "通信できませんでした"), nullptr) << testing::dumpTree(popups[0]);
    EXPECT_NE(testing::findByText(popups[0], "インターネット接続を確認してください。\n\nコード：0-0"), nullptr)
        << testing::dumpTree(popups[0]);
}

// Supplies only the path, which must equal the one given to server.on, or the prepared answer
// would not be the one that comes back.
class ProbeEndpoint : public HomeApiAccessor {
public:
    explicit ProbeEndpoint(HomeApiAccessorDelegate* delegate) : HomeApiAccessor(delegate) {}
    std::string getPath() const override { return "/test/probe"; }
};

TEST_F(QVLayerTest, TheConnectionErrorPopupShowsTheHttpStatusThenTheBodyStatus) {
    testsupport::SigningGameServer server;
    server.setCredentials(7001, "account", "session");
    // These must match the server's credentials, since the route expects a request signed with
    // account and session. The account matters for the user id too: getUserId reads 0 while no
    // account is kept.
    kiv::SaveDataManager::getInstance()->setUserId(7001);
    kiv::SaveDataManager::getInstance()->setAccountId("account");
    kiv::SaveDataManager::getInstance()->setSessionId("session");
    // The HTTP status and the body's status differ on purpose: the popup must read 500-7, and
    // swapped halves would show.
    server.on("/test/probe", testsupport::SigningGameServer::Signing::AccountAndSession, {500, R"({"status": 7})"});
    ProbeScreen* screen = showProbe();
    testing::step();
    // Held by this test's own reference and released by hand below, so that the endpoint outlives
    // the wait for its answer.
    auto* endpoint = new ProbeEndpoint(screen);

    endpoint->sendRequest(nullptr, true, true);
    // Stops when the popup appears or the limit runs out. The result is only stored here and
    // asserted after the release, because a failed ASSERT leaves the test at once and would skip
    // it.
    const bool answered = testing::pumpUntil(
        [&] { return screen->getChildByTag(QVLayer::kPopupTagConnectionError) != nullptr; }, 10);
    endpoint->release();

    ASSERT_TRUE(answered);
    engine::Node* popup = screen->getChildByTag(QVLayer::kPopupTagConnectionError);
    EXPECT_NE(testing::findByText(popup, "インターネット接続を確認してください。\n\nコード：500-7"), nullptr)
        << testing::dumpTree(popup);
}

// --- Indicators, back key ----------------------------------------------------------------------

TEST_F(QVLayerTest, RemovingTheIndicatorWithTheFlagTurnsInputOnEvenWhenNoneIsShown) {
    ProbeScreen* screen = showProbe();
    testing::step();
    // Input is off although no indicator is up, so the removal below has only the switch to act
    // on.
    setInputEnabled(false);

    screen->removeActivityIndicator(true);

    EXPECT_TRUE(inputEnabled());
    // With false the removal takes the indicator away but leaves input as the add set it: off.
    screen->addActivityIndicator(true, false);
    screen->removeActivityIndicator(false);
    EXPECT_FALSE(inputEnabled());
    EXPECT_TRUE(testing::findAll<ActivityIndicator>(screen).empty());
}

TEST_F(QVLayerTest, TheHiddenIndicatorImageStaysHiddenForThatIndicator) {
    ProbeScreen* screen = showProbe();
    testing::step();

    // The first argument decides whether the image shows, the second whether input stays on.
    screen->addActivityIndicator(false, true);
    engine::Node* indicator = screen->getActivityIndicator();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->getChildByTag(QVLayer::kActivityIndicatorImageTag), nullptr);
    EXPECT_FALSE(indicator->getChildByTag(QVLayer::kActivityIndicatorImageTag)->isVisible());
    EXPECT_TRUE(inputEnabled());
    EXPECT_EQ(indicator->getLocalZOrder(), QVLayer::kTopmostZOrder);

    // While an indicator is up, another add reuses it and leaves its image alone, so asking for a
    // visible image has no effect until that indicator is removed.
    screen->addActivityIndicator(true, true);
    EXPECT_EQ(screen->getActivityIndicator(), indicator);
    EXPECT_EQ(testing::findAll<ActivityIndicator>(screen).size(), 1u);
    EXPECT_FALSE(indicator->getChildByTag(QVLayer::kActivityIndicatorImageTag)->isVisible());

    // After a removal the next indicator is a fresh one.
    screen->removeActivityIndicator(true);
    screen->addActivityIndicator(true, true);
    ASSERT_NE(screen->getActivityIndicator(), nullptr);
    EXPECT_TRUE(screen->getActivityIndicator()->getChildByTag(QVLayer::kActivityIndicatorImageTag)->isVisible());
}

TEST_F(QVLayerTest, TheIndicatorSwallowsTheBackKeyUntilItIsRemoved) {
    ProbeScreen* screen = showProbe();
    testing::step();
    EXPECT_EQ(scene->getBackKeyListenerCount(), 1u);
    testing::back();
    testing::step();
    ASSERT_EQ(screen->backPresses, 1);

    // Input stays on here, so it is the indicator and not the input switch that keeps the press
    // from the screen: backPresses stays at 1 and moves on only after the removal.
    screen->addActivityIndicator(true, true);
    testing::back();
    testing::step();
    EXPECT_EQ(screen->backPresses, 1);

    screen->removeActivityIndicator(true);
    testing::back();
    testing::step();
    EXPECT_EQ(screen->backPresses, 2);

    // Leaving takes the screen's own entry off, even with an indicator still shown.
    screen->addActivityIndicator(true, true);
    screen->removeFromParent();
    // An entry left behind would call into a screen that is gone.
    EXPECT_EQ(scene->getBackKeyListenerCount(), 0u);
}

TEST_F(QVLayerTest, TheSmallIndicatorIsMadeOnceAtTheFirstPositionAndLoops) {
    // A section of 0.5 s with no images is enough, as only the playing state is checked. After 1.2
    // s it has passed its end twice, so an indicator that still plays must be looping.
    kivtest::writeFile(harness.resourcePath(), "sam/loading_s/loading_s.sam",
                       R"({ "format": 1, "size": [32, 32], "fps": 30, "images": [],
                            "sections": [ { "name": "motion_start", "duration": 0.5 } ] })");
    ProbeScreen* screen = showProbe();
    engine::Node* holder = engine::Node::create();
    screen->addChild(holder);
    testing::step();

    // The second call finds the indicator in place and ignores the new position: it stays at (10,
    // 20), and the holder keeps one child.
    screen->addSmallActivityIndicator(holder, engine::Vec2(10, 20));
    screen->addSmallActivityIndicator(holder, engine::Vec2(50, 60));

    engine::SamNode* indicator = screen->getSmallActivityIndicator();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->getParent(), holder);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(indicator->getPosition(), engine::Vec2(10, 20));
    testing::runFor(1.2f);
    EXPECT_TRUE(indicator->isPlaying());

    screen->removeSmallActivityIndicator();
    EXPECT_EQ(holder->getChildrenCount(), 0u);
    // The pointer has to be cleared along with the node, or a later add would take the removed
    // indicator for a live one.
    EXPECT_EQ(screen->getSmallActivityIndicator(), nullptr);
}

TEST_F(QVLayerTest, TheGuideArrowPointsAtANodesCentrePlusTheOffsetAtItsZOrder) {
    ProbeScreen* screen = showProbe();
    engine::Node* target = engine::Node::create();
    target->setContentSize(engine::Size(100, 40));
    target->setPosition(engine::Vec2(200, 300));
    screen->addChild(target, 7);
    testing::step();

    // The target's corner is at (200, 300) and its size is 100 by 40, so its centre is (250, 320);
    // the offset (0, 30) gives (250, 350). The arrow becomes a child of the screen, not of the
    // target, so the position is in the screen's coordinates. It takes over the target's z-order
    // of 7.
    screen->setGuideArrowForNode(target, engine::Vec2(0, 30), GuideArrowNode::GuideDirection::Down);

    GuideArrowNode* arrow = screen->getGuideArrow();
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), screen);
    EXPECT_EQ(arrow->getPosition(), engine::Vec2(250, 350));
    EXPECT_EQ(arrow->getLocalZOrder(), 7);
    EXPECT_TRUE(arrow->isVisible());
}

}  // namespace
