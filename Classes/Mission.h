#pragma once

#include <string>
#include <vector>

#include "Classes/DungeonStage.h"

namespace engine {
class Dictionary;
}

// One of the server's tasks with its rewards, as the mission list sends it. The player model owns
// the missions. Stage missions are remembered locally once shown, so that new ones can be marked.
// Main thread only.
class Mission {
public:
    // The kind, from the array of the mission list that held the mission.
    enum kMissionType : int {
        kMissionTypeStage = 0,
        kMissionTypeStageClearCount = 1,
        kMissionTypeJoinClearCount = 2,
        kMissionTypeLevel = 3,
        kMissionTypeLogin = 4,
        kMissionTypeChat = 5,
        kMissionTypeRoomClearCount = 6,
        kMissionTypeEachStageClearCount = 7,
        // Every kind, for the look-ups by kind.
        kMissionTypeAll = 100,
    };

    enum kMissionStatus : int {
        kMissionStatusUnreceived = 0,
        kMissionStatusInProgress = 1,
        kMissionStatusReceived = 10,
    };

    int id = 0;
    std::string description;
    int threshold = 0;
    int userProgress = 0;
    int rewardVc = 0;
    int rewardCoin = 0;
    int rewardMaterial = 0;
    // Reward units by master id.
    std::vector<int> rewardKivIds;
    // The rewards as one line, each followed by a space.
    std::string rewardText;
    // Only stage missions can be unread.
    bool isRead = true;
    bool canChallenge = false;
    kMissionType kind = kMissionTypeStage;
    kMissionStatus status = kMissionStatusInProgress;
    // The stage of a stage mission; for a mission of every stage, only the stage id.
    Dungeon::Stage stage;

    virtual ~Mission() = default;

    std::string getIconName() const;

    // The missions of a mission-list object, kind by kind; the caller owns them. Stage missions
    // not seen before arrive unread and make up the new unread list of the store.
    static std::vector<Mission*> updateData(const engine::Dictionary* dictionary);
    static Mission* missionFromDictionary(const engine::Dictionary* dictionary, kMissionType kind);
    static Mission* missionFrom(int id, const std::string& description, int threshold, int userProgress,
                                int rewardVc, int rewardCoin, int rewardMaterial, const std::vector<int>& rewardKivIds,
                                const std::string& rewardText, kMissionType kind, kMissionStatus status,
                                bool canChallenge, const Dungeon::Stage& stage);
    static Dungeon::Stage stageFromDictionary(const engine::Dictionary* dictionary);

    // The missions whose reward waits to be received, in list order.
    static std::vector<Mission*> getUnreceiveds(const std::vector<Mission*>* missions);
    // Marks the player's missions that were shown as read, in the missions and in the store.
    static void setReadTo(const std::vector<Mission*>* missions, const std::vector<Mission*>& shown);

    static std::vector<int> getReadIds();
    static std::vector<int> getUnreadIds();
    static void setReadIds(const std::vector<int>& ids);
    static void setUnreadIds(const std::vector<int>& ids);

    // Ids kept in the user-default store as decimal text joined by ",".
    static std::vector<int> getIntVecForKey(const std::string& key);
    static void setIntVecForKey(const std::vector<int>& ids, const std::string& key);

private:
    static std::string rewardTextFor(int rewardVc, int rewardCoin, int rewardMaterial,
                                     const std::vector<int>& rewardKivIds);
};
