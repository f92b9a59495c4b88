#pragma once

#include <array>
#include <set>
#include <string>
#include <vector>

#include "sandbox/BattleOutcome.h"
#include "sandbox/MissionRecord.h"
#include "sandbox/PresentRecord.h"
#include "sandbox/UnitRecord.h"

namespace sandbox {

// Everything the server keeps of one player.
struct PlayerRecord {
    static constexpr int kDeckCount = 6;
    static constexpr int kDeckSlots = 6;
    using Deck = std::array<int, kDeckSlots>;  // box positions, -1 for an empty slot

    int userId = 0;
    std::string accountId;
    std::string sessionId;  // empty until the first login or registration
    std::string inquiryToken;
    std::string deviceToken;
    std::string name;
    std::string comment;
    std::string tutorial = "initial";  // "TEND" once the tutorial is over
    std::vector<std::string> tutorialSteps;  // every step reported, in order; `tutorial` is the last
    bool banned = false;              // every path that names the player answers 403
    int partner = 0;
    long long registeredAt = 0;
    long long lastPlayAt = 0;
    long long lastLoginDay = -1;  // days since the epoch of the last login
    long long takenOverAt = 0;    // when the account last moved to a new device; 0 never
    long long tokenReissueDay = -1;  // days since the epoch of the last transfer-token reissue
    long long thanksSentDay = -1;      // days since the epoch of the last gratitude gift sent,
    int thanksSent = 0;                // and how many were sent that day
    long long thanksReceivedDay = -1;  // the same of the gifts received
    int thanksReceived = 0;

    int coin = 0;
    int freeVc = 0;
    int paidVc = 0;
    int friendPoint = 0;
    int material = 0;
    int lv = 1;
    double xp = 0;
    int avatarKivId = 0;

    int staminaValue = 0;
    int staminaMax = 0;
    long long staminaUpdatedAt = 0;

    int boxCapacity = 0;
    int deckCapacity = 0;
    std::vector<UnitRecord> units;
    std::array<Deck, kDeckCount> decks{};
    int currentDeck = 1;  // counted from 1, as the server sends it

    std::vector<PresentRecord> presents;
    std::vector<MissionRecord> missions;
    std::set<int> clearedStageIds;
    int pendingStageId = 0;  // entered and not yet resulted
    std::string pendingBattleId;
    BattleOutcome lastBattle;  // written by the battle server when the player's battle ends
    BattleOutcome resultedBattle;          // the last battle whose result was collected
    std::set<std::string> mvpBattleIds;    // the battles in which the player has voted an MVP
    int raidClears = 0;                 // raid bosses found and beaten
    std::set<int> raidRewardsReceived;  // the clear counts whose rewards were collected
    std::set<int> guildRaidRewardsReceived;  // the guild clear counts whose rewards the player collected

    int teamId = 0;
    std::set<int> appliedTeamIds;
    std::set<int> scoutingTeamIds;  // guilds that offered to take the player
    int teamScale = 0;
    int atmosphere1 = 0;
    int atmosphere2 = 0;
    int playTime = 0;
    bool wantsScout = false;

    std::array<int, 6> notificationSwitches{1, 1, 1, 1, 1, 0};  // send, receive, chat, activity, room, sleep
    std::string sleepStart = "23:00";
    std::string sleepEnd = "07:00";

    int vc() const { return freeVc + paidVc; }
    bool operator==(const PlayerRecord&) const = default;
};

}  // namespace sandbox
