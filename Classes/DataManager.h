#pragma once

#include <vector>

#include "Classes/LocalPushNotificationEvent.h"
#include "engine/base/Ref.h"

namespace engine {
class Array;
class Dictionary;
}  // namespace engine

namespace kiv {
class Kiv;
}  // namespace kiv

class Player;

// The single cache of the signed-in player's state: the player (user fields, units, decks,
// presents, missions, worlds, guild), the "new" marks of units by box position, the timed events
// with their one-second check, the times of the last present and guild updates, and two flags of
// the home and adventure screens. Endpoints write into it whatever a response carries. Main
// thread only.
class DataManager : public engine::Ref {
public:
    static constexpr const char* kGuerrillaTimerKey = "check_guerrilla";

    // The same object on every call, created on the first.
    static DataManager* getInstance();
    static DataManager* sharedDataManager() { return getInstance(); }
    // The object otherwise lives to the end of the process; the test harness destroys it through
    // the engine's singleton registry, so that each test starts with a fresh cache.
    static void destroyInstance();

    DataManager();
    ~DataManager() override;

    Player* getPlayer() const { return player; }

    // False only for a null dictionary.
    bool updateData(const engine::Dictionary* dictionary);
    // Writes every user field; an absent key writes its default. Always true.
    bool updateUserInfoFromDictionary(const engine::Dictionary* dictionary);
    // Replaces the unit list (and rebinds the selector cells to it).
    bool updateKivsWithArray(const engine::Array* units);
    // Moves the new-unit marks onto the units' places in a shorter list.
    void updateNewKivIndex(const std::vector<kiv::Kiv*>& newKivs);
    bool isNewKivIndex(int position) const;
    void setNewKivIndex(int position, bool isNew);
    // Forgets every new-unit mark.
    void clearNewKivIndexes();

    // The array's numbers in order; other elements are skipped.
    bool updateDeckWithArrayAtIndex(const engine::Array* positions, int deck);
    // True only when all six deck keys held arrays; the present ones are applied in any case.
    bool updateDeckWithDictionary(const engine::Dictionary* dictionary);
    bool updateUnreceivedCouponsWithArray(const engine::Array* presents);
    bool updateReceivedCouponsWithArray(const engine::Array* presents);
    bool updateMissions(const engine::Dictionary* missions);
    bool updateAvailableWorld(const engine::Dictionary* worlds);
    bool updateTeamData(const engine::Dictionary* team);
    // The player's new guild: loaded as updateTeamData does, then the chat client moves to it.
    bool updateTeamDataWithTransfer(const engine::Dictionary* team);

    void setExistNewEventStage(const engine::Dictionary* dictionary);
    bool existNewEventStage() const;
    bool needTutorialGuideToBattle() const;
    void setShowTutorialGuideToBattle(bool show);
    bool isShowTutorialGuideToBattle() const { return showTutorialGuideToBattle; }

    void setLastUpdateMailsTime();
    int getLastUpdateMailsTime() const { return lastUpdateMailsTime; }
    void setLastUpdateMyTeamTime();
    bool isMyTeam(int teamId) const;

    // Units held minus the box size: negative while there is room.
    int getKivCountOverBoxSize() const;
    bool isKivBoxOverSize() const;
    bool isKivBoxFull() const;
    void markAllOwnKivIsKnown();

    // Loads the timed events of "guerrilla_schedule" and (re)starts their one-second check.
    void setGuerrillaNotification(const engine::Dictionary* dictionary);
    bool isGuerrilaStageOpen() const;
    // One tick of the timed-event check: announces at most one event.
    void checkGuerrillaNotification(float elapsed);

    // When the stamina notification is to fire, in seconds since the epoch; -1 for none.
    long getStaminaRecoveredNotificationTime() const;

    // Key: a box position in decimal; a present key marks that unit as new. Callers may remove
    // all marks directly.
    engine::Dictionary* newKivIndexes = nullptr;
    // Guild screens compare it with the clock; setting it back to 0 forces a fetch of the guild.
    int lastUpdateMyTeamTime = 0;
    // The events that have not started yet, ascending start time.
    std::vector<LocalPushNotificationEvent> localPushNotificationEvents;

private:
    void updateDecksFromUserInfo(const engine::Dictionary* dictionary);
    void startGuerrillaTimer();
    void stopGuerrillaTimer();

    Player* player = nullptr;
    int lastUpdateMailsTime = 0;
    // The event announced last, or the one already open when the schedule arrived.
    LocalPushNotificationEvent currentGuerrillaEvent;
    bool existNewEventStageFlag = false;
    bool showTutorialGuideToBattle = false;
};
