#pragma once

#include <array>
#include <ctime>
#include <string>

namespace kiv {

// Typed access to the settings the client keeps on the device, one named key each in the
// engine's user-default store; every write is committed before it returns. The account id, the
// session id and the account-transfer token are credentials: they live in the engine's
// protected credential store, are moved there from the plain store where an earlier install left
// them, and never reach the log. Reads go to the store each time, except the sort orders and the
// vorl phrases, which are cached from their first read or write. Main thread only.
class SaveDataManager {
public:
    // The screen whose unit list a sort order belongs to.
    enum SortSaveType {
        UnitBox = 1,
        DeckEdit = 2,
        DeckMemberChange = 3,
        PowerUpBase = 4,
        PowerUpMaterial = 5,
        PowerUpMaterials = 6,
        Evolution = 7,
        Sale = 8,
    };

    static constexpr int kVorlCount = 6;

    static SaveDataManager* getInstance();
    // The object otherwise lives to the end of the process; the test harness destroys it through
    // the engine's singleton registry, so that each test starts with empty caches.
    static void destroyInstance();

    // The player is registered only while both the user id and the account id are kept: a user
    // id whose account id is gone (a damaged credential store) reads as 0, no player.
    int getUserId();
    void setUserId(int userId);
    // The credential setters return false when the value could not be stored.
    std::string getAccountId();
    bool setAccountId(const std::string& accountId);
    std::string getSessionId();
    bool setSessionId(const std::string& sessionId);
    std::string getTransferToken();
    bool setTransferToken(const std::string& token);

    bool isNeedsLogin();
    void setNeedsLogin(bool needsLogin);
    bool isLoggedIntoGameServices();
    void setLoggedIntoGameServices(bool loggedIn);
    bool getIsSlenderLayout();
    void setIsSlenderLayout(bool slender);

    int getChatGuildMemberListFilter();
    void setChatGuildMemberListFilter(int filter);
    int getChatConnectionStatus();
    void setChatConnectionStatus(int status);
    int getApplyUserCount();
    void setApplyUserCount(int count);

    // The map positions read as 1 when unset or stored below 1.
    int getSelectedWorldId();
    void setSelectedWorldId(int worldId);
    int getLatestWorldId();
    void setLatestWorldId(int worldId);
    int getLatestAreaId(int worldId);
    void setLatestAreaId(int areaId, int worldId);
    // World -1 is never hard and is never written.
    bool isWorldHardMode(int worldId);
    void setWorldHardMode(bool hardMode, int worldId);

    bool isSystemNotifEnabled();
    void setSystemNotifEnabled(bool enabled);
    bool isNightmodeEnabled();
    void setNightmodeEnabled(bool enabled);
    // Today's local date and time with the stored hour and minute, or the default record (12:00,
    // every other field 0) while either is unset or negative.
    std::tm getNightmodeStartTime();
    void setNightmodeStartTime(const std::tm& time);
    std::tm getNightmodeEndTime();
    void setNightmodeEndTime(const std::tm& time);

    // Volumes 0..1, kept as whole percents: truncated toward zero and capped at 100.
    float getBGMVolume();
    void setBGMVolume(float volume);
    float getSEVolume();
    void setSEVolume(float volume);
    // Converts the sound switch of an older client once: switched off means both volumes 0.
    void checkSoundCompatible();

    int getReviewConditionStageId();
    void setReviewConditionStageId(int stageId);
    int getRegisteredAt();
    void setRegisteredAt(int registeredAt);
    std::string getFirstInstallVersion();
    void setFirstInstallVersion(const std::string& version);
    // The push token; kept in the plain store but never logged.
    std::string getDeviceToken();
    void setDeviceToken(const std::string& token);
    int getInstallDate(const std::string& version);
    void setInstallDate(const std::string& version, int date);
    bool getNoMoreReview(const std::string& version);
    void setNoMoreReview(const std::string& version, bool noMore);

    int getSortOrder(int type);
    // Writes only when the order differs from the cached one.
    void setSortOrder(int order, int type);

    bool isKnownKivId(int kivId);
    void setKnownKivId(int kivId, bool known);

    // The player's phrase n (0..5), or the built-in one while none is stored or the stored one
    // is empty or forbidden; the empty text for any other n.
    std::string getMyVorl(int n);
    // Stores the phrase as given; the editing screen checks it first.
    void setMyVorl(const std::string& text, int n);

private:
    static constexpr int kSortTypeCount = 9;

    SaveDataManager();
    SaveDataManager(const SaveDataManager&) = delete;
    SaveDataManager& operator=(const SaveDataManager&) = delete;

    void _setIntegerForKey(int value, const std::string& key);
    void _setStringForKey(const std::string& value, const std::string& key);
    void _setBoolForKey(bool value, const std::string& key);
    int _getIntegerForKey(const std::string& key, int defaultValue);
    std::string _getStringForKey(const std::string& key, const std::string& defaultValue);
    bool _getBoolForKey(const std::string& key, bool defaultValue);

    std::string getCredential(const std::string& key);
    bool setCredential(const std::string& key, const std::string& value);
    int getPositiveId(const std::string& key);
    std::tm getNightmodeTime(const std::string& keyPrefix, const std::tm& defaultTime);
    void setNightmodeTime(const std::string& keyPrefix, const std::tm& time);
    void setVolume(float volume, const std::string& key);
    float getVolume(const std::string& key);

    std::array<int, kSortTypeCount> sortOrders_;
    std::array<std::string, kVorlCount> vorlPhrases_;
    std::tm defaultNightmodeStart_;
    std::tm defaultNightmodeEnd_;
};

}  // namespace kiv
