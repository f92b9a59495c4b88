/*
 * Runs one battle as a machine of phases that tick() drives: entering, awaiting ready after a
 * record, choosing, and ended. The players' messages change the seats in state_ and are mostly
 * echoed to the humans, while tick() moves the turns on once the connected humans have answered or
 * the deadline has passed. The script builds its records over the same state_, and sendRecord()
 * sends them, clears the ready flags and sets the next deadline. seatHost() or seatLeader() has to
 * come first, since they fill seat 0 and set the first deadline. How the battle ended is left in
 * each human's PlayerRecord.
 */
#include "sandbox/BattleRoom.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/json/Json.h"
#include "sandbox/AdventureMap.h"
#include "sandbox/BattleSwitch.h"
#include "sandbox/BattleWriter.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/Values.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kMaxLevel = 99;
constexpr int kMaxActionLevel = 5;
constexpr int kXpPerLevel = 100;
constexpr int kSkillCooldown = 3;
constexpr int kBaseHp = 100;
constexpr int kHpPerLevel = 10;

long long milliseconds(double seconds) { return static_cast<long long>(seconds * 1000.0); }

BattleUnit unitOf(const UnitRecord& record) {
    BattleUnit unit;
    unit.id = record.id;
    // Levels start at 1 and rise with each full 100 xp: 250 xp gives level 3, and from 9800 xp on
    // the level stays at 99.
    unit.lv = std::min(1 + record.xp / kXpPerLevel, kMaxLevel);
    unit.skillLv = record.skillLv;
    // The same step with a lower cap: 399 action xp gives level 4, and 400 or more gives 5.
    unit.actionLv = std::min(1 + record.actionXp / kXpPerLevel, kMaxActionLevel);
    unit.characterId = record.characterId;
    return unit;
}

std::vector<BattleUnit> deckOf(const PlayerRecord& player) {
    std::vector<BattleUnit> deck;
    // The record counts decks from 1, the array from 0. The clamp keeps a number outside the range
    // on the first or last deck instead of indexing past the array.
    const int current = std::clamp(player.currentDeck, 1, PlayerRecord::kDeckCount) - 1;
    for (int position : player.decks[static_cast<std::size_t>(current)]) {
        // A deck holds positions in the player's unit list, not unit ids. One outside the list is
        // passed over, so the battle deck can be shorter than the stored one.
        if (position >= 0 && position < static_cast<int>(player.units.size())) {
            deck.push_back(unitOf(player.units[static_cast<std::size_t>(position)]));
        }
    }
    for (std::size_t i = 0; deck.empty() && i < player.units.size() && i < 3; ++i) deck.push_back(unitOf(player.units[i]));
    // The deck must hold at least one unit, because the next line writes to its front; a player
    // without units fights with a default one.
    if (deck.empty()) deck.push_back(BattleUnit());
    deck.front().cooldown = deck.front().cooldownMax = kSkillCooldown;
    return deck;
}

}  // namespace

// The script keeps working on this room's state_, so what is written to the seats later is what it
// sees. A stage or area that the map doesn't know leaves the matching fields of state_ at their
// defaults.
BattleRoom::BattleRoom(World& world, BattleOutbox& outbox, BattleSwitch& switches, const Settings& settings,
                       const std::string& battleId, int stageId)
    : world_(world), outbox_(outbox), switches_(switches), settings_(settings),
      script_(world, state_, settings.pace) {
    state_.battleId = battleId;
    state_.stageId = stageId;
    if (const AdventureMap::Stage* stage = world.map().findStage(stageId)) {
        state_.stageName = stage->name;
        // A stage listed with no waves still gets one.
        state_.waves = std::max(stage->waveNum, 1);
        state_.stageCoin = stage->coin;
        state_.stageXp = static_cast<int>(stage->xp);
        state_.dropUnitId = stage->dropUnitId;
    }
    if (const AdventureMap::Area* area = world.map().findAreaOfStage(stageId)) state_.areaName = area->name;
}

