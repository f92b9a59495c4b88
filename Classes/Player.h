#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Mission.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
class SpriteFrame;
}  // namespace engine

namespace kiv {
class Kiv;
}  // namespace kiv

class Team;
struct Coupon;

// A player as the server describes one: the signed-in player kept by the cached state, and the
// players of the guild and profile lists. Holds the stamina the server last reported (the current
// value is computed on the engine clock), the unit box, six decks of six box positions (-1 for an
// empty slot; slot 0 leads), the missions and the player's guild. Main thread only.
class Player : public engine::Ref {
public:
    // Whether a world and its hard mode can be entered.
    struct AvailableWorld {
        bool normal = false;
        bool hard = false;
    };

    using Deck = std::vector<int>;

    static constexpr int kDeckCount = 6;
    static constexpr int kDeckSlotCount = 6;

    // Autoreleased.
    static Player* create();

    Player();
    ~Player() override;
    bool init() { return true; }

    virtual int getFriendPoint() const { return friendPoint; }
    virtual void setFriendPoint(int value) { friendPoint = value; }
    virtual int getVirtualCurrency() const { return virtualCurrency; }
    virtual void setVirtualCurrency(int value) { virtualCurrency = value; }
    virtual int getCoin() const { return coin; }
    virtual void setCoin(int value) { coin = value; }
    virtual int getLv() const { return lv; }
    virtual void setLv(int value) { lv = value; }
    virtual double getXp() const { return xp; }
    virtual void setXp(double value) { xp = value; }
    virtual std::string getName() const { return name; }
    virtual void setName(std::string value) { name = std::move(value); }
    virtual int getPlayerId() const { return playerId; }
    virtual void setPlayerId(int value) { playerId = value; }
    virtual int getPower() const { return power; }
    virtual void setPower(int value) { power = value; }
    virtual int getMaterial() const { return material; }
    virtual void setMaterial(int value) { material = value; }
    virtual std::string getComment() const { return comment; }
    virtual void setComment(std::string value) { comment = std::move(value); }
    virtual int getAvatarKivId() const { return avatarKivId; }
    virtual void setAvatarKivId(int value) { avatarKivId = value; }
    virtual int getProfileTeamScale() const { return profileTeamScale; }
    virtual void setProfileTeamScale(int value) { profileTeamScale = value; }
    virtual int getProfileAtmosphere1() const { return profileAtmosphere1; }
    virtual void setProfileAtmosphere1(int value) { profileAtmosphere1 = value; }
    virtual int getProfileAtmosphere2() const { return profileAtmosphere2; }
    virtual void setProfileAtmosphere2(int value) { profileAtmosphere2 = value; }
    virtual int getProfilePlaytime() const { return profilePlaytime; }
    virtual void setProfilePlaytime(int value) { profilePlaytime = value; }
    virtual int getDeckCapacity() const { return deckCapacity; }
    virtual void setDeckCapacity(int value) { deckCapacity = value; }
    virtual int getStaminaLastUpdatedValue() const { return staminaLastUpdatedValue; }
    virtual void setStaminaLastUpdatedValue(int value) { staminaLastUpdatedValue = value; }
    virtual int getStaminaMax() const { return staminaMax; }
    virtual void setStaminaMax(int value) { staminaMax = value; }
    virtual int getStaminaLastUpdatedAt() const { return staminaLastUpdatedAt; }
    virtual void setStaminaLastUpdatedAt(int value) { staminaLastUpdatedAt = value; }
    virtual long getCouponLastUpdate() const { return couponLastUpdate; }
    virtual void setCouponLastUpdate(long value) { couponLastUpdate = value; }
    virtual long getLastLogin() const { return lastLogin; }
    virtual void setLastLogin(long value) { lastLogin = value; }

    // Stamina: one point back every this many seconds, up to the maximum.
    static int getSecondForRecoveringStaminaByOne();
    int getStamina() const;
    long getTimestampOfStaminaMax() const;
    // The full moment, or -1 when it is 3 seconds away or less.
    long getStaminaRecoveredFutureTime() const;

    std::vector<kiv::Kiv*> getKivs() const { return kivs; }
    // Takes over one reference per unit (already taken by the caller) and releases the old box.
    void setKivs(const std::vector<kiv::Kiv*>& units);
    void updateKivsWithArray(const engine::Array* units);
    int getBoxSize() const { return boxSize; }
    void setBoxSize(int value) { boxSize = value; }

