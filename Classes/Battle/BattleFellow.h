#pragma once

#include <memory>
#include <string>

namespace engine {
class Dictionary;
}

// A fellow of a guild member's battle under way, as that member's battle information lists it.
class BattleFellow {
public:
    virtual ~BattleFellow() = default;

    // "id" and "name" are required (null otherwise); "friend_status" 1 marks a guild member.
    static std::unique_ptr<BattleFellow> battleFellowFromDictionary(const engine::Dictionary* dictionary);

    virtual int getUserId() const { return userId; }
    virtual void setUserId(int value) { userId = value; }
    virtual std::string getName() const { return name; }
    virtual void setName(const std::string& value) { name = value; }
    virtual bool getIsTeamMeber() const { return teamMember; }
    virtual void setIsTeamMeber(bool value) { teamMember = value; }

private:
    int userId = 0;
    std::string name;
    bool teamMember = false;
};