// --- Seats ---------------------------------------------------------------------------------------------

void BattleRoom::fillSeat(int index, const PlayerRecord& player, bool cpu) {
    // Builds a fresh seat and replaces the old one whole, so nothing of the former holder (ready
    // flag, choice, yells, dying turns) carries over. Fields beyond those set here, such as leads,
    // have to be written after this call. The index isn't checked: callers pass one inside the
    // seats.
    BattleSeat seat;
    seat.taken = true;
    seat.cpu = cpu;
    seat.userId = player.userId;
    seat.name = player.name;
    seat.lv = player.lv;
    // A level 5 player starts with 100 + 10 * 5 = 150 hit points, both as current and as maximum.
    seat.hpMax = seat.hp = kBaseHp + kHpPerLevel * player.lv;
    seat.deck = deckOf(player);
    seat.skipped = phase_ == Phase::Choosing;  // a player who comes mid-turn plays from the next one
    state_.seats[static_cast<std::size_t>(index)] = seat;
}

// Picks the first players of the world who aren't excepted, up to the bots setting, and seats them
// from seat 1 on, as seat 0 belongs to the host or leader. With three picked, two take seats 1 and
// 2 and the third waits in reserve; a single one is seated at once.
void BattleRoom::seatBots(const std::vector<int>& exceptUserIds) {
    std::vector<PlayerRecord*> others;
    for (PlayerRecord* player : world_.players()) {
        const bool excepted = std::find(exceptUserIds.begin(), exceptUserIds.end(), player->userId) != exceptUserIds.end();
        if (!excepted && static_cast<int>(others.size()) < settings_.bots) others.push_back(player);
    }
    // The last bot joins before the second wave.
    const std::size_t seated = others.size() > 1 ? others.size() - 1 : others.size();
    for (std::size_t i = 0; i < others.size(); ++i) {
        if (i < seated) {
            fillSeat(static_cast<int>(i) + 1, *others[i], true);
        } else {
            // Only the id is kept, and joiningBotSeat() looks the player up again when the seat is
            // to be filled.
            reserveBots_.push_back(others[i]->userId);
        }
    }
}

void BattleRoom::seatHost(PlayerRecord& host, const std::string& via, long long nowMs) {
    fillSeat(0, host, false);
    seatBots({host.userId});
    outbox_.send(host.userId, enteringMessage(settings_.enterSeconds, via));
    phase_ = Phase::Entering;
    deadlineMs_ = nowMs + milliseconds(settings_.enterSeconds);
}

// Opens the battle with the leader played as a bot, for a human who joins afterwards. The joiner
// is kept out of the bots so that the same player doesn't hold two seats. No entering message goes
// out here; join() sends the joiner's.
void BattleRoom::seatLeader(const PlayerRecord& leader, int joiningUserId, long long nowMs) {
    fillSeat(0, leader, true);
    // Set after fillSeat(), which would otherwise wipe it.
    state_.seats[0].leads = true;
    seatBots({leader.userId, joiningUserId});
    phase_ = Phase::Entering;
    deadlineMs_ = nowMs + milliseconds(settings_.enterSeconds);
}

BattleRoom::JoinRefusal BattleRoom::joinRefusal() const {
    if (ended()) return JoinRefusal::Over;
    // The boss wave doesn't count while the players are still entering, so a battle that opens on
    // its boss wave can still be joined before it starts.
    if (phase_ != Phase::Entering && state_.bossWave()) return JoinRefusal::Boss;
    const bool botSeat = std::any_of(state_.seats.begin(), state_.seats.end(),
                                     [](const BattleSeat& seat) { return seat.openToJoiner(); });
    return botSeat ? JoinRefusal::None : JoinRefusal::Full;
}

