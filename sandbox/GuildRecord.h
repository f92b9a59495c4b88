#pragma once

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace sandbox {

// Everything the server keeps of one guild. Members are user ids; the leader has role 1.
struct GuildRecord {
    struct Crystal {
        int lv = 1;
        int mat = 0;

        bool operator==(const Crystal&) const = default;
    };
    // A message the guild's chat holds from the start, that many seconds before the chat server
    // started.
    struct ChatLine {
        int userId = 0;
        std::string body;
        long long secondsAgo = 0;

        bool operator==(const ChatLine&) const = default;
    };
    static constexpr int kMaxMembers = 30;

    int teamId = 0;
    std::string name;
    std::string introduction;
    long long introductionUpdatedAt = 0;
    long long createdAt = 0;
    int acceptPolicy = 0;  // 0 anyone joins at once, 1 the leader approves
    int minLevel = 0;
    int atmosphere1 = 0;
    int atmosphere2 = 0;
    int playTime = 0;
    int forBeginner = 0;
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
    bool operator==(const GuildRecord&) const = default;
};

}  // namespace sandbox
