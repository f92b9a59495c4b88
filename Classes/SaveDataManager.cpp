/*
 * Maps typed getters and setters onto named keys of two engine stores: UserDefault for plain
 * settings, SecureStore for the three credentials. Public methods pick a key, or build one from a
 * format and a number or version text, and hand it to the _get and _set primitives or to
 * getCredential and setCredential. A read can also write: a credential read moves an old plain
 * copy over, and a volume read first converts the old sound switch. The sort orders and the
 * phrases sit in caches whose "not read yet" marks are ordinary values, -1 and the empty string.
 */
#include "Classes/SaveDataManager.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Classes/NGWordValidator.h"
#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SecureStore.h"
#include "engine/platform/UserDefault.h"

namespace kiv {
namespace {

// Null until the first getInstance, and again after destroyInstance.
SaveDataManager* instance = nullptr;

// Has to be the same text for add and remove, or the registry would keep an entry for a deleted
// object.
constexpr const char* kRegistryName = "kiv::SaveDataManager";

// These strings are the storage format on the device: renaming one makes the value kept under the
// old name read as unset.
constexpr const char* kUserIdKey = "__user_id__";
constexpr const char* kAccountIdKey = "__account_id__";
constexpr const char* kSessionIdKey = "session_id";
constexpr const char* kTransferTokenKey = "transfer_token";
constexpr const char* kNeedsLoginKey = "needs_login";
constexpr const char* kGameServicesKey = "logged_into_game_services";
constexpr const char* kSlenderLayoutKey = "is_slender_layout";
constexpr const char* kChatMemberFilterKey = "ChatGuildMemberListFilter";
constexpr const char* kChatStatusKey = "ChatConnectionStatus";
constexpr const char* kApplyUserCountKey = "apply_user_count";
constexpr const char* kSelectedWorldKey = "selected_world_id";
constexpr const char* kLatestWorldKey = "latest_world_id";
// The formats ending in %d go through keyWithNumber, giving one key per number: world 3 keeps its
// area under "latest_area_of_world_3".
constexpr const char* kLatestAreaKeyFormat = "latest_area_of_world_%d";
constexpr const char* kHardModeKeyFormat = "hard_mode_world_%d";
// Holds the switch behind isSystemNotifEnabled and setSystemNotifEnabled, although the key names
// only the stamina notice.
constexpr const char* kStaminaNotificationKey = "notification_stamina_recovered";
constexpr const char* kNightmodeKey = "nightmode";
// The two timestamp keys are only prefixes: the hour goes under the prefix plus "_h" and the
// minute under the prefix plus "_m".
constexpr const char* kNightmodeStartKey = "nightmode_start_timestamp";
constexpr const char* kNightmodeEndKey = "nightmode_end_timestamp";
constexpr const char* kBGMVolumeKey = "sound_bgm_volume";
constexpr const char* kSEVolumeKey = "sound_se_volume";
// Written here only as false, once checkSoundCompatible has carried the switch over to the
// volumes.
constexpr const char* kSoundDisabledKey = "sound_disabled";
constexpr const char* kReviewStageKey = "review_condition_stage_id";
constexpr const char* kRegisteredAtKey = "registered_at";
constexpr const char* kFirstInstallVersionKey = "first_install_version";
constexpr const char* kDeviceTokenKey = "registered_device_token";
// The formats ending in %s take a version text of any length, so they go through keyWithText
// rather than the fixed buffer.
constexpr const char* kInstallDateKeyFormat = "install_date_%s";
constexpr const char* kNoMoreReviewKeyFormat = "no_more_review_%s";
constexpr const char* kSortOrderKeyFormat = "monster_sort_%d";
constexpr const char* kKnownKivKeyPrefix = "known_kiv_";
constexpr const char* kMyVorlKeyFormat = "my_custom_vorl_%d";

// A world id that stands for no world in the hard mode methods, so that no "hard_mode_world_-1"
// key is made.
constexpr int kNoHardModeWorld = -1;
// Marks a cache slot not filled yet. A stored order of -1 would look the same and be read from the
// store on each call.
constexpr int kUnreadSortOrder = -1;
constexpr int kFullVolumePercent = 100;

// Indexed by the phrase slot. The list must have as many entries as kVorlCount: a missing one
// would be a null pointer, which getMyVorl turns into a std::string.
constexpr const char* kBuiltInVorls[SaveDataManager::kVorlCount] = {
    "連携イケー(・∀・)", "やってやんよヽ(`Д´)ノ", "やばい！", "まだいける！", "どんまい", "只今、参上！",
};

// The format must hold exactly one %d. The longest one used, 21 characters before the number,
// needs at most 32 with an 11-character int, well inside the 64 bytes; a longer format would be
// cut and different numbers could then share a key.
std::string keyWithNumber(const char* format, int number) {
    char key[64];
    std::snprintf(key, sizeof key, format, number);
    return key;
}

// Measures first and prints second, so the key is never cut. The format must hold exactly one %s.
std::string keyWithText(const char* format, const std::string& text) {
    // With a null buffer and size 0, snprintf writes nothing and returns the length without the
    // terminator: "install_date_%s" with "2.1" gives 16.
    const int length = std::snprintf(nullptr, 0, format, text.c_str());
    std::string key(static_cast<std::size_t>(length), '\0');
    // The size passed is one more than the text because snprintf also writes a terminator, which
    // lands on the string's own. With the plain size the last character would be lost.
    std::snprintf(key.data(), key.size() + 1, format, text.c_str());
    return key;
}

// Only the hour and minute of this record mean anything: with the day of the month at 0 it names
// no calendar date.
std::tm noonRecord() {
    std::tm record{};
    record.tm_hour = 12;
    return record;
}

// Guards the indexing of both kBuiltInVorls and vorlPhrases_, so it must be asked before either is
// touched.
bool isVorlSlot(int n) { return n >= 0 && n < SaveDataManager::kVorlCount; }

// Whole percent of a 0..1 volume, truncated toward zero, at most 100. Out-of-range floats are
// kept inside int, as the store itself converts them.
constexpr double kFloatHair = 1e-4;

// Gives the int that setVolume stores. Values above 1 are capped, but negative ones pass through
// as negative percents.
int volumePercent(float volume) {
    // A float volume of a whole percent (a slider's 70 / 100) lies a hair off it, toward zero as
    // often as not: the hair is forgiven before the truncation.
    const double exact = static_cast<double>(volume) * kFullVolumePercent;
    // The hair is added away from zero, by the sign of the value. 0.29f is slightly less than 0.29
    // and gives 28.9999992, which would truncate to 28; with the hair it is 29.0000992 and gives
    // 29. A true fraction such as 70.5 still becomes 70.
    const double percent = std::trunc(exact + std::copysign(kFloatHair, exact));
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(percent)) return 0;
    if (percent >= kFullVolumePercent) return kFullVolumePercent;
    // Casting a double outside the range of int is undefined, so very low values, minus infinity
    // included, stop here; the check above has already dealt with the high ones.
    if (percent <= INT_MIN) return INT_MIN;
    return static_cast<int>(percent);
}

}  // namespace