void BattleRoom::join(PlayerRecord& player, const std::string& via) {
    int index = -1;
    // Walks down from the last seat and keeps overwriting the index, so the lowest open seat wins:
    // with seats 1 and 2 open, the player gets 1. When none is open the call does nothing, so ask
    // joinRefusal() beforehand if the player needs a reason.
    for (int i = BattleState::kSeats - 1; i >= 0; --i) {
        if (state_.seats[static_cast<std::size_t>(i)].openToJoiner()) index = i;
    }
    if (index < 0) return;
    fillSeat(index, player, false);
    outbox_.send(player.userId, enteringMessage(settings_.enterSeconds, via));
    // Before the start nobody has seen the seats yet, and the start record is still to come. Later
    // on, the humans need a record of the change.
    if (phase_ == Phase::Entering) return;
    engine::Array* record = script_.changeRecord({index}, true);
    for (std::size_t i = 0; i < record->count(); ++i) kindsSent_.insert(record->getDictionary(i)->stringValue("event"));
    engine::Dictionary* frame = Values::fill(Values::dictionary(), {{"record", record},
                                                                    {"duration", Values::number(BattleScript::durationOf(record))}});
    // Sent directly and not through sendRecord(), which would clear the ready flags and move the
    // deadline of the turn under way.
    sendToHumans(engine::json::write(frame));
}

bool BattleRoom::hasHuman(int userId) const {
    const int index = state_.seatOf(userId);
    return index >= 0 && state_.seats[static_cast<std::size_t>(index)].human();
}

std::vector<int> BattleRoom::humanIds() const {
    std::vector<int> ids;
    for (const BattleSeat& seat : state_.seats) {
        if (seat.human()) ids.push_back(seat.userId);
    }
    return ids;
}

bool BattleRoom::anyHumanConnected() const {
    for (const BattleSeat& seat : state_.seats) {
        if (seat.human() && outbox_.connected(seat.userId)) return true;
    }
    return false;
}

// --- The players' messages -------------------------------------------------------------------------

std::string BattleRoom::enteringMessage(double waitSeconds, const std::string& via) {
    return engine::json::write(Values::fill(Values::dictionary(), {{"name", Values::text("entering")},
                                                                   {"wait", Values::number(waitSeconds)},
                                                                   {"via", Values::text(via)}}));
}

// The "by" of a message is the seat's index, not the user id.
engine::Dictionary* BattleRoom::message(const char* name, int by) const {
    return Values::fill(Values::dictionary(), {{"name", Values::text(name)}, {"by", Values::number(by)}});
}

void BattleRoom::sendToHumans(const std::string& text, int except) {
    for (const BattleSeat& seat : state_.seats) {
        if (seat.human() && seat.userId != except) outbox_.send(seat.userId, text);
    }
}

void BattleRoom::sendMessage(engine::Dictionary* body, int except) { sendToHumans(engine::json::write(body), except); }

// Each word counts in one phase only: "distribute" after a record has been sent, "battle" while
// choosing. A late or early one is logged but leaves the flag alone, so an answer to the previous
// step can't move the battle past the current one.
void BattleRoom::ready(int userId, const std::string& what) {
    const int index = state_.seatOf(userId);
    if (index < 0) return;
    if (what == "distribute" || what == "battle") {
        engine::log::info("sandbox: battle turn %d: player %d ready for %s", state_.turn, userId, what.c_str());
    }
    const bool expected = (phase_ == Phase::AwaitingReady && what == "distribute") ||
                          (phase_ == Phase::Choosing && what == "battle");
    if (expected) state_.seats[static_cast<std::size_t>(index)].ready = true;
}

// Stores the choice without closing it: the player can choose again until the action is sent, and
// the later choice replaces the earlier. everyoneDecided() waits for skip() or a "battle" ready,
// not for this. The echo goes to the chooser as well.
void BattleRoom::choose(int userId, int handSlot, bool useSkill) {
    const int index = state_.seatOf(userId);
    if (index < 0 || phase_ != Phase::Choosing || handSlot < 0 || handSlot >= BattleSeat::kHandSize) return;
    BattleSeat& seat = state_.seats[static_cast<std::size_t>(index)];
    seat.chosenSlot = handSlot;
    seat.useSkill = useSkill;
    engine::log::info("sandbox: battle turn %d: player %d chose hand %d%s", state_.turn, userId, handSlot,
                      useSkill ? " with its skill" : "");
    engine::Dictionary* chosen = message("choose", index);
    Values::fill(chosen, {{"kiv", Values::number(handSlot)}, {"use_skill", Values::boolean(useSkill)}});
    sendMessage(chosen);
}

