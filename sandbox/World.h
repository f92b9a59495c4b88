#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sandbox/AdventureMap.h"
#include "sandbox/BattleLedger.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/MasterCatalog.h"
#include "sandbox/PlayerRecord.h"
#include "sandbox/RaidBoard.h"
#include "sandbox/WorldState.h"

namespace sandbox {

class WorldKeeper;
class WorldStore;

// The sandbox's world: master data, the adventure map, the players, the guilds and the rooms. It
// lives in memory, and with a store in its file as well: read from the file when the file holds
// a world, seeded (and written) when it does not, and every change written through by
// saveChanges(), which the servers call before they answer.
// Main thread only: the servers hand every request to the main thread before touching it.
class World {
public:
    static constexpr int kStaminaSeconds = 180;

    // Throws WorldStore::Failure when the store's world cannot be read or the seed not written.
    explicit World(unsigned long long seed, WorldStore* store = nullptr);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Writes what has changed since the last call to the world's file, in one transaction; true
    // at once without a file. False (logged) when the file did not take the changes, which the
    // next call writes again.
    bool saveChanges();

    const MasterCatalog& catalog() const { return catalog_; }
    const AdventureMap& map() const { return map_; }

    // Told a line for each registration's partner and each reported tutorial step (the program
    // writes them to its standard error); nothing is told without one. Called on the thread that
    // answers.
    using Announcer = std::function<void(const std::string&)>;
    void setAnnouncer(Announcer announcer) { announcer_ = std::move(announcer); }

    // A new player with a starter box around the chosen partner (0 .. 4, the species).
    PlayerRecord& registerPlayer(const std::string& name, int partner, long long now);
    // The step becomes the player's current one and joins the steps in order.
    void reportTutorialStep(PlayerRecord& player, const std::string& step);
    PlayerRecord* findPlayer(int userId);
    std::vector<PlayerRecord*> players();
    // A new session id for the player, replacing any earlier one.
    const std::string& issueSession(PlayerRecord& player);
    std::string newInquiryToken();
    PlayerRecord* findPlayerByInquiryToken(int userId, const std::string& token);
    // The player who has finished the tutorial on another device and holds a transfer token, so
    // that the take-over and a returning login can be played at once.
    const PlayerRecord& returningPlayer() const { return *returning_; }
    // A member of the returning player's guild who has also finished the tutorial and holds a
    // transfer token; null when the guild has none (a world written before there was one).
    const PlayerRecord* guildMemberAccount();
    // The guildless new player open to offers who holds a transfer token (ScoutSeekers); null
    // in a world written before there was one, or once the seeker has joined a guild.
    const PlayerRecord* seekerAccount();

    // Stamina as it stands now, one point back every kStaminaSeconds up to the maximum.
    int stamina(const PlayerRecord& player, long long now) const;
    // False, changing nothing, when the player has less than the cost.
    bool spendStamina(PlayerRecord& player, int cost, long long now);
    void refillStamina(PlayerRecord& player, long long now);

    // Spends free stones first; false when the player has too few.
    bool spendStones(PlayerRecord& player, int amount);
    void addUnit(PlayerRecord& player, int unitId);
    // Removes the units at these positions and fixes the decks that referred to them.
    void removeUnits(PlayerRecord& player, std::vector<int> positions);
    int drawFrom(const std::vector<int>& pool);
    int nextRandom(int lo, int hi);
    // Gives experience and raises the level (and its maximum stamina and deck capacity) as it
    // crosses the level table.
    void addPlayerXp(PlayerRecord& player, double xp, long long now);
    void sendPresent(PlayerRecord& player, PresentRecord present, long long now);
    // Advances the progress of the player's missions of that kind (and of that stage for
    // "stage"), turning the ones that reach their threshold into rewards waiting.
    void progressMissions(PlayerRecord& player, const std::string& kind, int amount, int stageId = 0);

    GuildRecord& createGuild(PlayerRecord& leader, const std::string& name, long long now);
    GuildRecord* findGuild(int teamId);
    std::vector<GuildRecord*> guilds();
    // Leaves the player's guild first, if any.
    void joinGuild(PlayerRecord& player, GuildRecord& guild);
    // The guild passes to its first member when its leader leaves, and closes when nobody is left.
    void leaveGuild(PlayerRecord& player);
    // A leader whose guild has other members must hand it over before moving to another guild; a
    // member, or a leader alone, leaves the old guild on joining (a lone leader's guild closes).
    bool leadsOthers(const PlayerRecord& player);

    std::string newUuid();
    // A one-use ticket that lets a chat connection speak for that player in that guild; the
    // oldest unused ones lapse past kOpenChatTickets.
    static constexpr std::size_t kOpenChatTickets = 256;
    std::string issueChatTicket(int userId, int teamId);
    // The player and guild of a ticket not used before, which it uses up; false otherwise.
    bool redeemChatTicket(const std::string& ticket, int& userId, int& teamId);
    // A party room for the stage, its creator (when not 0) admitted; its six-digit number.
    int createRoom(int stageId, int creatorUserId = 0);
    // The room of an open raid battle: the raid's guild admitted, the boss's stage.
    int createRaidRoom(int raidBattleId, int guildId, int bossStageId);
    bool roomExists(int roomId) const { return state_.rooms.count(roomId) > 0; }
    RoomRecord* findRoom(int roomId);
    void removeRoom(int roomId) { state_.rooms.erase(roomId); }
    // Nothing for an unknown room or a player admitted already.
    void admitToRoom(int roomId, int userId);
    // Admitted one by one, or a member of a raid room's guild.
    bool admittedToRoom(int roomId, int userId);

    RaidBoard& raids() { return raids_; }

    // The battle server's account of its battles, for the game server; null until a battle
    // server is set up (the ledger then reads as no battles at all).
    void setBattleLedger(BattleLedger* ledger) { battleLedger_ = ledger; }
    const BattleLedger* battleLedger() const { return battleLedger_; }
    void retireBattleUnderWay(int userId) {
        if (battleLedger_ != nullptr) battleLedger_->retireUnderWay(userId);
    }

private:
    void giveStarterBox(PlayerRecord& player, int partner);
    void giveStarterMissions(PlayerRecord& player);
    void seedNeighbours();
    void seedReturningPlayer();
    // Forgets the guild and every application to it and offer from it.
    void closeGuild(int teamId);
    void loadFrom(WorldKeeper& keeper, const std::string& path);
    std::string randomHex(std::size_t bytes);

    MasterCatalog catalog_;
    AdventureMap map_;
    WorldState state_;
    PlayerRecord* returning_ = nullptr;
    std::unique_ptr<WorldKeeper> keeper_;
    BattleLedger* battleLedger_ = nullptr;
    RaidBoard raids_;
    struct ChatTicket {
        std::string ticket;
        int userId = 0;
        int teamId = 0;
    };
    std::deque<ChatTicket> chatTickets_;  // oldest first
    Announcer announcer_;
};

}  // namespace sandbox