// Creates the object on first use and registers its destroy function under the fixed name at that
// moment, so each object is registered once.
SaveDataManager* SaveDataManager::getInstance() {
    if (instance == nullptr) {
        instance = new SaveDataManager();
        engine::SingletonRegistry::add(kRegistryName, &SaveDataManager::destroyInstance);
    }
    return instance;
}

// Drops the caches but no stored value. The pointer is reset so that the next getInstance builds
// and registers a new object; calling this with no object is harmless to the delete, which accepts
// null.
void SaveDataManager::destroyInstance() {
    delete instance;
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
}

SaveDataManager::SaveDataManager() : defaultNightmodeStart_(noonRecord()), defaultNightmodeEnd_(noonRecord()) {
    // A std::array of int starts with indeterminate values, so each slot needs the mark before
    // getSortOrder tests it. The phrase cache needs no such step, as its strings start empty.
    sortOrders_.fill(kUnreadSortOrder);
}

// ---- store primitives

void SaveDataManager::_setIntegerForKey(int value, const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(key, value);
    // The flush commits the value at once. Setters that store two values, such as
    // setNightmodeTime, therefore commit twice.
    store->flush();
}

void SaveDataManager::_setStringForKey(const std::string& value, const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(key, value);
    store->flush();
}

void SaveDataManager::_setBoolForKey(bool value, const std::string& key) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(key, value);
    store->flush();
}

