#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
}
namespace kiv {
class Kiv;
}

// A player of a battle under way that another player may join: who it is, its level and power
// and its deck (retained units).
class BattleMember {
public:
    BattleMember() = default;
    virtual ~BattleMember();
    BattleMember(const BattleMember&) = delete;
    BattleMember& operator=(const BattleMember&) = delete;

    // "user_id", "name", "lv" and "power" are required (null otherwise); "team_id" equal to the
    // signed-in player's guild marks a guild member; "deck_kivs" gives the deck.
    static std::unique_ptr<BattleMember> battleMemberFromDictionary(const engine::Dictionary* dictionary);

    virtual int getUserId() const { return userId; }
    virtual void setUserId(int value) { userId = value; }
    virtual std::string getName() const { return name; }
    virtual void setName(const std::string& value) { name = value; }
    virtual bool getIsTeamMeber() const { return teamMember; }
    virtual void setIsTeamMeber(bool value) { teamMember = value; }

    int getLv() const { return lv; }
    int getPower() const { return power; }
    const std::vector<kiv::Kiv*>& getDeck() const { return deck; }

private:
    int userId = 0;
    std::string name;
    bool teamMember = false;
    int lv = 0;
    int power = 0;
    std::vector<kiv::Kiv*> deck;
};