void BattleRoom::target(int userId, int enemyIndex) {
    const int index = state_.seatOf(userId);
    if (index < 0) return;
    state_.seats[static_cast<std::size_t>(index)].target = enemyIndex;
    engine::log::info("sandbox: battle turn %d: player %d targets enemy %d", state_.turn, userId, enemyIndex);
    engine::Dictionary* targetting = message("targetting", index);
    targetting->set(Values::number(enemyIndex), "target");
    // Unlike a choice, a target is taken in any phase and isn't echoed to the player who set it.
    sendMessage(targetting, userId);
}

void BattleRoom::skip(int userId) {
    const int index = state_.seatOf(userId);
    if (index < 0 || phase_ != Phase::Choosing) return;
    state_.seats[static_cast<std::size_t>(index)].skipped = true;
    sendMessage(message("decide", index));
}

void BattleRoom::vorl(int userId, int y, const std::string& phrase) {
    const int index = state_.seatOf(userId);
    if (index < 0) return;
    engine::Dictionary* spoken = message("vorl", index);
    Values::fill(spoken, {{"y", Values::number(y)}, {"vorl", Values::text(phrase)}});
    sendMessage(spoken);
}

void BattleRoom::yell(int userId, int target, int point) {
    const int index = state_.seatOf(userId);
    if (index < 0 || point <= 0) return;
    const bool toAll = target == -1;
    // A yell to one needs a taken seat other than the yeller's own; -1 is the only negative target
    // let through.
    if (!toAll && (target < 0 || target >= BattleState::kSeats || target == index ||
                   !state_.seats[static_cast<std::size_t>(target)].taken)) {
        return;
    }
    int cost = point;
    if (toAll) {
        cost = point * 3;
        for (int i = 0; i < BattleState::kSeats; ++i) {
            if (i != index && !state_.seats[static_cast<std::size_t>(i)].alive()) --cost;
        }
    }
    BattleSeat& yeller = state_.seats[static_cast<std::size_t>(index)];
    // Checked before anything changes, so a yell that the reserve can't cover leaves both tallies
    // as they were and sends nothing.
    if (yeller.reservedYell < cost) return;
    yeller.reservedYell -= cost;
    std::vector<int> receives;
    std::vector<int> reserves;
    for (int i = 0; i < BattleState::kSeats; ++i) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        // Each receiver gets the full points, not a share of the cost: a yell of 2 to all adds 2
        // to every other seat that is alive.
        if ((toAll && i != index && seat.alive()) || i == target) seat.receivedYell += point;
        receives.push_back(seat.receivedYell);
        reserves.push_back(seat.reservedYell);
    }
    engine::Dictionary* yelled = message("yell", index);
    // Both lists cover all seats in seat order, so a client can replace its tallies instead of
    // adding to them.
    Values::fill(yelled, {{"to", Values::number(target)},
                          {"receives", Values::numbers(receives)},
                          {"reserves", Values::numbers(reserves)}});
    sendMessage(yelled);
}

