#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "sandbox/BattleState.h"

namespace engine {
class Array;
class Dictionary;
class Ref;
}  // namespace engine

namespace sandbox {

class World;

// The records of the sandbox's battle, built from its state and changing it: the stage start,
// each turn's deal, each turn's roll with the players' actions and the enemies' and, when a wave
// falls, its clear and the next wave or the stage clear. The battle is scripted: the first turn
// of the battle shows the players' combination, sympathy, heal, guard, buffs, a miss and the
// status effects they cause; the second the status ticks; a wave falls in its last turn (the
// first wave after two turns, a middle one after one); in the boss wave a bot falls and is raised
// again the next turn, when the boss falls. Together they use every kind of event the client
// plays. Main thread only.
class BattleScript {
public:
    struct Pace {
        double event = 0.3;     // the interval of most events
        double roll = 2.4;      // long enough for the last reel
        double wave = 2.0;      // wave start, clear and change banners
        double choice = 10.0;   // the countdown: how long the players may choose
    };
    // What a turn's action record is told besides the state.
    struct TurnInput {
        std::vector<int> fallingSeats;    // players the enemies bring down this turn
        std::vector<int> resurrectedSeats;  // raised since the last record
        int joiningSeat = -1;             // a bot that joins when the wave falls
    };

    BattleScript(World& world, BattleState& state, Pace pace) : world_(world), state_(state), pace_(pace) {}

    // Every kind of event a record of this script can hold.
    static const std::vector<std::string>& eventKinds();
    // The sum of the record's intervals, in seconds.
    static double durationOf(const engine::Array* record);

    // The first wave begins; a stage start before it.
    engine::Array* startRecord();
    // A turn opens: its start, the deal and the countdown.
    engine::Array* turnRecord();
    engine::Array* actionRecord(const TurnInput& input);
    // Participants joined: the local player's view of it; the enemies already shown.
    engine::Array* changeRecord(const std::vector<int>& comers, bool inWave);
    // One event of every kind with every key of the wrong type.
    static engine::Array* mistypedRecord();

    // Whether the wave falls in this turn's action record, as planned.
    bool waveFallsThisTurn() const;
    bool stageCleared() const { return stageCleared_; }
    // The players the last action record brought down.
    const std::vector<int>& fellThisTurn() const { return fellThisTurn_; }

private:
    using Members = std::initializer_list<std::pair<const char*, engine::Ref*>>;
    engine::Dictionary* event(const char* name, double interval, Members members = {}) const;
    engine::Array* seatIndexes(const std::vector<int>& seats) const;

    void beginWave();
    void dealHands();
    engine::Dictionary* distributeEvent();
    engine::Dictionary* rollEvent();
    void addStatusTicks(engine::Array* record);
    void addPlayerActions(engine::Array* record);
    void addFeatureActions(engine::Array* record, std::vector<int>& attackers);
    void addAttack(engine::Array* record, const std::vector<int>& doers, const char* type, bool lastOfTurn);
    engine::Array* hits(int share, bool lastOfTurn);
    void addFoeDeaths(engine::Array* record);
    void addEnemyActions(engine::Array* record, const TurnInput& input);
    void addFirstTurnEnemyShow(engine::Array* record);
    engine::Dictionary* monsterAttack(int foeIndex, const TurnInput& input, bool gravity);
    void addPlayerDeaths(engine::Array* record);
    void addWaveEnd(engine::Array* record, const TurnInput& input);
    void addResurrections(engine::Array* record, const std::vector<int>& seats);
    engine::Dictionary* foeEvent(const char* name, const BattleFoe& foe, bool withTarget) const;

    std::vector<int> actingSeats() const;
    int livingBot(int after = -1) const;
    int plannedWaveTurns() const;

    World& world_;
    BattleState& state_;
    Pace pace_;
    std::vector<int> fellThisTurn_;
    bool stageCleared_ = false;
};

}  // namespace sandbox