// The default is only what the caller gets for a key with no value; nothing is written back by a
// read.
int SaveDataManager::_getIntegerForKey(const std::string& key, int defaultValue) {
    return engine::UserDefault::getInstance()->getIntegerForKey(key, defaultValue);
}

std::string SaveDataManager::_getStringForKey(const std::string& key, const std::string& defaultValue) {
    return engine::UserDefault::getInstance()->getStringForKey(key, defaultValue);
}

bool SaveDataManager::_getBoolForKey(const std::string& key, bool defaultValue) {
    return engine::UserDefault::getInstance()->getBoolForKey(key, defaultValue);
}

// ---- credentials

std::string SaveDataManager::getCredential(const std::string& key) {
    // The protected store is asked first and its answer is final, even an empty text; the plain
    // store counts only when the key is absent there.
    engine::SecureStore* secure = engine::SecureStore::getInstance();
    if (std::optional<std::string> value = secure->get(key)) return *value;

    // An earlier install kept it in the plain store: move it over. The plain copy goes only once
    // the protected one is written, so a failed move loses nothing.
    const std::string plain = _getStringForKey(key, "");
    // An empty plain value means there is nothing to move. If the protected store refuses the
    // write, the plain copy stays and the next read tries the move again.
    if (!plain.empty() && secure->set(key, plain)) {
        engine::UserDefault::getInstance()->deleteValueForKey(key);
    }
    // The caller gets the value whether or not the move worked, or the empty text when neither
    // store has one.
    return plain;
}

// Writes the protected store first and touches the plain one only after success.
bool SaveDataManager::setCredential(const std::string& key, const std::string& value) {
    if (!engine::SecureStore::getInstance()->set(key, value)) {
        // Names the key only: the value is a credential and must stay out of the log.
        QVLogger::log(QVLogger::Debug, "%s:%d the credential store refused %s", __PRETTY_FUNCTION__, __LINE__,
                      key.c_str());
        return false;
    }
    // No copy of an earlier install may stay readable in the plain store.
    engine::UserDefault::getInstance()->deleteValueForKey(key);
    return true;
}

// The account id is looked up only when a user id is stored, and that lookup may itself move an
// old plain copy into the protected store.
int SaveDataManager::getUserId() {
    const int userId = _getIntegerForKey(kUserIdKey, 0);
    return userId != 0 && !getAccountId().empty() ? userId : 0;
}
// Not enough by itself to register a player: getUserId keeps returning 0 until setAccountId has
// stored a non-empty account id too.
void SaveDataManager::setUserId(int userId) { _setIntegerForKey(userId, kUserIdKey); }
std::string SaveDataManager::getAccountId() { return getCredential(kAccountIdKey); }
bool SaveDataManager::setAccountId(const std::string& accountId) { return setCredential(kAccountIdKey, accountId); }
std::string SaveDataManager::getSessionId() { return getCredential(kSessionIdKey); }
bool SaveDataManager::setSessionId(const std::string& sessionId) { return setCredential(kSessionIdKey, sessionId); }
std::string SaveDataManager::getTransferToken() { return getCredential(kTransferTokenKey); }
bool SaveDataManager::setTransferToken(const std::string& token) { return setCredential(kTransferTokenKey, token); }

// ---- login state, layout and chat