void BattleRoom::resurrect(int userId) {
    const int index = state_.seatOf(userId);
    PlayerRecord* player = world_.findPlayer(userId);
    // Only a dying seat can be bought back; one already counted out as "dead" is refused without
    // an answer and without spending stones.
    if (index < 0 || player == nullptr || state_.seats[static_cast<std::size_t>(index)].vital != "dying") return;
    BattleSeat& seat = state_.seats[static_cast<std::size_t>(index)];
    // Paid before the answer is built, because the answer reports the player's stones.
    const bool paid = world_.spendStones(*player, kResurrectionStones);
    engine::Dictionary* answer = message("resurrecting", index);
    Values::fill(answer, {{"id", Values::number(userId)},
                          {"status", Values::text(paid ? "success" : "failed")},
                          {"vc", BattleWriter(world_, state_).stones(userId)}});
    // A failed payment concerns the payer alone and changes no seat. Success is told to all the
    // humans.
    if (!paid) {
        outbox_.send(userId, engine::json::write(answer));
        return;
    }
    seat.vital = "living";
    seat.hp = seat.hpMax;
    seat.dyingTurns = 0;
    // The seat is living from now on, but the next action record has yet to show it; sendAction()
    // hands this list to the script and clears it.
    pendingResurrections_.push_back(index);
    sendMessage(answer);
}

void BattleRoom::retire(int userId) {
    const int index = state_.seatOf(userId);
    if (index < 0 || !state_.seats[static_cast<std::size_t>(index)].human()) return;
    // Recorded here because end() visits only the humans still seated, and this seat is about to
    // be emptied.
    recordOutcome(userId, false);
    state_.seats[static_cast<std::size_t>(index)] = BattleSeat();
    // Bots don't fight on alone: when the last human retires, the battle ends as lost.
    if (humanIds().empty()) end(false);
}

engine::Dictionary* BattleRoom::reconnectAnswer(int userId, long long nowMs) const {
    BattleWriter writer(world_, state_);
    // The seconds left to the current deadline, never below 0: a deadline of 5000 at time 3500
    // gives 1.5.
    const double wait = static_cast<double>(std::max(0LL, deadlineMs_ - nowMs)) / 1000.0;
    return Values::fill(Values::dictionary(), {{"name", Values::text("reconnect")},
                                               {"status", Values::number(1)},
                                               {"players", writer.participants()},
                                               {"enemies", writer.foes()},
                                               {"stage", writer.stage()},
                                               {"vc", writer.stones(userId)},
                                               {"rewards", writer.rewards()},
                                               {"wait", Values::number(wait)}});
}

// --- The flow of the battle --------------------------------------------------------------------------

void BattleRoom::tick(long long nowMs) {
    if (ended()) return;
    // With no human connected the battle stands still. The first such tick notes the time and what
    // was left of the deadline, with 0 in awaySinceMs_ meaning nobody is away.
    if (!anyHumanConnected()) {
        if (awaySinceMs_ == 0) {
            awaySinceMs_ = nowMs;
            pausedLeftMs_ = std::max(0LL, deadlineMs_ - nowMs);
        }
        // Ends with cleared_ and not plainly as lost, so a stage won just before the players
        // dropped out stays won.
        if (nowMs - awaySinceMs_ >= milliseconds(settings_.awaySeconds)) end(cleared_);
        return;
    }
    if (awaySinceMs_ != 0) {
        // The pause costs no time: with 2000 ms left when the last human went, a return at 15000
        // puts the deadline at 17000.
        deadlineMs_ = nowMs + pausedLeftMs_;
        awaySinceMs_ = 0;
    }
    switch (phase_) {
        case Phase::Entering:
            if (nowMs >= deadlineMs_) sendStart(nowMs);
            break;
        case Phase::AwaitingReady:
            if (!everyoneReady() && nowMs < deadlineMs_) break;
            // Tested only once the last record has been acknowledged or timed out, so the clients
            // get time to play the final action before the battle ends.
            if (cleared_) {
                end(true);
            } else {
                sendTurn(nowMs);
            }
            break;
        case Phase::Choosing:
            sendBrokenFrames();
            if (everyoneDecided() || nowMs >= deadlineMs_) sendAction(nowMs);
            break;
        case Phase::Ended: break;
    }
}

bool BattleRoom::everyoneReady() const {
    return std::all_of(state_.seats.begin(), state_.seats.end(), [this](const BattleSeat& seat) {
        // Bots and humans without a connection never hold the others up.
        return !seat.human() || !outbox_.connected(seat.userId) || seat.ready;
    });
}

