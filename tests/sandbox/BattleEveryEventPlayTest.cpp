/*
 * Plays the sandbox's default battle on the real screen and checks that each kind of event leaves
 * its mark there. ProbedController sets a probe before and after each handler. On the first,
 * observe() lets the kind's check take the values it will compare; on the second, it starts a
 * watch with a time limit. playUntil() polls the watches in every frame and skips each turn, until
 * the test's condition holds. In the end handled names the kinds that ran and acted those whose
 * work was seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/API/BattleEntry.h"
#include "Classes/API/VersionCheck.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyDamagePopup.h"
#include "Classes/Battle/BattleEnemyGuard.h"
#include "Classes/Battle/BattleEnemyMessageNode.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/BattleFellowLayer.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleLargeIcon.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleMenuLayer.h"
#include "Classes/Battle/BattleReconnectConfirmLayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattlePlayerLayer.h"
#include "Classes/Battle/BattlePlayerSideEffectLayer.h"
#include "Classes/Battle/BattleRouletteLayer.h"
#include "Classes/Battle/BattleStatusIconHolder.h"
#include "Classes/Battle/BattleTargetMark.h"
#include "Classes/Battle/EffectPlayer.h"
#include "Classes/Battle/ResurrectEffectLayer.h"
#include "Classes/Battle/BattleEvent/BossAriseAnimationNode.h"
#include "Classes/Battle/BattleEvent/StageClearEffectNode.h"
#include "Classes/BattleResult/DungeonTipsLayer.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/QVScene.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/platform/Clock.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "sandbox/BattleSwitch.h"
#include "tests/Battle/BattleTestResources.h"
#include "tests/sandbox/SandboxFixture.h"

namespace {

namespace testing = engine::testing;

constexpr std::int64_t kWatchMs = 4000;  // long enough for a boss's drop to land
// A sympathizing panel's z-order is this plus its player index, so index 3 stands at 228.
constexpr int kSympathyZOrderBase = 225;

// The real controller, whose record table makes every handler, telling the test when a handler
// is about to run and when it has run.
class ProbedController : public BattleController {
public:
    using Probe = std::function<void(engine::Dictionary* event, bool ran)>;

    // The probe is stored before init(), so it is in place for any record added from then on. The
    // controller comes back autoreleased: it lives on only if something retains it before the pool
    // drains, which is why enter() hands it to the new screen at once.
    static ProbedController* create(Probe probe) {
        auto* controller = new ProbedController();
        controller->probe = std::move(probe);
        controller->init();
        controller->autorelease();
        return controller;
    }

    void addRecord(std::vector<engine::FiniteTimeAction*>& actions, engine::Dictionary* event) override {
        // The base class appends the event's actions with the handler first, so the old size is
        // the handler's index. The probes keep a bare pointer to the event, which must therefore
        // stay alive until the actions have run.
        const std::size_t before = actions.size();
        BattleController::addRecord(actions, event);
        // Nothing appended means that there is no handler to put probes around.
        if (actions.size() == before) return;
        // Around the handler, which the event's own actions follow.
        actions.insert(actions.begin() + static_cast<std::ptrdiff_t>(before) + 1,
                       engine::CallFunc::create([this, event] { probe(event, true); }));
        // Inserted last because it shifts the rest. With 4 actions before and the handler H and an
        // action A appended, the first insert gives H, after, A from index 4; this one gives
        // before, H, after, A. In the opposite order the index of the other probe would have to be
        // 2 higher, not 1.
        actions.insert(actions.begin() + static_cast<std::ptrdiff_t>(before),
                       engine::CallFunc::create([this, event] { probe(event, false); }));
    }

private:
    Probe probe;
};

// Looks at direct children only; classes derived from T count too.
template <class T>
std::size_t childrenOf(const engine::Node* parent) {
    std::size_t count = 0;
    for (const engine::Node* child : parent->getChildren()) count += dynamic_cast<const T*>(child) != nullptr ? 1 : 0;
    return count;
}

// The effect players under the parent whose effect's name starts so.
std::size_t effectsNamed(const engine::Node* parent, const std::string& prefix) {
    std::size_t count = 0;
    for (const engine::Node* child : parent->getChildren()) {
        const auto* effect = dynamic_cast<const kiv::battle::EffectPlayer*>(child);
        // rfind from position 0 can only match at the start, so this is a prefix test: "pc_blind"
        // also counts an effect named "pc_blind_hit".
        count += effect != nullptr && effect->getSetting().name.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return count;
}

bool shows(const engine::Node* node) { return node != nullptr && node->isVisible(); }

// Entries that are no numbers are left out rather than read as 0, so the result may be shorter
// than the array. A missing array gives an empty list.
std::vector<int> numbersOf(const engine::Array* array) {
    std::vector<int> numbers;
    for (std::size_t i = 0; array != nullptr && i < array->count(); ++i) {
        if (array->getNumber(i) != nullptr) numbers.push_back(array->intValue(i));
    }
    return numbers;
}

// The sandbox's default battle played over real sockets on the manual clock, on the packaged
// battle screen with its real panels, enemies, effects and the record table's handlers, by a
// player who decides as soon as the hand is dealt. Each kind of event is watched from the moment its
// handler ran until what it is for shows on the screen.
class BattleEveryEventPlayTest : public sandboxtest::SandboxFixture {
protected:
    using Holds = std::function<bool()>;
    using Check = std::function<Holds(const engine::Dictionary& event)>;

    // The resources must be written before the layouts are loaded, and a scene must be running
    // before the requests, whose answers arrive while frames run. Version check and login come
    // before enter(), which sends the battle entry as the signed-in player.
    BattleEveryEventPlayTest() {
        kivtest::prepareBattleScreens(harness.resourcePath());
        kiv::loadCCBs();  // the real panels in place of the recording ones
        scene = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene);
        testing::step();
        auto* versionCheck = make<HomeApi::VersionCheck>();
        exchange([&] { versionCheck->sendRequest(); });
        registerAndLogin();
        // The checks capture this and read screen and controller only when called, so it does not
        // matter that both are still null here.
        checks = makeChecks();
    }
    // screen is null when enter() stopped early. Otherwise it leaves the scene first and then
    // gives up the reference taken in enter(); the last step runs a frame without it.
    ~BattleEveryEventPlayTest() override {
        if (screen != nullptr) {
            screen->removeFromParent();
            screen->release();
        }
        testing::step();
    }

    void enter() {
        auto* entry = make<HomeApi::BattleEntry>();
        ASSERT_EQ(exchange([&] { entry->send(1, 0, "", HomeApi::BattleEntry::kNoHost); }), completedOne);
        controller = ProbedController::create([this](engine::Dictionary* event, bool ran) { observe(*event, ran); });
        screen = BattleLayer::createBattleLayer(entry->stage, BattleLayer::NewEntry, controller);
        ASSERT_NE(screen, nullptr);
        // The test's own reference keeps the screen valid for the watches and for the checks after
        // the battle, even when the tips have taken its place. The destructor gives it back.
        screen->retain();
        scene->addChild(screen);
    }

    // Before the handler runs its kind's check takes what it compares; once it has run the check
    // is watched.
    void observe(const engine::Dictionary& event, bool ran) {
        const std::string kind = event.stringValue("event");
        if (!ran) {
            const auto check = checks.find(kind);
            // A kind without a check leaves prepared empty, so nothing from an earlier event can
            // be watched under its name. One slot is enough as long as no other handler runs
            // between the two probes of this one.
            prepared = check != checks.end() ? check->second(event) : Holds();
            return;
        }
        handled.insert(kind);
        played.push_back(kind);
        // prepared is also empty when a check saw nothing new to show, as enemy_cooldown may. The
        // kind then counts as handled, but this occurrence starts no watch.
        if (prepared) watches.push_back({kind, prepared, engine::clock::nowUnixMs() + kWatchMs});
        prepared = nullptr;
    }
    void pollWatches() {
        const std::int64_t now = engine::clock::nowUnixMs();
        // A watch goes either way, when it holds or when its time is up, but only one that held
        // enters acted. Running out is no failure by itself: a later event of the same kind may
        // still show its work, and the test judges each kind at the end.
        std::erase_if(watches, [&](const Watch& watch) {
            if (watch.holds()) {
                acted.insert(watch.kind);
                return true;
            }
            // The limit itself still counts: a handler that ran at 10000 ms is watched up to and
            // including 14000 ms.
            return now > watch.until;
        });
    }

    // Frames until the condition holds, skipping in every turn as soon as the dealt hand takes
    // touches.
    bool playUntil(const std::function<bool()>& condition, float simSeconds = 180) {
        return testing::runUntil(
            [&] {
                // Polled before the skip and before the condition, so the watches also see the
                // very frame in which the condition ends the run.
                pollWatches();
                // The phase and the touch state may stay as they are for several frames after a
                // skip. Remembering the chain's tag keeps it to one skip per dealt hand.
                if (controller->getPhase() == BattleController::HandSelection && local()->isPanelTouchEnabled() &&
                    controller->getRecordChainTag() != skippedChain) {
                    skippedChain = controller->getRecordChainTag();
                    controller->sendSkip();
                }
                return condition();
            },
            simSeconds);
    }
    // Asks the director for the running scene, not the fixture's scene member, so that it also
    // notices a scene that has replaced the battle's. The tips must be the first child.
    static bool tipsShown() {
        auto* shown = dynamic_cast<QVScene*>(engine::Director::getInstance()->getRunningScene());
        return shown != nullptr && shown->getChildrenCount() > 0 &&
               dynamic_cast<DungeonTipsLayer*>(shown->getChildren()[0]) != nullptr;
    }

    // The battle server drops the connection; the confirmation's reconnect button, the server's
    // answer.
    void dropAndReconnect() {
        // Counted before the drop, because the log keeps the answers of earlier reconnections:
        // with one line already there, the last wait below needs a second.
        const std::size_t answers = testing::logs().count("Receive Event: reconnect");
        world.battle().switches().set(signedInRecord().userId, sandbox::BattleSwitch::drop());
        ASSERT_TRUE(playUntil([&] { return screen->getReconnectConfirmLayer()->isVisible(); }, 10));
        testing::tap(testing::findByMember(screen->getReconnectConfirmLayer(), "reconnectButton"));
        ASSERT_TRUE(playUntil([&] { return testing::logs().count("Receive Event: reconnect") > answers; }, 10));
    }
    // Null while no warning stands under the state indication layer. Looked up anew at each call,
    // so no pointer is kept to a node that may be gone by the next frame.
    BattleEvent::BossAriseAnimationNode* bossWarning() const {
        const auto warnings = testing::findAll<BattleEvent::BossAriseAnimationNode>(screen->getStateIndicationLayer());
        return warnings.empty() ? nullptr : warnings.front();
    }

    // Takes the player index that the events carry, unlike getFellowPanel, which takes the
    // client's order of seats.
    BattleCharacterLayer* panel(int playerIndex) const { return screen->getPanelOfPlayerIndex(playerIndex); }
    BattlePlayerLayer* local() const { return screen->getLocalPanel(); }
    BattleEnemiesLayer* enemies() const { return screen->getEnemiesLayer(); }
    BattleEnemyNode* enemy(int index) const { return enemies()->getEnemyNode(index); }
    // A null panel fails both casts and gives an empty name, so a check simply does not hold yet.
    static std::string nameOn(BattleCharacterLayer* shown) {
        if (auto* mine = dynamic_cast<BattlePlayerLayer*>(shown)) return mine->getNameLabel()->getString();
        if (auto* fellow = dynamic_cast<BattleFellowLayer*>(shown)) return fellow->getNameLabel()->getString();
        return "";
    }
    // std::stoi throws when the label does not start with a number, so the label must already show
    // its count when a monster dies.
    int dropsShown() const { return std::stoi(screen->getCapsuleLabel()->getString()); }
    // Here and in panelHpIs a missing node means "not yet" rather than a crash, as watches are
    // polled while the screen is still changing.
    bool enemyHpIs(int index, int hp) const { return enemy(index) != nullptr && enemy(index)->getHp() == hp; }
    bool panelHpIs(int playerIndex, int hp) const { return panel(playerIndex) != nullptr && panel(playerIndex)->getHp() == hp; }
    // An empty list of doers gives false, so an event that names nobody cannot pass as shown.
    bool lastTimelineOfAll(const std::vector<int>& doers, const std::string& timeline) const {
        for (int doer : doers) {
            if (panel(doer) == nullptr || panel(doer)->getLastTimeline() != timeline) return false;
        }
        return !doers.empty();
    }
    // A check that a new effect of that name came under the parent.
    static Holds newEffect(engine::Node* parent, const std::string& name) {
        // Must be called before the handler runs, as the checks do, or the new effect would
        // already be in the count. With one such effect still playing, before is 1, and two must
        // stand at the same time for this to hold.
        const std::size_t before = effectsNamed(parent, name);
        return [parent, name, before] { return effectsNamed(parent, name) > before; };
    }
    // For each participant entry with that key's "remain": what the panel's status icons hold.
    Holds statusTurns(const engine::Dictionary& event, const char* list, int (BattleStatusIconHolder::*turns)() const) {
        // An entry's position is the player's index, and positions without a dictionary are
        // skipped: an empty place followed by an entry with 2 remaining turns gives only player 1
        // with 2. The member pointer says which of the holder's counters is compared.
        std::map<int, int> expected;
        const engine::Array* entries = event.getArray(list);
        for (std::size_t i = 0; entries != nullptr && i < entries->count(); ++i) {
            if (const engine::Dictionary* entry = entries->getDictionary(i)) expected[static_cast<int>(i)] = entry->intValue("remain");
        }
        return [this, expected, turns] {
            for (const auto& [index, remain] : expected) {
                if (panel(index) == nullptr || (panel(index)->getStatusIcons()->*turns)() != remain) return false;
            }
            // An event without entries must not count as shown.
            return !expected.empty();
        };
    }

    // Kind → what its handler is for, as the screen shows it.
    std::map<std::string, Check> makeChecks() {
        // Each check runs just before its handler and copies what it needs out of the event; the
        // function it returns is asked in later frames and keeps values, not the event. State that
        // the handler should change is read here as it was before.
        return {
            {"stage_start", [this](const engine::Dictionary& e) -> Holds {  // every participant's name on its panel
                 std::map<int, std::string> names;
                 const engine::Array* players = e.getArray("players");
                 for (std::size_t i = 0; players != nullptr && i < players->count(); ++i) {
                     if (const engine::Dictionary* entry = players->getDictionary(i)) names[static_cast<int>(i)] = entry->stringValue("name");
                 }
                 return [this, names] {
                     for (const auto& [index, name] : names) {
                         if (nameOn(panel(index)) != name) return false;
                     }
                     return !names.empty();
                 };
             }},
            {"wave_start", [this](const engine::Dictionary& e) -> Holds {  // the wave's counter and its enemies
                 // Wave 2 of 5 must read "2/5" on the counter.
                 const std::string counter = std::to_string(e.intValue("wave_num")) + "/" + std::to_string(e.intValue("wave_max"));
                 std::vector<int> ids;
                 const engine::Array* foes = e.getArray("enemies");
                 for (std::size_t i = 0; foes != nullptr && i < foes->count(); ++i) ids.push_back(foes->getDictionary(i)->intValue("id"));
                 return [this, counter, ids] {
                     const std::vector<BattleEnemyNode*>& nodes = enemies()->getEnemyNodes();
                     // The sizes are compared first, so the loop below can index both lists alike;
                     // the enemies must stand in the order of the event.
                     if (screen->getBattleCount()->getString() != counter || nodes.size() != ids.size()) return false;
                     for (std::size_t i = 0; i < ids.size(); ++i) {
                         if (nodes[i]->getUnitId() != ids[i]) return false;
                     }
                     return true;
                 };
             }},
            {"change", [this](const engine::Dictionary& e) -> Holds {  // the comer's name and deck on its panel
                 std::map<int, std::string> comers;
                 for (int index : numbersOf(e.getArray("commer_indexes"))) {
                     // The values in "commer_indexes" are positions in "players", so only those
                     // who have just come in are compared.
                     comers[index] = e.getArray("players")->getDictionary(static_cast<std::size_t>(index))->stringValue("name");
                 }
                 return [this, comers] {
                     for (const auto& [index, name] : comers) {
                         auto* fellow = dynamic_cast<BattleFellowLayer*>(panel(index));
                         if (fellow == nullptr || nameOn(fellow) != name || fellow->getDeckRow()->getChildrenCount() == 0) return false;
                     }
                     return !comers.empty();
                 };
             }},
            {"resurrect", [this](const engine::Dictionary& e) -> Holds {  // the raise effect and the hit points back
                 const engine::Dictionary* raised = e.getArray("players")->getDictionary(0);
                 // The panel comes from the entry's own "index", not from its place in the list,
                 // and only the first one raised is watched.
                 const int index = raised->intValue("index");
                 const int hp = raised->intValue("hp");
                 const std::size_t before = childrenOf<ResurrectEffectLayer>(screen);
                 return [this, index, hp, before] { return childrenOf<ResurrectEffectLayer>(screen) > before && panelHpIs(index, hp); };
             }},
            {"turn_start", [this](const engine::Dictionary&) -> Holds {  // a new turn, the last hand cleared away
                 // Read before the handler counts up: from turn 3 the screen must reach exactly 4
                 // while the first icon of the old hand is hidden.
                 const int turn = controller->turnCount;
                 return [this, turn] { return controller->turnCount == turn + 1 && !local()->getLargeHandIcons()[0]->isVisible(); };
             }},
            {"turn_end", [this](const engine::Dictionary&) -> Holds {  // the roulettes close, the fellows' decks return
                 return [this] {
                     if (local()->getLastTimeline() != "closeRoulette") return false;
                     for (int order = 1; order < BattleLayer::kPanels; ++order) {
                         BattleFellowLayer* fellow = screen->getFellowPanel(order);
                         // The local panel was looked at above, so the loop covers the fellows
                         // from order 1 on. Seats without a panel or a player and players without
                         // hit points are passed over, since no deck has to return there.
                         const BattlePlayer* seated = screen->getPlayerFromClientOrder(order);
                         if (fellow != nullptr && seated != nullptr && seated->getHp() > 0 &&
                             fellow->getDeckRow()->getChildrenCount() == 0) {
                             return false;
                         }
                     }
                     return true;
                 };
             }},
            {"distribute", [this](const engine::Dictionary&) -> Holds {  // the dealt hand shows, the enemies take aim
                 return [this] {
                     // Read at each poll, not captured beforehand, because the hand to compare
                     // with is the one in place after the handler.
                     const Battle::Hand dealt = controller->getMySelf()->getHand();
                     for (std::size_t slot = 0; slot < dealt.size(); ++slot) {
                         BattleLargeIcon* icon = local()->getLargeHandIcons()[slot];
                         if (!icon->isVisible() || icon->getKiv() != dealt[slot]) return false;
                     }
                     // Without a first unit, a hand of empty slots could match icons that hold
                     // nothing.
                     return dealt[0] != nullptr && enemies()->isTargetEnabled();
                 };
             }},
            {"countdown", [this](const engine::Dictionary&) -> Holds {  // the choice's timer runs, the hurry-up due
                 return [this] {
                     const engine::SamNode* timer = screen->getTimerAnimation();
                     // shows() comes first because it also rules out a null timer; the calls after
                     // it need a node.
                     return shows(timer) && timer->getScale() == 1.0f && timer->isPlaying() &&
                            screen->isScheduled(BattleLayer::kHurryUpKey);
                 };
             }},
            {"roll", [this](const engine::Dictionary&) -> Holds {  // the roulette rolls, choosing and aiming end
                 return [this] {
                     return shows(local()->getRoulette()) && !local()->isPanelTouchEnabled() && !enemies()->isTargetEnabled();
                 };
             }},
            {"miss", [this](const engine::Dictionary& e) -> Holds {  // the miss mark on the doer's roulette
                 const std::vector<int> doers = numbersOf(e.getArray("doers"));
                 // Only the first doer is looked at, and the empty test must stand before the
                 // access to it.
                 return [this, doers] { return !doers.empty() && shows(panel(doers[0])->getMissAnimation()); };
             }},
            {"attack", [this](const engine::Dictionary& e) -> Holds {  // each hit's number and the enemy's hit points
                 std::map<int, int> hpAfter;
                 const engine::Array* hits = e.getArray("attacks");
                 for (std::size_t i = 0; hits != nullptr && i < hits->count(); ++i) {
                     const engine::Dictionary* hit = hits->getDictionary(i);
                     // A later hit on the same target overwrites the earlier one: hits that leave
                     // enemy 0 at 80 and then 50 expect 50, the state after the whole attack.
                     hpAfter[hit->intValue("target")] = hit->getDictionary("enemy")->intValue("hp");
                 }
                 return [this, hpAfter] {
                     for (const auto& [index, hp] : hpAfter) {
                         if (!enemyHpIs(index, hp)) return false;
                     }
                     return !hpAfter.empty() && childrenOf<BattleEnemyDamagePopup>(screen->getEnemyDamageLayer()) > 0;
                 };
             }},
            {"poison", [this](const engine::Dictionary&) -> Holds { return newEffect(screen, "status_start_poison"); }},
            {"stun", [this](const engine::Dictionary&) -> Holds { return newEffect(screen, "status_start_stun"); }},
            {"player_blind", [this](const engine::Dictionary& e) -> Holds {
                 return statusTurns(e, "blinds", &BattleStatusIconHolder::getBlindTurns);
             }},
            {"action_start", [this](const engine::Dictionary& e) -> Holds {  // the doers' panels come forward
                 const std::vector<int> doers = numbersOf(e.getArray("doers"));
                 return [this, doers] { return lastTimelineOfAll(doers, "scaleup"); };
             }},
            {"action_end", [this](const engine::Dictionary& e) -> Holds {  // and step back
                 const std::vector<int> doers = numbersOf(e.getArray("doers"));
                 return [this, doers] { return lastTimelineOfAll(doers, "scaledown"); };
             }},
            {"combined", [this](const engine::Dictionary& e) -> Holds {  // the doers' roulettes go to the combination
                 const std::vector<int> doers = numbersOf(e.getArray("doers"));
                 return [this, doers] {
                     for (int doer : doers) {
                         if (!shows(panel(doer)->getRoulette()->getCombinationSkillFrame())) return false;
                     }
                     return !doers.empty();
                 };
             }},
            {"sympathize", [this](const engine::Dictionary& e) -> Holds {  // the set's panels play it, in front by order
                 std::map<int, std::size_t> children;
                 // Only the first set is watched. The number of children is taken before the
                 // handler, so a panel passes only once something was added to it and it stands at
                 // its raised z-order.
                 for (int index : numbersOf(e.getArray("sympathize_sets")->getArray(0))) children[index] = panel(index)->getChildrenCount();
                 return [this, children] {
                     for (const auto& [index, before] : children) {
                         if (panel(index)->getLocalZOrder() != index + kSympathyZOrderBase ||
                             panel(index)->getChildrenCount() <= before) {
                             return false;
                         }
                     }
                     return !children.empty();
                 };
             }},
            {"heal", [this](const engine::Dictionary& e) -> Holds {  // the healed panel's number and hit points
                 const engine::Dictionary* heal = e.getArray("heals")->getDictionary(0);
                 const int index = heal->intValue("target");
                 const int hp = heal->intValue("hp");
                 BattlePlayerSideEffectLayer* numbers = screen->getPlayerSideEffectLayer();
                 const std::size_t before = numbers->getChildrenCount();
                 // Both must be true in the same poll: the hit points alone would not show that a
                 // number popped up on the layer.
                 return [this, index, hp, numbers, before] { return panelHpIs(index, hp) && numbers->getChildrenCount() > before; };
             }},
            {"reduce", [this](const engine::Dictionary&) -> Holds {  // every seated panel shows its guard
                 return [this] {
                     for (int index = 0; index < BattleController::kParticipants; ++index) {
                         const BattlePlayer* seated = controller->getPlayer(index);
                         // A seat whose user id is not above 0 has nobody to guard and is passed
                         // over.
                         if (seated != nullptr && seated->getUserId() > 0 && !shows(panel(index)->getGuardHolder())) return false;
                     }
                     return true;
                 };
             }},
            {"poison_damage", [this](const engine::Dictionary& e) -> Holds {  // the enemy's hit points and the poison
                 const int index = e.intValue("target");
                 const int hp = e.intValue("hp");
                 // Made here, not inside the function below, so that its count is from before the
                 // handler.
                 const Holds effect = newEffect(screen, "status_start_poison");
                 return [this, index, hp, effect] { return enemyHpIs(index, hp) && effect(); };
             }},
            {"paralyzed", [this](const engine::Dictionary&) -> Holds { return newEffect(screen, "status_start_stun"); }},
            {"enemy_cooldown", [this](const engine::Dictionary& e) -> Holds {  // the enemy's turns to its attack
                 const engine::Dictionary* state = e.getDictionary("enemy");
                 const int index = state->intValue("index");
                 const int cooldown = state->intValue("cooldown");
                 // An equal cooldown would hold at once without the handler doing anything. A
                 // change from 3 to 2 is watched, 2 to 2 is not; the empty result makes observe()
                 // start no watch.
                 if (enemy(index) == nullptr || enemy(index)->getCooldown() == cooldown) return {};  // nothing new to show
                 return [this, index, cooldown] { return enemy(index) != nullptr && enemy(index)->getCooldown() == cooldown; };
             }},
            {"monster_died", [this](const engine::Dictionary& e) -> Holds {  // the enemy falls, its drop counted
                 const int index = e.intValue("died");
                 // Any drop above 0 adds exactly one: with 3 on the label, a drop of 7 expects 4.
                 const int drops = dropsShown() + (e.intValue("drop") > 0 ? 1 : 0);
                 return [this, index, drops] {
                     BattleEnemyNode* fallen = enemy(index);
                     // The enemy's node must still be there with its sprite hidden; a node that is
                     // gone does not count as fallen.
                     return fallen != nullptr && !fallen->getEnemySprite()->isVisible() && dropsShown() == drops;
                 };
             }},
            {"monster_attack", [this](const engine::Dictionary& e) -> Holds {  // the hit panel's hit points
                 // Only the first hit of the attack is followed.
                 const engine::Dictionary* hit = e.getArray("attacks")->getDictionary(0);
                 const int index = hit->intValue("target");
                 const int hp = hit->intValue("hp");
                 return [this, index, hp] { return panelHpIs(index, hp); };
             }},
            {"player_poison_damage", [this](const engine::Dictionary& e) -> Holds {  // the poisoned panels' hit points
                 std::map<int, int> hpAfter;
                 const engine::Array* damages = e.getArray("damages");
                 const engine::Array* players = e.getArray("players");
                 for (std::size_t i = 0; damages != nullptr && players != nullptr && i < damages->count(); ++i) {
                     // Both lists go by player index. A number in "damages" tells who was hurt,
                     // while the hit points come from "players": a place without a number, then
                     // 12, means that only player 1 is compared.
                     if (damages->getNumber(i) != nullptr && players->getDictionary(i) != nullptr) {
                         hpAfter[static_cast<int>(i)] = players->getDictionary(i)->intValue("hp");
                     }
                 }
                 return [this, hpAfter] {
                     for (const auto& [index, hp] : hpAfter) {
                         if (!panelHpIs(index, hp)) return false;
                     }
                     return !hpAfter.empty();
                 };
             }},
            {"player_poisoned", [this](const engine::Dictionary& e) -> Holds {
                 return statusTurns(e, "poisons", &BattleStatusIconHolder::getPoisonTurns);
             }},
            {"monster_heal", [this](const engine::Dictionary& e) -> Holds {  // the enemy's hit points and the cure
                 const engine::Dictionary* heal = e.getArray("heals")->getDictionary(0);
                 const int index = heal->intValue("target");
                 const int hp = heal->intValue("hp");
                 const Holds effect = newEffect(screen, "waza_recover");
                 return [this, index, hp, effect] { return enemyHpIs(index, hp) && effect(); };
             }},
            {"player_died", [this](const engine::Dictionary& e) -> Holds {  // the fallen panel darkens
                 const int index = e.intValue("died");
                 return [this, index] { return panel(index)->getLastTimeline() == "died"; };
             }},
            {"wave_clear", [this](const engine::Dictionary& e) -> Holds {  // the menu page counts the gold
                 // The total is worked out before the handler adds to it: 100 held and 50 won
                 // expect 150, both in the controller and on the menu's label.
                 const int coin = controller->coin + e.intValue("coin");
                 return [this, coin] {
                     auto* label = dynamic_cast<engine::Label*>(testing::findByMember(screen->getMenuLayer(), "coinLabel"));
                     return controller->coin == coin && label != nullptr && label->getString() == std::to_string(coin);
                 };
             }},
            {"stage_clear", [this](const engine::Dictionary&) -> Holds {  // the clear's effect, the menu closed
                 return [this] {
                     return childrenOf<BattleEvent::StageClearEffectNode>(screen) > 0 && !screen->getMenuButton()->isEnabled();
                 };
             }},
            {"message", [this](const engine::Dictionary& e) -> Holds {  // the enemy's bubble says it
                 const std::string text = e.stringValue("text");
                 return [this, text] {
                     BattleEnemyMessageNode* bubble = screen->getMessageNode();
                     // The text counts only while the bubble is showing, so one left over in a
                     // hidden bubble does not pass.
                     return bubble->isShowing() && bubble->getMessageLabel()->getString() == text;
                 };
             }},
            {"buff", [this](const engine::Dictionary& e) -> Holds {  // the units' raised attack
                 std::map<int, int> attack;
                 const engine::Array* buffs = e.getArray("buffs");
                 for (std::size_t i = 0; buffs != nullptr && i < buffs->count(); ++i) {
                     const engine::Array* slots = buffs->getArray(i);
                     // The outer position is the player, the inner one the unit in the deck. Only
                     // unit 0 is compared, and players whose list is missing or empty are left
                     // out.
                     if (slots != nullptr && slots->count() > 0) attack[static_cast<int>(i)] = slots->getDictionary(0)->intValue("atk");
                 }
                 return [this, attack] {
                     for (const auto& [index, atk] : attack) {
                         const std::vector<BattleKiv*> deck = controller->getPlayer(index)->getDeck();
                         if (deck.empty() || deck[0]->getBuff().getAttackBonus() != atk) return false;
                     }
                     return !attack.empty();
                 };
             }},
            {"enemy_guard", [this](const engine::Dictionary& e) -> Holds {  // the guard's effect over its enemy
                 const std::string type = e.getArray("guards")->getString(0)->getString();
                 // at(0) throws when the event names no target, so a guard event must carry at
                 // least one number.
                 const int index = numbersOf(e.getArray("target_indexes")).at(0);
                 // The name comes from the same function that makes the effect's setting, so it
                 // follows the guard's type and the monster's size without a second table here.
                 const std::string name = BattleEnemyGuard::makeGuardEffectSetting(type, enemy(index)->getMonsterSize()).name;
                 return newEffect(screen->getEffectPlayLayer(), name);
             }},
            {"blind", [this](const engine::Dictionary&) -> Holds { return newEffect(screen->getEffectPlayLayer(), "pc_blind"); }},
            {"enemy_miss", [this](const engine::Dictionary&) -> Holds {  // the blind enemy's miss and the dodge
                 const Holds missed = newEffect(screen->getEffectPlayLayer(), "pc_blind_hit");
                 BattlePlayerSideEffectLayer* marks = screen->getPlayerSideEffectLayer();
                 // Counted apart from the effect because the two appear on different layers: the
                 // miss on the effect layer, the dodge among the players' numbers.
                 const std::size_t before = marks->getChildrenCount();
                 return [missed, marks, before] { return missed() && marks->getChildrenCount() > before; };
             }},
        };
    }

    struct Watch {
        std::string kind;
        Holds holds;
        // In milliseconds of the engine's clock, the same one that pollWatches() reads.
        std::int64_t until = 0;
    };

    QVScene* scene = nullptr;
    // Holds a reference taken in enter(), unlike controller below, which is a plain pointer kept
    // valid by its owner.
    BattleLayer* screen = nullptr;
    ProbedController* controller = nullptr;
    // -1 until the first hand has been skipped.
    int skippedChain = -1;
    std::map<std::string, Check> checks;
    // Filled by the probe before a handler and emptied by the one after it.
    Holds prepared;
    std::vector<Watch> watches;
    // Each kind in acted is also in handled, since a watch starts only after its handler ran; the
    // difference is what the first test reports as running without showing its work.
    std::set<std::string> handled;
    std::vector<std::string> played;  // the kinds whose handler ran, in order
    std::set<std::string> acted;
};

TEST_F(BattleEveryEventPlayTest, TheDefaultBattlePlayedToTheClearShowsEveryKindOfEventDoingItsWork) {
    enter();
    // The tips end the battle, so this one run has to bring all the kinds listed below.
    ASSERT_TRUE(playUntil([] { return tipsShown(); }));
    EXPECT_TRUE(controller->isCleared());
    for (const char* kind : {"stage_start", "wave_start", "change", "resurrect", "turn_start", "turn_end", "distribute",
                             "countdown", "roll", "miss", "attack", "poison", "stun", "player_blind", "action_start",
                             "action_end", "combined", "sympathize", "heal", "reduce", "poison_damage", "paralyzed",
                             "enemy_cooldown", "monster_died", "monster_attack", "player_poison_damage", "player_poisoned",
                             "monster_heal", "player_died", "wave_clear", "stage_clear", "message", "buff", "enemy_guard",
                             "blind", "enemy_miss"}) {
        EXPECT_TRUE(handled.count(kind) == 1 && acted.count(kind) == 1)
            << kind << (handled.count(kind) == 1 ? " ran without showing its work" : " never ran");
    }
    // The list above has 36 names, so a check added without its name there fails here.
    EXPECT_EQ(checks.size(), 36u);
    EXPECT_EQ(testing::logs().count("Assert failed: layout member"), 0u);
}

// Under the address sanitizer with leak checks, the stopped chain's damage still due and the boss
// warning's listener neither outlive what they hold nor stay behind.
TEST_F(BattleEveryEventPlayTest, AReconnectionMidTurnStopsTheChainWhileADamageIsDueOrTheBossWarnsAndPlayGoesOn) {
    enter();
    // The first turn's actions, right after the first attack: its hits' numbers are still due.
    ASSERT_TRUE(playUntil([&] { return handled.count("attack") > 0; }));
    // Shows that the drop falls inside the first turn; otherwise the order expected below would
    // prove nothing.
    ASSERT_EQ(handled.count("turn_end"), 0u);
    dropAndReconnect();
    EXPECT_EQ(childrenOf<BattleEnemyDamagePopup>(screen->getEnemyDamageLayer()), 0u) << "the hits popped before the answer";
    const std::size_t reconnectedAt = played.size();
    // The rest of that record never plays: the next handler is the next turn's start.
    ASSERT_TRUE(playUntil([&] { return played.size() > reconnectedAt; }, 30));
    // played only grows, so its old size is the index of the first handler after the reconnection:
    // with 9 played before, it is entry 9.
    EXPECT_EQ(played[reconnectedAt], "turn_start");
    // The only turn so far was cut off, so its end must not have run at all, neither before the
    // drop nor after the answer.
    EXPECT_EQ(std::count(played.begin(), played.end(), "turn_end"), 0);

    // The second drop comes while the warning is still playing, not merely present, so that the
    // reconnection has to deal with an animation under way.
    ASSERT_TRUE(playUntil([&] { return bossWarning() != nullptr && bossWarning()->isPlaying(); }));
    dropAndReconnect();
    ASSERT_TRUE(playUntil([] { return tipsShown(); }));
    EXPECT_TRUE(controller->isCleared());
    // Asked after the clear: the interrupted warning must have left the layer by then.
    EXPECT_EQ(bossWarning(), nullptr);
}

}  // namespace
