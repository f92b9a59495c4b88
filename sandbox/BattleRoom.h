#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "sandbox/BattleScript.h"
#include "sandbox/BattleState.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

namespace sandbox {

class BattleSwitch;
struct PlayerRecord;
class World;

// Where a battle sends its frames: to one player of the battle by user id.
class BattleOutbox {
public:
    virtual ~BattleOutbox() = default;
    virtual void send(int userId, const std::string& text) = 0;
    virtual bool connected(int userId) const = 0;
};

// One battle of the battle server: four seats (the host, bots and players who joined), its
// waves and turns. It sends each record when the players are ready for it (or their time ran
// out), answers the players' choices, targets, phrases, yells and continues to every player of
// the battle, keeps a dropped player's seat, waits while every human is away and ends the battle
// when they stay away too long. Driven by tick() on the main thread.
class BattleRoom {
public:
    struct Settings {
        int bots = 3;                    // other players of the world the server plays
        double enterSeconds = 1.0;       // between "entering" and the first record
        double readySlackSeconds = 5.0;  // after a record's duration, without every "ready"
        double choiceSlackSeconds = 2.0;  // after the deal's duration, without every choice
        double awaySeconds = 60.0;       // how long a battle waits with every human away
        int dyingTurns = 3;              // turns a dying player has before "youdied"
        BattleScript::Pace pace;
    };
    enum class Phase { Entering, AwaitingReady, Choosing, Ended };
    enum class JoinRefusal { None, Over, Full, Boss };
    static constexpr int kResurrectionStones = 3;

    BattleRoom(World& world, BattleOutbox& outbox, BattleSwitch& switches, const Settings& settings,
               const std::string& battleId, int stageId);

    // The host takes seat 0, bots the next seats but the last; "entering" goes out.
    void seatHost(PlayerRecord& host, const std::string& via, long long nowMs);
    // A standing battle: its leader, played by the server, keeps seat 0 and bots other than the
    // player about to join take the next seats but the last. Nobody is told yet.
    void seatLeader(const PlayerRecord& leader, int joiningUserId, long long nowMs);
    JoinRefusal joinRefusal() const;
    // The player takes a bot's seat; "entering" to it and the change to every player.
    void join(PlayerRecord& player, const std::string& via);

    void ready(int userId, const std::string& what);
    void choose(int userId, int handSlot, bool useSkill);
    void target(int userId, int enemyIndex);
    void skip(int userId);
    void vorl(int userId, int y, const std::string& phrase);
    void yell(int userId, int target, int point);
    void resurrect(int userId);
    void retire(int userId);
    // The "reconnect" answer for a player of this battle.
    engine::Dictionary* reconnectAnswer(int userId, long long nowMs) const;

    void tick(long long nowMs);

    const std::string& id() const { return state_.battleId; }
    Phase phase() const { return phase_; }
    bool ended() const { return phase_ == Phase::Ended; }
    bool cleared() const { return cleared_; }
    bool hasHuman(int userId) const;
    std::vector<int> humanIds() const;
    const BattleState& state() const { return state_; }
    // Every kind of event the battle's records have held.
    const std::set<std::string>& kindsSent() const { return kindsSent_; }

private:
    void fillSeat(int seat, const PlayerRecord& player, bool cpu);
    // Bots from the world's players other than these take the seats after the first; the last
    // of them waits to join before the second wave.
    void seatBots(const std::vector<int>& exceptUserIds);
    void sendToHumans(const std::string& text, int except = 0);
    void sendMessage(engine::Dictionary* message, int except = 0);
    void sendRecord(engine::Array* record, long long nowMs, double slackSeconds);
    void sendStart(long long nowMs);
    void sendTurn(long long nowMs);
    void sendAction(long long nowMs);
    void sendBotChoices();
    void sendBrokenFrames();
    void countDyingTurns();
    bool everyoneReady() const;
    bool everyoneDecided() const;
    bool anyHumanConnected() const;
    int joiningBotSeat();
    void recordOutcome(int userId, bool cleared);
    void end(bool cleared);
    engine::Dictionary* message(const char* name, int by) const;
    static std::string enteringMessage(double waitSeconds, const std::string& via);

    World& world_;
    BattleOutbox& outbox_;
    BattleSwitch& switches_;
    Settings settings_;
    BattleState state_;
    BattleScript script_;
    Phase phase_ = Phase::Entering;
    long long deadlineMs_ = 0;
    long long awaySinceMs_ = 0;
    long long pausedLeftMs_ = 0;
    bool cleared_ = false;
    std::vector<int> pendingFalls_;
    std::vector<int> pendingResurrections_;
    std::vector<int> reserveBots_;  // bots that join before the second wave
    std::set<std::string> kindsSent_;
};

}  // namespace sandbox