bool BattleRoom::everyoneDecided() const {
    return std::all_of(state_.seats.begin(), state_.seats.end(), [this](const BattleSeat& seat) {
        // Only a connected human who can still act is waited for. If every human is dying or dead,
        // nobody is deciding and the action goes out on the next tick without waiting for the
        // deadline.
        const bool deciding = seat.human() && outbox_.connected(seat.userId) && seat.alive() && seat.living();
        return !deciding || seat.skipped || seat.ready;
    });
}

// Sends a record and opens the wait for its answers. The ready flags are cleared because they
// answered the previous record. The deadline is the playing time plus slack: 4 seconds and 2 of
// slack give now + 6000. The phase is left to the caller.
void BattleRoom::sendRecord(engine::Array* record, long long nowMs, double slackSeconds) {
    const double duration = BattleScript::durationOf(record);
    for (std::size_t i = 0; i < record->count(); ++i) kindsSent_.insert(record->getDictionary(i)->stringValue("event"));
    engine::Dictionary* frame = Values::fill(Values::dictionary(), {{"record", record}, {"duration", Values::number(duration)}});
    sendToHumans(engine::json::write(frame));
    for (BattleSeat& seat : state_.seats) seat.ready = false;
    deadlineMs_ = nowMs + milliseconds(duration + slackSeconds);
}

void BattleRoom::sendStart(long long nowMs) {
    sendRecord(script_.startRecord(), nowMs, settings_.readySlackSeconds);
    phase_ = Phase::AwaitingReady;
}

void BattleRoom::countDyingTurns() {
    for (BattleSeat& seat : state_.seats) {
        // The count rises once for each turn sent, and only for a human who is dying. With
        // dyingTurns at 3, the first two turns leave the player time to resurrect and the third
        // makes the seat dead. resurrect() sets the count back to 0.
        if (!seat.human() || seat.vital != "dying" || ++seat.dyingTurns < settings_.dyingTurns) continue;
        seat.vital = "dead";
        outbox_.send(seat.userId, R"({"name":"youdied"})");
    }
}

void BattleRoom::sendTurn(long long nowMs) {
    // Comes before the turn record, so that the script works from seats already updated.
    countDyingTurns();
    sendRecord(script_.turnRecord(), nowMs, settings_.choiceSlackSeconds);
    phase_ = Phase::Choosing;
    // The bots choose after the turn record has gone out, so the clients hear of the turn before
    // the choices made in it.
    sendBotChoices();
}

void BattleRoom::sendBotChoices() {
    for (int i = 0; i < BattleState::kSeats; ++i) {
        BattleSeat& seat = state_.seats[static_cast<std::size_t>(i)];
        if (!seat.cpu || !seat.alive() || !seat.living()) continue;
        seat.chosenSlot = world_.nextRandom(0, BattleSeat::kHandSize - 1);
        // Marks the bot as decided, matching the "decide" message below. Clients thus get the same
        // two messages as from a human who chooses and then decides.
        seat.skipped = true;
        engine::Dictionary* chosen = message("choose", i);
        Values::fill(chosen, {{"kiv", Values::number(seat.chosenSlot)}, {"use_skill", Values::boolean(false)}});
        sendMessage(chosen);
        sendMessage(message("decide", i));
    }
}

void BattleRoom::sendBrokenFrames() {
    for (const BattleSeat& seat : state_.seats) {
        if (!seat.human() || !switches_.take(seat.userId, BattleSwitch::Mode::Broken)) continue;
        // The first text breaks off inside an object and can't be parsed. The second is valid JSON
        // around a mistyped record, so it gets past the parser. Neither goes through sendRecord(),
        // so the turn's deadline and ready flags stay as they are.
        outbox_.send(seat.userId, R"({"record": [{"event": "turn_start", )");
        engine::Dictionary* frame = Values::fill(Values::dictionary(), {{"record", BattleScript::mistypedRecord()},
                                                                        {"duration", Values::number(0)}});
        outbox_.send(seat.userId, engine::json::write(frame));
    }
}

