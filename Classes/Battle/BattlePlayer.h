#pragma once

#include <string>
#include <vector>

#include "Classes/Battle/BattleHand.h"
#include "engine/base/Ref.h"

namespace engine {
class Dictionary;
}

class BattleKiv;

// One of the four participants of a battle, as the battle server last described it: level, hit
// points, name, guard, poison and blindness, yell points, target, ids, vital state, its deck of
// up to six units (retained) and the hand dealt this turn (pointing into the deck). Main thread
// only.
class BattlePlayer : public engine::Ref {
public:
    static constexpr int kMaxDeckUnits = 6;
    static constexpr const char* kVitalDead = "dead";
    static constexpr const char* kVitalDying = "dying";

    static BattlePlayer* create();
    bool init() { return true; }
    ~BattlePlayer() override;

    int getLv() const { return lv; }
    void setLv(int value) { lv = value; }
    int getHpMax() const { return hpMax; }
    void setHpMax(int value) { hpMax = value; }
    int getHp() const { return hp; }
    void setHp(int value) { hp = value; }
    const std::string& getName() const { return name; }
    void setName(const std::string& value) { name = value; }
    int getRolledKivActionIndex() const { return rolledKivActionIndex; }
    void setRolledKivActionIndex(int value) { rolledKivActionIndex = value; }
    BattleKiv* getRolledKiv() const { return rolledKiv; }
    // Retains the unit and releases the one it replaces.
    void setRolledKiv(BattleKiv* unit);
    int getGuard() const { return guard; }
    void setGuard(int value) { guard = value; }
    int getPoisonRemain() const { return poisonRemain; }
    int getBlindRemain() const { return blindRemain; }
    int getReservedYellPoint() const { return reservedYellPoint; }
    int getTarget() const { return target; }
    int getUserId() const { return userId; }
    int getRoomId() const { return roomId; }
    bool getIsTeamMember() const { return teamMember; }
    bool isCpu() const { return cpu; }
    const std::string& getVital() const { return vital; }

    std::vector<BattleKiv*> getDeck() const { return deck; }
    // Null for a position outside the deck or the hand.
    BattleKiv* getKivFromDeck(int position) const;
    BattleKiv* getKivFromHand(int slot) const;
    Battle::Hand getHand() const { return hand; }
    // The hand becomes the deck units at these positions; a position outside the deck leaves
    // its slot empty.
    void setHand(int first, int second, int third);
    void setKivCooldown(int position, int cooldown, int maxCooldown);
    void setEnableCombiSkillForHand(int slot, bool enabled);
    // The name of that roulette action of the hand unit; empty for an empty slot.
    std::string getKivActionNameFromHand(int slot, int actionSlot) const;

    // Refills the participant from the server's dictionary; null marks its seat empty ("dead")
    // and changes nothing else.
    void setPlayerInfo(const engine::Dictionary* info);

private:
    void clearDeck();
    void readDeck(const engine::Dictionary* info);
    void readOptionalFields(const engine::Dictionary* info);

    int lv = 0;
    int hpMax = 0;
    int hp = 0;
    std::string name;
    int rolledKivActionIndex = -1;
    BattleKiv* rolledKiv = nullptr;
    int guard = 0;
    int poisonRemain = 0;
    int blindRemain = 0;
    int reservedYellPoint = 0;
    int target = -1;
    int userId = 0;
    int roomId = -1;
    bool teamMember = false;
    bool cpu = false;
    std::string vital;
    std::vector<BattleKiv*> deck;
    Battle::Hand hand{};
};
