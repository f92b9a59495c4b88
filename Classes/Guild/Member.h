#pragma once

#include <ctime>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}  // namespace engine

namespace kiv {
class Kiv;
}  // namespace kiv

// One member of a guild as the game server lists it. The guild holds its members by shared
// pointer, so copies of a guild share the records. Holds one reference on each of its units and
// on its battle-info dictionary. Main thread only.
class Member {
public:
    Member() = default;
    virtual ~Member();
    Member(const Member&) = delete;
    Member& operator=(const Member&) = delete;

    virtual int getUserId() const { return userId; }
    virtual void setUserId(int value) { userId = value; }
    virtual int getRole() const { return role; }
    virtual void setRole(int value) { role = value; }
    virtual engine::Dictionary* getBattleInfo() const { return battleInfo; }
    // Retains the new dictionary and releases the one held before.
    virtual void setBattleInfo(engine::Dictionary* value);
    virtual int getIsInMyTeam() const { return isInMyTeam; }
    virtual void setIsInMyTeam(int value) { isInMyTeam = value; }
    virtual long getCreatedAt() const { return createdAt; }
    virtual void setCreatedAt(long value) { createdAt = static_cast<std::int32_t>(value); }

    static constexpr int kRoleLeader = 1;

private:
    int userId = 0;

public:
    std::string name;

private:
    // 1 for the guild leader.
    int role = 0;
    engine::Dictionary* battleInfo = nullptr;
    int isInMyTeam = 0;
    // Joining time, seconds since the epoch.
    std::int32_t createdAt = 0;

public:
    // Retained units of the member's deck.
    std::vector<kiv::Kiv*> kivs;
    int lv = 0;
    int rank = 0;
    int power = 0;
    // Master id of the unit shown as the member's face.
    int avatarKivId = 0;
    int lastPlayAt = 0;
};