// Seats the reserve bot in the turn in which the first wave falls, and gives its seat, or -1 when
// none joins. Call it before the action record is built, as the record's input carries the seat.
int BattleRoom::joiningBotSeat() {
    if (reserveBots_.empty() || state_.wave != 1 || !script_.waveFallsThisTurn()) return -1;
    PlayerRecord* bot = world_.findPlayer(reserveBots_.front());
    // The reserve is used up even when the player is gone or no seat is free, so the bot gets a
    // single try.
    reserveBots_.clear();
    for (int i = 0; i < BattleState::kSeats && bot != nullptr; ++i) {
        if (state_.seats[static_cast<std::size_t>(i)].taken) continue;
        fillSeat(i, *bot, true);
        return i;
    }
    return -1;
}

// Gathers the turn's falls, resurrections and joining bot for the script, sends the resulting
// record and keeps for later what the script left out.
void BattleRoom::sendAction(long long nowMs) {
    BattleScript::TurnInput input;
    input.fallingSeats = pendingFalls_;
    for (const BattleSeat& seat : state_.seats) {
        // The seat is tested before the switch, so the switch is not asked for a player who is
        // already down.
        if (seat.human() && seat.alive() && switches_.take(seat.userId, BattleSwitch::Mode::Die)) {
            input.fallingSeats.push_back(state_.seatOf(seat.userId));
        }
    }
    input.resurrectedSeats = pendingResurrections_;
    input.joiningSeat = joiningBotSeat();
    engine::Array* record = script_.actionRecord(input);
    pendingResurrections_.clear();
    pendingFalls_.clear();
    for (int seat : input.fallingSeats) {
        const std::vector<int>& fell = script_.fellThisTurn();
        // A seat that was to fall but didn't, and is still alive, is carried to the next turn. If
        // seats 1 and 2 were due and only 1 fell, pendingFalls_ then holds 2.
        if (std::find(fell.begin(), fell.end(), seat) == fell.end() && state_.seats[static_cast<std::size_t>(seat)].alive()) {
            pendingFalls_.push_back(seat);
        }
    }
    sendRecord(record, nowMs, settings_.readySlackSeconds);
    phase_ = Phase::AwaitingReady;
    if (!script_.stageCleared()) return;
    cleared_ = true;
    // The win is saved at once, while the final record is still being played, so a player who
    // drops out during it keeps the result.
    for (int userId : humanIds()) recordOutcome(userId, true);
}

// --- The end -----------------------------------------------------------------------------------------

void BattleRoom::recordOutcome(int userId, bool won) {
    PlayerRecord* player = world_.findPlayer(userId);
    if (player == nullptr) return;
    BattleOutcome outcome;
    outcome.battleId = state_.battleId;
    outcome.stageId = state_.stageId;
    outcome.cleared = won;
    // A lost battle gives nothing: whatever rewards had gathered stay out of the outcome, whose
    // amounts remain 0.
    if (won) {
        outcome.coin = state_.rewards.coin;
        outcome.xp = state_.rewards.xp;
        outcome.material = state_.rewards.material;
        outcome.dropUnitIds = state_.rewards.dropUnitIds;
    }
    for (const BattleSeat& seat : state_.seats) {
        if (seat.taken && seat.userId != userId) outcome.fellowUserIds.push_back(seat.userId);
    }
    player->lastBattle = outcome;
}

void BattleRoom::end(bool won) {
    for (int userId : humanIds()) {
        const PlayerRecord* player = world_.findPlayer(userId);
        // Skips players whose last battle is already this one, so an outcome saved when the stage
        // was cleared isn't written again. This relies on battle ids differing from one battle to
        // the next.
        if (player != nullptr && player->lastBattle.battleId != state_.battleId) recordOutcome(userId, won);
    }
    // Final: tick() returns at once from here on, and joinRefusal() answers Over.
    phase_ = Phase::Ended;
}

}  // namespace sandbox