    int getCurrentDeckIndex() const { return currentDeckIndex; }
    void setCurrentDeckIndex(int value) { currentDeckIndex = value; }
    // Empty for a deck outside 0 to 5.
    Deck getDeckAtIndex(int deck) const;
    // Ignored unless the deck is 0 to 5 and the list has six positions.
    void setDeckAtIndex(const Deck& positions, int deck);
    Deck getDeckCacheAtIndex(int deck) const;
    void setDeckCacheAtIndex(const Deck& positions, int deck);
    // The numbers of the array as the deck; other elements are skipped.
    bool updateDeckWithArrayAtIndex(const engine::Array* positions, int deck);
    // Null for an empty slot or a position outside the box.
    kiv::Kiv* getKivAtIndexFromDeck(int slot, int deck) const;
    std::vector<kiv::Kiv*> getDeckKivs(int deck) const;
    std::vector<kiv::Kiv*> getCurrentDeckKivs() const;
    bool isInDeck(int position, int deck) const;
    bool isInDeck(int position) const;
    // Remembers the decks, so that the deck screen saves them only when they have changed.
    void cacheDecks();
    bool decksHasChanged() const;

    bool isLevelMax() const;
    static int requiredExp(int level);
    static int lvFromExp(int experience);

    // Takes ownership of the list and its missions.
    void setMissions(std::vector<Mission*>* list);
    std::vector<Mission*> getMissions() const;
    int getMissionCount() const;
    int getAchievedMissionCount() const;
    std::vector<Mission*>* updateMissions(const engine::Dictionary* missionList);
    void setReadToMissions(const std::vector<Mission*>& shown);
    static int getNewMissionNum();
    int getUnreceivedMissionNum() const;
    // Every kind for Mission::kMissionTypeAll; sorted puts the highest mission id first.
    std::vector<Mission*> getMissionsByType(Mission::kMissionType kind, bool sorted) const;
    int getUnreceivedMissionNumByType(Mission::kMissionType kind) const;

    // 0: the unreceived presents, 1: the received ones; any other status throws.
    std::vector<Coupon*> getCoupons(int status) const;
    void setCoupons(const std::vector<Coupon*>& coupons, int status);

    void setAvailableWorld(int worldId, bool normal, bool hard);
    bool isAvailableWorld(int worldId) const;
    bool isAvailableHardMode(int worldId) const;
    // The next enterable world after this one; 1 when there is none.
    int getNextWorldId(int worldId) const;

    engine::SpriteFrame* getAvatarSpriteFrame() const;
    // How long ago a moment was, in days, hours or minutes, with the image naming the unit.
    static void getLastLoginData(long time, int* count, std::string& image);
    // Sets what the keys present with the right kind say and leaves everything else.
    void updateData(const engine::Dictionary* dictionary);

private:
    void deleteMissions();

    int friendPoint = 0;
    int virtualCurrency = 0;
    int coin = 0;
    int lv = 0;
    double xp = 0;
    std::string name;
    int playerId = 0;
    int power = 0;
    int material = 0;
    std::string comment;
    int avatarKivId = 0;
    int profileTeamScale = 0;
    int profileAtmosphere1 = 0;
    int profileAtmosphere2 = 0;
    int profilePlaytime = 0;
    int deckCapacity = 0;
    int staminaLastUpdatedValue = 0;
    int staminaMax = 0;
    int staminaLastUpdatedAt = 0;
    long couponLastUpdate = 0;
    long lastLogin = 0;

public:
    // Written by the cached state.
    std::vector<int> clearedStageIds;

private:
    std::map<int, AvailableWorld> availableWorlds;
    int boxSize = 0;

public:
    // Always the size of the box.
    int kivCount = 0;

private:
    std::vector<kiv::Kiv*> kivs;
    int currentDeckIndex = 0;
    std::vector<Deck> decks;
    int cachedCurrentDeckIndex = 0;
    std::vector<Deck> deckCache;

public:
    // The player's guild, owned by the player.
    const std::unique_ptr<Team> team;

private:
    // Null until the first mission update.
    std::vector<Mission*>* missions = nullptr;
};
