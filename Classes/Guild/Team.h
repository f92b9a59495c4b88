#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Building.h"
#include "Classes/Guild/Member.h"
#include "Classes/KivEnums.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

// A guild as the game server describes one: the signed-in player's own guild and the entries of
// the guild lists. Copied by value; a copy shares the member and building records with the guild
// it came from, and each record lives as long as some guild still holds it. Every reader writes
// all of its fields, so an absent key resets a field to 0 or the empty text. Main thread only.
class Team {
public:
    Team();
    virtual ~Team() = default;

    virtual int getTeamId() const { return teamId; }
    virtual void setTeamId(int value) { teamId = value; }
    virtual int getPower() const { return power; }
    virtual void setPower(int value) { power = value; }
    virtual int getMemberCount() const { return memberCount; }
    virtual void setMemberCount(int value) { memberCount = value; }
    virtual int getMaxMemberCount() const { return maxMemberCount; }
    virtual void setMaxMemberCount(int value) { maxMemberCount = value; }
    virtual int getTeamRank() const { return teamRank; }
    virtual void setTeamRank(int value) { teamRank = value; }
    virtual long getCreatedAt() const { return createdAt; }
    virtual void setCreatedAt(long value) { createdAt = static_cast<std::int32_t>(value); }
    virtual std::string getIntroduction() const { return introduction; }
    virtual void setIntroduction(std::string value) { introduction = std::move(value); }
    virtual long getIntroductionUpdatedAt() const { return introductionUpdatedAt; }
    virtual void setIntroductionUpdatedAt(long value) { introductionUpdatedAt = static_cast<std::int32_t>(value); }
    virtual int getLeaderUserId() const { return leaderUserId; }
    virtual void setLeaderUserId(int value) { leaderUserId = value; }
    virtual std::string getLeaderName() const { return leaderName; }
    virtual void setLeaderName(std::string value) { leaderName = std::move(value); }
    virtual int getAcceptPolicy() const { return acceptPolicy; }
    virtual void setAcceptPolicy(int value) { acceptPolicy = value; }
    virtual int getAtmosphere1() const { return atmosphere1; }
    virtual void setAtmosphere1(int value) { atmosphere1 = value; }
    virtual int getAtmosphere2() const { return atmosphere2; }
    virtual void setAtmosphere2(int value) { atmosphere2 = value; }
    virtual int getMinLevel() const { return minLevel; }
    virtual void setMinLevel(int value) { minLevel = value; }
    virtual int getPlayTime() const { return playTime; }
    virtual void setPlayTime(int value) { playTime = value; }
    virtual int getForBeginner() const { return forBeginner; }
    virtual void setForBeginner(int value) { forBeginner = value; }

    // A whole guild object: summary, introduction, conditions, leader, members and buildings.
    void updateData(const engine::Dictionary* dictionary);
    void updateSummary(const engine::Dictionary* dictionary);
    void updateIntroduction(const engine::Dictionary* dictionary);
    void updateSearchCondition(const engine::Dictionary* dictionary);
    // Replaces the member list; entries lacking one of the required keys are left out.
    void updateMember(const engine::Array* members);
    // For list entries that carry only the leader's deck: makes the single leader member, and
    // only while the guild has no member yet.
    void updateLeaderDeck(const engine::Array* deck);
    // {"hp": {element name: building object}}; only the hit-point row is filled.
    void updateBuilding(const engine::Dictionary* buildingsObject);
    // The same row from the flat keys "hp:<element>:lv" and "hp:<element>:mat".
    void updateBuildingByEach(const engine::Dictionary* dictionary);

    // A team id of -1 or 0 means no guild.
    bool isBelong() const;
    // Whether the signed-in user is a member of this guild with the leader's role.
    bool isLeader() const;
    bool isMember(int userId) const;
    // Null outside the table or where there is no building.
    Building* getBuilding(BuildingType type, kiv::Element element) const;
    // A missing building adds nothing.
    int getTotalBuildingLevel() const;
    bool isBuildingEmpty() const { return buildings.empty(); }
    bool isMemberUpdated() const { return memberUpdated; }
    std::vector<Member*> getMembers() const;
    // Null when no member has the leader's role.
    Member* getLeaderMember() const;
    static std::string getAcceptPolicyStrFromInt(int policy);
    // Back to no guild; introduction, leader, conditions and buildings are kept.
    void resetData();
    // The records are those of the guild; valid while the guild holds them.
    Building::Table getBuildingMap() const;

    static constexpr int kBuildingTypeCount = 3;
    static constexpr int kElementColumnCount = 6;

private:
    using SharedBuilding = std::shared_ptr<Building>;

    void setBuildingEntry(kiv::Element element, std::unique_ptr<Building> building);

    std::vector<std::shared_ptr<Member>> members;

public:
    // Master id of the leader's avatar unit, the guild's icon in guild lists.
    int leaderAvatarKivId = 0;
    std::string name;

private:
    int teamId = -1;
    int power = -1;
    int memberCount = 0;
    int maxMemberCount = -1;
    int teamRank = -1;
    std::int32_t createdAt = -1;
    std::string introduction;
    std::int32_t introductionUpdatedAt = -1;
    int leaderUserId = -1;
    std::string leaderName;
    // 1: applicants join at once; 2: the leader approves.
    int acceptPolicy = -1;
    int atmosphere1 = -1;
    int atmosphere2 = -1;
    int minLevel = 9999;
    int playTime = -1;
    int forBeginner = -1;
    // Rows by BuildingType, columns by element; column 0 (no element) stays empty.
    std::vector<std::vector<SharedBuilding>> buildings;
    bool memberUpdated = false;
};
