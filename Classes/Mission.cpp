/*
 * Turns the server's mission lists into Mission objects and remembers in the user-default store
 * which ones the player has seen. updateData walks the lists, builds each mission through
 * missionFromDictionary and missionFrom, and compares stage missions with the stored read ids.
 * setReadTo later moves the ids of shown missions from the unread list to the read list. Both
 * lists are stored as comma-joined text, which getIntVecForKey and setIntVecForKey convert.
 */
#include "Classes/Mission.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>

#include "Classes/KivMasterDataManager.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/UserDefault.h"

namespace {

// Ids already saved on a device sit under these two keys, so changing a key makes them
// unreachable.
constexpr const char* kReadMissionIdsKey = "read_mission_ids";
constexpr const char* kUnreadMissionIdsKey = "unread_mission_ids";

struct MissionList {
    const char* key;
    Mission::kMissionType kind;
};

// The order in which the kinds are read into the player's list.
constexpr MissionList kMissionLists[] = {
    {"stage", Mission::kMissionTypeStage},
    {"level", Mission::kMissionTypeLevel},
    {"login", Mission::kMissionTypeLogin},
    {"chat", Mission::kMissionTypeChat},
    {"stage_clear_count", Mission::kMissionTypeStageClearCount},
    {"join_clear_count", Mission::kMissionTypeJoinClearCount},
    {"room_clear_count", Mission::kMissionTypeRoomClearCount},
    {"each_stage_clear_count", Mission::kMissionTypeEachStageClearCount},
};

int intValueForKey(const engine::Dictionary* dictionary, const char* key) { return dictionary->intValue(key); }

bool contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Leading decimal digits with an optional sign, 0 when there are none; out of range saturates.
int decimalPrefix(const std::string& text) {
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // Where long has 64 bits, strtol can return a value outside the range of int, so it is clamped
    // before the narrowing cast: "3000000000" becomes 2147483647.
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

// An id absent from the master table gives an empty name, not an error.
std::string unitName(int masterId) {
    const auto found = kiv::KivMasterDataManager::masters.find(masterId);
    return found != kiv::KivMasterDataManager::masters.end() ? found->second->name : std::string();
}

}  // namespace

std::string Mission::getIconName() const {
    switch (kind) {
        case kMissionTypeJoinClearCount:
            return "MissionCCB/images/mission_icon_guild.png";
        case kMissionTypeLevel:
            return "MissionCCB/images/mission_icon_level.png";
        case kMissionTypeLogin:
            return "MissionCCB/images/mission_icon_login.png";
        case kMissionTypeChat:
            return "MissionCCB/images/mission_icon_chat.png";
        // Stage missions and the stage, room and each-stage clear counts share the battle icon.
        default:
            return "MissionCCB/images/mission_icon_battle.png";
    }
}

std::vector<Mission*> Mission::updateData(const engine::Dictionary* dictionary) {
    // Read once before the loop, because the read list does not change while the missions are
    // built.
    const std::vector<int> readIds = getReadIds();
    std::vector<int> newUnread;
    std::vector<Mission*> missions;
    if (dictionary != nullptr) {
        for (const MissionList& list : kMissionLists) {
            const engine::Array* array = dictionary->getArray(list.key);
            // A list the server left out is skipped, and the other kinds are still read.
            if (array == nullptr) {
                continue;
            }
            for (std::size_t i = 0; i < array->count(); ++i) {
                const engine::Dictionary* missionDictionary = array->getDictionary(i);
                if (missionDictionary == nullptr) {
                    continue;
                }
                Mission* mission = missionFromDictionary(missionDictionary, list.kind);
                // missionFrom hands back every mission as read, so only this branch can make one
                // unread. An id missing from the read list counts as new on each update until
                // setReadTo stores it.
                if (list.kind == kMissionTypeStage) {
                    mission->isRead = contains(readIds, mission->id);
                    if (!mission->isRead) {
                        newUnread.push_back(mission->id);
                    }
                }
                missions.push_back(mission);
            }
        }
    }
    // The stored unread list is replaced, not merged, so ids that are no longer sent drop out.
    // With a null dictionary an empty list is stored.
    setUnreadIds(newUnread);
    return missions;
}

std::string Mission::rewardTextFor(int rewardVc, int rewardCoin, int rewardMaterial,
                                   const std::vector<int>& rewardKivIds) {
    // Amounts of zero or less add nothing. With 5 for rewardVc, 0 for the other two and no units,
    // the text is "レアストーン×5 ", trailing space included.
    std::string text;
    if (rewardVc > 0) {
        text += "レアストーン×" + std::to_string(rewardVc) + " ";
    }
    if (rewardCoin > 0) {
        text += "ゴールド×" + std::to_string(rewardCoin) + " ";
    }
    if (rewardMaterial > 0) {
        text += "ギルド資材×" + std::to_string(rewardMaterial) + " ";
    }
    for (int masterId : rewardKivIds) {
        text += unitName(masterId) + " ";
    }
    return text;
}

Mission* Mission::missionFromDictionary(const engine::Dictionary* dictionary, kMissionType kind) {
    std::vector<int> kivIds;
    if (const engine::Array* kivArray = dictionary->getArray("kiv_ids")) {
        for (std::size_t i = 0; i < kivArray->count(); ++i) {
            kivIds.push_back(kivArray->intValue(i));
        }
    }
    const int rewardVc = intValueForKey(dictionary, "vc");
    const int rewardCoin = intValueForKey(dictionary, "coin");
    const int rewardMaterial = intValueForKey(dictionary, "material");

    // For kinds other than the two below, the stage keeps its default values. The each-stage kind
    // carries its id directly in the mission as "stage_id", while a stage mission has a nested
    // "stage" object.
    Dungeon::Stage stage;
    if (kind == kMissionTypeStage) {
        stage = stageFromDictionary(dictionary->getDictionary("stage"));
    } else if (kind == kMissionTypeEachStageClearCount) {
        stage.id = intValueForKey(dictionary, "stage_id");
    }
    // The reward amounts are passed both as numbers and as the finished text, so the text must be
    // built from these same values to agree with them.
    return missionFrom(intValueForKey(dictionary, "id"), dictionary->stringValue("description"),
                       intValueForKey(dictionary, "threshold"), intValueForKey(dictionary, "user_progress"), rewardVc,
                       rewardCoin, rewardMaterial, kivIds, rewardTextFor(rewardVc, rewardCoin, rewardMaterial, kivIds),
                       kind, static_cast<kMissionStatus>(intValueForKey(dictionary, "status")),
                       dictionary->boolValue("can_challenge"), stage);
}

Mission* Mission::missionFrom(int id, const std::string& description, int threshold, int userProgress, int rewardVc,
                              int rewardCoin, int rewardMaterial, const std::vector<int>& rewardKivIds,
                              const std::string& rewardText, kMissionType kind, kMissionStatus status,
                              bool canChallenge, const Dungeon::Stage& stage) {
    // Allocated with plain new and not registered anywhere, so whoever receives the pointer has to
    // delete it.
    auto* mission = new Mission();
    mission->id = id;
    mission->description = description;
    mission->threshold = threshold;
    mission->userProgress = userProgress;
    mission->rewardVc = rewardVc;
    mission->rewardCoin = rewardCoin;
    mission->rewardMaterial = rewardMaterial;
    mission->rewardKivIds = rewardKivIds;
    mission->rewardText = rewardText;
    // Read is the starting state for every kind; updateData changes it afterwards for stage
    // missions.
    mission->isRead = true;
    mission->canChallenge = canChallenge;
    mission->kind = kind;
    mission->status = status;
    mission->stage = stage;
    return mission;
}

Dungeon::Stage Mission::stageFromDictionary(const engine::Dictionary* dictionary) {
    Dungeon::Stage stage;
    // A stage mission without a "stage" object ends up here and gets a default stage, so callers
    // need no check of their own.
    if (dictionary == nullptr) {
        return stage;
    }
    stage.id = intValueForKey(dictionary, "id");
    stage.name = dictionary->stringValue("name");
    stage.areaName = dictionary->stringValue("area_name");
    stage.stamina = intValueForKey(dictionary, "stamina");
    stage.waveNum = intValueForKey(dictionary, "wave_num");
    return stage;
}

std::vector<Mission*> Mission::getUnreceiveds(const std::vector<Mission*>* missions) {
    std::vector<Mission*> unreceived;
    if (missions == nullptr) {
        return unreceived;
    }
    // The result holds the same pointers as the input, not copies, so it must not be used to
    // delete missions and is valid only as long as they are.
    std::copy_if(missions->begin(), missions->end(), std::back_inserter(unreceived),
                 [](const Mission* mission) { return mission->status == kMissionStatusUnreceived; });
    return unreceived;
}

void Mission::setReadTo(const std::vector<Mission*>* missions, const std::vector<Mission*>& shown) {
    // Both lists are loaded first, edited in memory and written back once at the end. With unread
    // "4,7" and read "2", showing mission 7 stores unread "4" and read "2,7".
    std::vector<int> unread = getUnreadIds();
    std::vector<int> read = getReadIds();
    if (missions != nullptr) {
        for (Mission* mission : *missions) {
            // Missions are matched by id, not by pointer, so the shown list may hold other objects
            // for the same missions. A shown id that is not among the player's missions changes
            // nothing.
            const bool wasShown = std::any_of(shown.begin(), shown.end(),
                                              [mission](const Mission* other) { return other->id == mission->id; });
            if (!wasShown) {
                continue;
            }
            mission->isRead = true;
            // Removes every occurrence, should the stored list hold the id more than once.
            unread.erase(std::remove(unread.begin(), unread.end(), mission->id), unread.end());
            // Keeps the read list from growing when the same mission is shown again.
            if (!contains(read, mission->id)) {
                read.push_back(mission->id);
            }
        }
    }
    setReadIds(read);
    setUnreadIds(unread);
}

std::vector<int> Mission::getReadIds() { return getIntVecForKey(kReadMissionIdsKey); }

std::vector<int> Mission::getUnreadIds() { return getIntVecForKey(kUnreadMissionIdsKey); }

void Mission::setReadIds(const std::vector<int>& ids) { setIntVecForKey(ids, kReadMissionIdsKey); }

void Mission::setUnreadIds(const std::vector<int>& ids) { setIntVecForKey(ids, kUnreadMissionIdsKey); }

std::vector<int> Mission::getIntVecForKey(const std::string& key) {
    const std::string text = engine::UserDefault::getInstance()->getStringForKey(key);
    std::vector<int> ids;
    std::size_t start = 0;
    // Splits at commas and skips empty pieces: "3,,5" gives 3 and 5, and an empty text gives no
    // ids.
    while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        if (end > start) {
            ids.push_back(decimalPrefix(text.substr(start, end - start)));
        }
        // After the last piece this is one past the text's size, which is what ends the loop.
        start = end + 1;
    }
    return ids;
}

void Mission::setIntVecForKey(const std::vector<int>& ids, const std::string& key) {
    // Writes the form that getIntVecForKey reads: 3 and 5 become "3,5". An empty vector is stored
    // as empty text, which reads back as no ids.
    std::string text;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) {
            text += ",";
        }
        text += std::to_string(ids[i]);
    }
    QVLogger::log(QVLogger::Debug, "%s:%d key : %s, value : %s", __PRETTY_FUNCTION__, __LINE__, key.c_str(),
                  text.c_str());
    engine::UserDefault::getInstance()->setStringForKey(key, text);
}
