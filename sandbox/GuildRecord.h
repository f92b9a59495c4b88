#pragma once

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sandbox {

// Everything the server keeps of one guild. Members are user ids; the leader has role 1.
struct GuildRecord {
    // A crystal of the tower: each level takes kMaterialPerLevel more, up to kTopLevel.
    struct Crystal {
        static constexpr int kMaterialPerLevel = 100;
        static constexpr int kTopLevel = 10;

        int lv = 1;
        int mat = 0;

        bool isTop() const { return lv >= kTopLevel; }
        // Where the current level began, and where the next begins (the same at the top).
        int previousMaterial() const { return kMaterialPerLevel * (lv - 1); }
        int nextMaterial() const { return isTop() ? previousMaterial() : kMaterialPerLevel * lv; }
        // The ratio it gives units' hit points: one per cent a level.
        double effect() const { return 1.0 + lv / 100.0; }
        void invest(int amount) {
            mat += amount;
            lv = std::min(kTopLevel, 1 + mat / kMaterialPerLevel);
        }

        bool operator==(const Crystal&) const = default;
    };
    // A message the guild's chat holds from the start, that many seconds before the chat server
    // started; with a room number, an invitation to that room of the world.
    struct ChatLine {
        int userId = 0;
        std::string body;
        long long secondsAgo = 0;
        int roomId = 0;
        int stageId = 0;

        bool operator==(const ChatLine&) const = default;
    };
    static constexpr int kMaxMembers = 30;
    static constexpr int kJoinsAtOnce = 1;
    static constexpr int kLeaderApproves = 2;

    int teamId = 0;
    std::string name;
    std::string introduction;
    long long introductionUpdatedAt = 0;
    long long createdAt = 0;
    int acceptPolicy = kJoinsAtOnce;  // or kLeaderApproves
    int minLevel = 0;
    int atmosphere1 = 0;
    int atmosphere2 = 0;
    int playTime = 0;
    int forBeginner = 0;  // 1: listed to beginners
    bool leaderHostsBattle = true;  // the leader fights a battle others may join
    int leaderUserId = 0;
    std::vector<int> memberIds;  // in joining order
    std::set<int> applicantIds;
    std::set<int> scoutedUserIds;
    int lv = 1;
    int mat = 0;
    int score = 0;
    std::map<std::string, Crystal> tower;  // by element name
    std::vector<ChatLine> seededChat;      // oldest first

    bool isFull() const { return memberIds.size() >= kMaxMembers; }
    bool approvesApplicants() const { return acceptPolicy == kLeaderApproves; }
    bool operator==(const GuildRecord&) const = default;
};

}  // namespace sandbox