bool SaveDataManager::isNeedsLogin() { return _getBoolForKey(kNeedsLoginKey, false); }
// Unset reads as false, as do the other switches of this group.
void SaveDataManager::setNeedsLogin(bool needsLogin) { _setBoolForKey(needsLogin, kNeedsLoginKey); }
bool SaveDataManager::isLoggedIntoGameServices() { return _getBoolForKey(kGameServicesKey, false); }
void SaveDataManager::setLoggedIntoGameServices(bool loggedIn) { _setBoolForKey(loggedIn, kGameServicesKey); }
bool SaveDataManager::getIsSlenderLayout() { return _getBoolForKey(kSlenderLayoutKey, false); }
void SaveDataManager::setIsSlenderLayout(bool slender) { _setBoolForKey(slender, kSlenderLayoutKey); }

int SaveDataManager::getChatGuildMemberListFilter() { return _getIntegerForKey(kChatMemberFilterKey, 0); }
void SaveDataManager::setChatGuildMemberListFilter(int filter) { _setIntegerForKey(filter, kChatMemberFilterKey); }
int SaveDataManager::getChatConnectionStatus() { return _getIntegerForKey(kChatStatusKey, 0); }
void SaveDataManager::setChatConnectionStatus(int status) { _setIntegerForKey(status, kChatStatusKey); }
int SaveDataManager::getApplyUserCount() { return _getIntegerForKey(kApplyUserCountKey, 0); }
void SaveDataManager::setApplyUserCount(int count) { _setIntegerForKey(count, kApplyUserCountKey); }

// ---- adventure map

int SaveDataManager::getPositiveId(const std::string& key) {
    const int id = _getIntegerForKey(key, 1);
    return id < 1 ? 1 : id;
}

int SaveDataManager::getSelectedWorldId() { return getPositiveId(kSelectedWorldKey); }
void SaveDataManager::setSelectedWorldId(int worldId) { _setIntegerForKey(worldId, kSelectedWorldKey); }
int SaveDataManager::getLatestWorldId() { return getPositiveId(kLatestWorldKey); }
void SaveDataManager::setLatestWorldId(int worldId) { _setIntegerForKey(worldId, kLatestWorldKey); }

// Each world keeps its own latest area, so a world with nothing stored yet starts at area 1
// whatever the others hold.
int SaveDataManager::getLatestAreaId(int worldId) {
    return getPositiveId(keyWithNumber(kLatestAreaKeyFormat, worldId));
}

// Takes the area first and the world second; both are ints, so swapped arguments would compile and
// write another world's key.
void SaveDataManager::setLatestAreaId(int areaId, int worldId) {
    _setIntegerForKey(areaId, keyWithNumber(kLatestAreaKeyFormat, worldId));
}

// The id -1 is answered without a store read; any other world with nothing stored is not hard.
bool SaveDataManager::isWorldHardMode(int worldId) {
    if (worldId == kNoHardModeWorld) return false;
    return _getBoolForKey(keyWithNumber(kHardModeKeyFormat, worldId), false);
}

void SaveDataManager::setWorldHardMode(bool hardMode, int worldId) {
    if (worldId == kNoHardModeWorld) return;
    _setBoolForKey(hardMode, keyWithNumber(kHardModeKeyFormat, worldId));
}

// ---- notifications and night mode

bool SaveDataManager::isSystemNotifEnabled() { return _getBoolForKey(kStaminaNotificationKey, false); }

void SaveDataManager::setSystemNotifEnabled(bool enabled) {
    QVLogger::log(QVLogger::Debug, "%s:%d enabled : %d", __PRETTY_FUNCTION__, __LINE__, enabled);
    _setBoolForKey(enabled, kStaminaNotificationKey);
}

bool SaveDataManager::isNightmodeEnabled() { return _getBoolForKey(kNightmodeKey, false); }

void SaveDataManager::setNightmodeEnabled(bool enabled) {
    QVLogger::log(QVLogger::Debug, "%s:%d enabled : %d", __PRETTY_FUNCTION__, __LINE__, enabled);
    _setBoolForKey(enabled, kNightmodeKey);
}

