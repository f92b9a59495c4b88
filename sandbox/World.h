#pragma once

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "sandbox/AdventureMap.h"
#include "sandbox/GuildRecord.h"
#include "sandbox/MasterCatalog.h"
#include "sandbox/PlayerRecord.h"

namespace sandbox {

// The sandbox's world in memory: master data, the adventure map, the players and the guilds.
// Main thread only: the servers hand every request to the main thread before touching it.
class World {
public:
    static constexpr int kStaminaSeconds = 180;

    explicit World(unsigned long long seed);

    const MasterCatalog& catalog() const { return catalog_; }
    const AdventureMap& map() const { return map_; }

    // A new player with a starter box around the chosen partner (0 .. 4, the species).
    PlayerRecord& registerPlayer(const std::string& name, int partner, long long now);
    PlayerRecord* findPlayer(int userId);
    std::vector<PlayerRecord*> players();
    // A new session id for the player, replacing any earlier one.
    const std::string& issueSession(PlayerRecord& player);
    std::string newInquiryToken();
    PlayerRecord* findPlayerByInquiryToken(int userId, const std::string& token);
    // The player who has finished the tutorial on another device and holds a transfer token, so
    // that the take-over and a returning login can be played at once.
    const PlayerRecord& returningPlayer() const { return *returning_; }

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
    void joinGuild(PlayerRecord& player, GuildRecord& guild);
    void leaveGuild(PlayerRecord& player);

    std::string newUuid();
    // A party room for the stage; its six-digit number.
    int createRoom(int stageId);
    bool roomExists(int roomId) const { return rooms_.count(roomId) > 0; }

    // The battle server's way to end a player's battle still under way as a retire, so that the
    // game server can settle the battle's result; none until a battle server is set up.
    void setBattleRetirer(std::function<void(int userId)> retirer) { battleRetirer_ = std::move(retirer); }
    void retireBattleUnderWay(int userId) {
        if (battleRetirer_) battleRetirer_(userId);
    }

private:
    void giveStarterBox(PlayerRecord& player, int partner);
    void giveStarterMissions(PlayerRecord& player);
    void seedNeighbours();
    void seedReturningPlayer();
    std::string randomHex(std::size_t bytes);

    MasterCatalog catalog_;
    AdventureMap map_;
    std::mt19937_64 random_;
    std::map<int, std::unique_ptr<PlayerRecord>> players_;
    std::map<int, std::unique_ptr<GuildRecord>> guilds_;
    std::map<int, int> rooms_;  // room number -> stage id
    PlayerRecord* returning_ = nullptr;
    int nextUserId_ = 1001;
    int nextTeamId_ = 1;
    long long nextPresentTime_ = 0;
    std::function<void(int)> battleRetirer_;
};

}  // namespace sandbox