// The default of -1 makes an unset half read as negative, so one test covers both unset and bad
// values. A prefix with only "_h" stored still gives the default record.
std::tm SaveDataManager::getNightmodeTime(const std::string& keyPrefix, const std::tm& defaultTime) {
    const int hour = _getIntegerForKey(keyPrefix + "_h", -1);
    const int minute = _getIntegerForKey(keyPrefix + "_m", -1);
    if (hour < 0 || minute < 0) return defaultTime;
    // Starts from the current local time and replaces two fields: at 09:15:40 with 22 and 30
    // stored, the result is today at 22:30:40, since the seconds are not reset.
    std::tm now = engine::clock::localTime(engine::clock::nowUnixSeconds());
    now.tm_hour = hour;
    now.tm_min = minute;
    return now;
}

// Keeps only the hour and the minute; the date and the seconds of the record are ignored.
void SaveDataManager::setNightmodeTime(const std::string& keyPrefix, const std::tm& time) {
    _setIntegerForKey(time.tm_hour, keyPrefix + "_h");
    _setIntegerForKey(time.tm_min, keyPrefix + "_m");
}

// Passes the noon record built in the constructor as the fallback, so an unset start and an unset
// end are both 12:00.
std::tm SaveDataManager::getNightmodeStartTime() { return getNightmodeTime(kNightmodeStartKey, defaultNightmodeStart_); }
void SaveDataManager::setNightmodeStartTime(const std::tm& time) {
    QVLogger::log(QVLogger::Debug, "%s:%d h : %d, m : %d", __PRETTY_FUNCTION__, __LINE__, time.tm_hour, time.tm_min);
    setNightmodeTime(kNightmodeStartKey, time);
}

std::tm SaveDataManager::getNightmodeEndTime() { return getNightmodeTime(kNightmodeEndKey, defaultNightmodeEnd_); }
void SaveDataManager::setNightmodeEndTime(const std::tm& time) {
    QVLogger::log(QVLogger::Debug, "%s:%d h : %d, m : %d", __PRETTY_FUNCTION__, __LINE__, time.tm_hour, time.tm_min);
    setNightmodeTime(kNightmodeEndKey, time);
}

// ---- sound

void SaveDataManager::setVolume(float volume, const std::string& key) { _setIntegerForKey(volumePercent(volume), key); }

// Undoes setVolume: a stored 70 gives 0.7, and with nothing stored the volume is full, 1.0.
float SaveDataManager::getVolume(const std::string& key) {
    // Must come before the read, or a client whose old switch is off would get its former volume
    // once more, or full volume if none was stored.
    checkSoundCompatible();
    return static_cast<float>(_getIntegerForKey(key, kFullVolumePercent)) / kFullVolumePercent;
}

float SaveDataManager::getBGMVolume() { return getVolume(kBGMVolumeKey); }
void SaveDataManager::setBGMVolume(float volume) { setVolume(volume, kBGMVolumeKey); }
float SaveDataManager::getSEVolume() { return getVolume(kSEVolumeKey); }
void SaveDataManager::setSEVolume(float volume) { setVolume(volume, kSEVolumeKey); }

// Uses the volume setters only; a volume getter here would call back into this method and never
// end while the switch is still set.
void SaveDataManager::checkSoundCompatible() {
    if (!_getBoolForKey(kSoundDisabledKey, false)) return;
    setBGMVolume(0.0f);
    setSEVolume(0.0f);
    // Cleared last, so a stop halfway leaves the switch set and the conversion is simply repeated.
    // Without this line each volume read would set both volumes to 0 again.
    _setBoolForKey(false, kSoundDisabledKey);
}

// ---- install and review records

int SaveDataManager::getReviewConditionStageId() { return _getIntegerForKey(kReviewStageKey, 0); }
void SaveDataManager::setReviewConditionStageId(int stageId) { _setIntegerForKey(stageId, kReviewStageKey); }
int SaveDataManager::getRegisteredAt() { return _getIntegerForKey(kRegisteredAtKey, 0); }

// Stores the int as given; a reader cannot tell a stored 0 from no record, as both read as 0.
void SaveDataManager::setRegisteredAt(int registeredAt) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, registeredAt);
    _setIntegerForKey(registeredAt, kRegisteredAtKey);
}

std::string SaveDataManager::getFirstInstallVersion() { return _getStringForKey(kFirstInstallVersionKey, ""); }

void SaveDataManager::setFirstInstallVersion(const std::string& version) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, version.c_str());
    _setStringForKey(version, kFirstInstallVersionKey);
}

std::string SaveDataManager::getDeviceToken() { return _getStringForKey(kDeviceTokenKey, ""); }
void SaveDataManager::setDeviceToken(const std::string& token) { _setStringForKey(token, kDeviceTokenKey); }

// One record per version text, so "2.1" and "2.2" have separate dates; a version without a record
// gives 0.
int SaveDataManager::getInstallDate(const std::string& version) {
    return _getIntegerForKey(keyWithText(kInstallDateKeyFormat, version), 0);
}

void SaveDataManager::setInstallDate(const std::string& version, int date) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s %d", __PRETTY_FUNCTION__, __LINE__, version.c_str(), date);
    _setIntegerForKey(date, keyWithText(kInstallDateKeyFormat, version));
}

// The refusal is kept per version as well, so a new version text starts again at false.
bool SaveDataManager::getNoMoreReview(const std::string& version) {
    return _getBoolForKey(keyWithText(kNoMoreReviewKeyFormat, version), false);
}

void SaveDataManager::setNoMoreReview(const std::string& version, bool noMore) {
    _setBoolForKey(noMore, keyWithText(kNoMoreReviewKeyFormat, version));
}

// ---- sort orders, known units and vorl phrases

int SaveDataManager::getSortOrder(int type) {
    const std::string key = keyWithNumber(kSortOrderKeyFormat, type);
    if (type < 0 || type >= kSortTypeCount) return _getIntegerForKey(key, 0);
    // The store is read at most once per slot as long as the order found is not the unread mark.
    if (sortOrders_[type] == kUnreadSortOrder) sortOrders_[type] = _getIntegerForKey(key, 0);
    return sortOrders_[type];
}

void SaveDataManager::setSortOrder(int order, int type) {
    const std::string key = keyWithNumber(kSortOrderKeyFormat, type);
    if (type < 0 || type >= kSortTypeCount) {
        _setIntegerForKey(order, key);
        return;
    }
    // On a slot not read yet the cache holds -1, so a first order of 3 is written even if the
    // store already holds 3; the same call again then writes nothing.
    if (order == sortOrders_[type]) return;
    _setIntegerForKey(order, key);
    // The cache follows the store write, so that later reads see the new order without a store
    // access.
    sortOrders_[type] = order;
}

// One switch per unit id, such as "known_kiv_120"; an id never marked reads as false.
bool SaveDataManager::isKnownKivId(int kivId) {
    return _getBoolForKey(kKnownKivKeyPrefix + std::to_string(kivId), false);
}

void SaveDataManager::setKnownKivId(int kivId, bool known) {
    _setBoolForKey(known, kKnownKivKeyPrefix + std::to_string(kivId));
}

// Fills the cache slot on the first read and answers from it afterwards, so the word check runs
// once per slot rather than on each call.
std::string SaveDataManager::getMyVorl(int n) {
    if (!isVorlSlot(n)) return "";
    // A reference, so that the assignment below fills the member and not a copy.
    std::string& cached = vorlPhrases_[n];
    if (cached.empty()) {
        const std::string stored = _getStringForKey(keyWithNumber(kMyVorlKeyFormat, n), kBuiltInVorls[n]);
        // The fallback goes into the cache only: a rejected text stays in the store and is checked
        // again after the caches have been emptied.
        cached = stored.empty() || !NGWordValidator::isValidWord(stored) ? kBuiltInVorls[n] : stored;
    }
    return cached;
}

void SaveDataManager::setMyVorl(const std::string& text, int n) {
    if (!isVorlSlot(n)) return;
    _setStringForKey(text, keyWithNumber(kMyVorlKeyFormat, n));
    // Replaces the cached phrase as well, or getMyVorl would go on returning the old one. Setting
    // the empty text empties the slot, so the next read finds the empty stored text and gives the
    // built-in phrase.
    vorlPhrases_[n] = text;
}

}  // namespace kiv
