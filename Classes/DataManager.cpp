/*
 * Takes server responses apart and spreads them over the player, the dungeon world, the team, the
 * chat and the caches, and answers questions about the resulting state. A user record passes
 * through updateUserInfoFromDictionary, which sets the plain values first and then the guerrilla
 * schedule, units, decks and presents. Marks for new units are stored by box position, so they are
 * moved whenever the unit list shrinks. A repeating timer works through the coming guerrilla
 * events and puts up a banner as each one starts.
 */
#include "Classes/DataManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Classes/ChatManager.h"
#include "Classes/Coupon.h"
#include "Classes/DungeonWorld.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivUtils.h"
#include "Classes/NotificationLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "Classes/UnitMenu/MonsterSelectorCellCache.h"
#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"

namespace {

DataManager* instance = nullptr;

constexpr const char* kRegistryName = "DataManager";
constexpr const char* kGuerrillaMessage = "ゲリラステージ出現中！\n1時間だけ！冒険へダッシュ！";
// The position in this array is the deck index, so "deck" is deck 0 and "deck6" is deck 5. If
// kDeckCount grew without a matching key here, the extra entries would be null pointers.
constexpr const char* kDeckKeys[Player::kDeckCount] = {"deck", "deck2", "deck3", "deck4", "deck5", "deck6"};
constexpr int kTutorialStageId = 1;
constexpr int kSecondsPerDay = 86400;
constexpr float kGuerrillaCheckInterval = 1.0f;

// Narrowed to int so that it compares directly with the int times read from the server's
// dictionaries.
int now() { return static_cast<int>(engine::clock::nowUnixSeconds()); }

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

void logEmpty(const char* function, int line, const char* what) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s is empty", function, line, what);
}

// Builds the presents from the last element to the first, as the present box lists them.
std::vector<Coupon*> couponsFromArray(const engine::Array* presents) {
    std::vector<Coupon*> coupons;
    // The index is unsigned and could never drop below 0, so the loop runs from count down to 1
    // and reads index - 1. Three presents are read as 2, 1, 0. Records that cannot be turned into
    // a present are skipped. The array must not be null.
    for (std::size_t index = presents->count(); index > 0; --index) {
        if (Coupon* coupon = Coupon::couponFromDictionary(presents->getDictionary(index - 1))) {
            coupons.push_back(coupon);
        }
    }
    return coupons;
}

// Compares units by their values, since each update builds new objects and pointers from the old
// list never match. Two units with equal values cannot be told apart here.
bool isSameKiv(const kiv::Kiv* left, const kiv::Kiv* right) {
    return left->getId() == right->getId() && left->getSkillLv() == right->getSkillLv() &&
           left->natureId == right->natureId && left->exp == right->exp;
}

}  // namespace

DataManager* DataManager::getInstance() {
    if (instance == nullptr) {
        instance = new DataManager();
        engine::SingletonRegistry::add(kRegistryName, &DataManager::destroyInstance);
    }
    return instance;
}

void DataManager::destroyInstance() {
    if (instance == nullptr) {
        return;
    }
    DataManager* dying = instance;
    // The pointer is cleared before the release, so a nested call to this function during
    // destruction returns at once instead of releasing twice.
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    dying->release();
}

DataManager::DataManager() : newKivIndexes(engine::Dictionary::create()), player(new Player()) {
    // The dictionary from create() needs a retain to outlive this call, while the player made with
    // new already carries its first reference. The destructor releases each of them once.
    newKivIndexes->retain();
}

DataManager::~DataManager() {
    // The timer's callback captures this object, so it has to be removed before the object goes.
    // Asking for the director only if it exists avoids creating one during shutdown.
    if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
        director->getScheduler()->unschedule(kGuerrillaTimerKey, this);
    }
    newKivIndexes->release();
    player->release();
}

// The result says only that a dictionary was given. A response without "user" is logged and the
// player stays unchanged; one without "dungeon" is passed over silently.
bool DataManager::updateData(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) {
        return false;
    }
    if (const engine::Dictionary* user = dictionary->getDictionary("user")) {
        updateUserInfoFromDictionary(user);
    } else {
        logEmpty(__PRETTY_FUNCTION__, __LINE__, "user");
    }
    if (const engine::Dictionary* dungeon = dictionary->getDictionary("dungeon")) {
        Dungeon::World::update(dungeon);
    }
    return true;
}

bool DataManager::updateUserInfoFromDictionary(const engine::Dictionary* dictionary) {
    player->setName(dictionary->stringValue("name"));
    player->setCoin(dictionary->intValue("coin"));
    player->setVirtualCurrency(dictionary->intValue("vc"));
    player->setLv(dictionary->intValue("lv"));
    player->setXp(static_cast<double>(dictionary->intValue("xp")));
    player->setFriendPoint(dictionary->intValue("friend_point"));
    player->setMaterial(dictionary->intValue("material"));
    player->setComment(dictionary->stringValue("comment"));
    player->setStaminaMax(dictionary->intValue("stamina_max"));
    player->setStaminaLastUpdatedValue(dictionary->intValue("last_stamina"));
    player->setStaminaLastUpdatedAt(dictionary->intValue("stamina_last_updated_at"));
    player->setBoxSize(dictionary->intValue("box_capacity"));
    player->setDeckCapacity(dictionary->intValue("deck_capacity"));
    // The server counts decks from 1 and the player from 0, so 3 becomes index 2 below. A missing
    // value reads as 1, the first deck; zero or less leaves the current choice alone.
    const int currentDeck = dictionary->intValue("current_deck", 1);

    const engine::Array* coupons = dictionary->getArray("coupons");
    if (coupons == nullptr) {
        logEmpty(__PRETTY_FUNCTION__, __LINE__, "couponArray");
    }
    if (const engine::Array* cleared = dictionary->getArray("cleared_stage_ids")) {
        player->clearedStageIds = kiv::intVectorFromCCArray(cleared, 0);
    }
    setGuerrillaNotification(dictionary);
    updateDecksFromUserInfo(dictionary);
    if (currentDeck > 0) {
        player->setCurrentDeckIndex(currentDeck - 1);
    }
    // A missing array leaves the presents as they are, whereas an empty one replaces them with an
    // empty list.
    if (coupons != nullptr) {
        updateUnreceivedCouponsWithArray(coupons);
    }
    return true;
}

// The unit list and the decks change together or not at all: deck positions only make sense
// against the list they were written for.
void DataManager::updateDecksFromUserInfo(const engine::Dictionary* dictionary) {
    const engine::Array* units = dictionary->getArray("kivs");
    if (units == nullptr || dictionary->getArray("deck") == nullptr) {
        return;
    }
    updateKivsWithArray(units);
    // Only "deck" was required above, so the result, which tells whether all six decks came, is
    // not needed here.
    updateDeckWithDictionary(dictionary);
}

bool DataManager::updateKivsWithArray(const engine::Array* units) {
    std::vector<kiv::Kiv*> newKivs;
    for (std::size_t index = 0; units != nullptr && index < units->count(); ++index) {
        // A record short of a number reads it as 0, so that the box positions after it stay put.
        const engine::Dictionary* entry = units->getDictionary(index);
        const auto number = [entry](const char* key) { return entry != nullptr ? entry->intValue(key) : 0; };
        kiv::Kiv* unit = kiv::Kiv::createWithExp(number("id"), number("xp"), number("skill_lv"), number("action_xp"),
                                                 number("character_id"));
        if (unit != nullptr) {
            // The vector holds plain pointers, so each unit is given a reference on the list's
            // behalf.
            unit->retain();
            newKivs.push_back(unit);
        }
    }
    // This must come before setKivs, because it compares the new list with the one the player
    // still holds.
    updateNewKivIndex(newKivs);
    MonsterSelectorCellCache::getInstance()->refreshCache(newKivs);
    player->setKivs(newKivs);
    return true;
}

// Carries the marks for new units over to a shorter list. If the list kept its size or grew, the
// marks stay at their positions.
void DataManager::updateNewKivIndex(const std::vector<kiv::Kiv*>& newKivs) {
    const std::vector<kiv::Kiv*> oldKivs = player->getKivs();
    // With no marks there is nothing to move, and the comparison is skipped.
    if (newKivs.size() >= oldKivs.size() || newKivIndexes->count() == 0) {
        return;
    }
    // The marked units are collected with their old positions first, because clearing the
    // dictionary would lose them.
    std::vector<std::pair<int, const kiv::Kiv*>> marked;
    for (int position = 0; position < static_cast<int>(oldKivs.size()); ++position) {
        if (isNewKivIndex(position)) {
            marked.emplace_back(position, oldKivs[position]);
        }
    }
    newKivIndexes->clear();
    const int newSize = static_cast<int>(newKivs.size());
    for (const auto& [oldPosition, unit] : marked) {
        // Removing other units can only move a unit towards the front, so the search starts at its
        // old position, or at the last new one if that is lower, and goes down. With 5 units cut
        // to 4, a mark at 4 is looked for at 3, 2, 1, 0. A position already marked is passed over,
        // so two equal units get two marks. A unit that is gone loses its mark, and an empty list
        // starts at -1 and ends at once.
        for (int position = std::min(oldPosition, newSize - 1); position >= 0; --position) {
            if (isSameKiv(newKivs[position], unit) && !isNewKivIndex(position)) {
                setNewKivIndex(position, true);
                break;
            }
        }
    }
}

// Positions are stored as decimal text, so box position 12 has the key "12".
bool DataManager::isNewKivIndex(int position) const { return newKivIndexes->has(std::to_string(position)); }

void DataManager::setNewKivIndex(int position, bool isNew) {
    newKivIndexes->set(engine::Bool::create(isNew), std::to_string(position));
}

void DataManager::clearNewKivIndexes() { newKivIndexes->clear(); }

bool DataManager::updateDeckWithArrayAtIndex(const engine::Array* positions, int deck) {
    return player->updateDeckWithArrayAtIndex(positions, deck);
}

// Decks whose key is missing keep their positions. The result is true only if all of the deck keys
// held an array.
bool DataManager::updateDeckWithDictionary(const engine::Dictionary* dictionary) {
    bool allPresent = true;
    for (int deck = 0; deck < Player::kDeckCount; ++deck) {
        if (const engine::Array* positions = dictionary->getArray(kDeckKeys[deck])) {
            updateDeckWithArrayAtIndex(positions, deck);
        } else {
            allPresent = false;
        }
    }
    return allPresent;
}

bool DataManager::updateUnreceivedCouponsWithArray(const engine::Array* presents) {
    // List 0 holds the unreceived presents and list 1 the received ones. Only an update of the
    // unreceived list records the time.
    player->setCoupons(couponsFromArray(presents), 0);
    player->setCouponLastUpdate(now());
    return true;
}

bool DataManager::updateReceivedCouponsWithArray(const engine::Array* presents) {
    player->setCoupons(couponsFromArray(presents), 1);
    return true;
}

bool DataManager::updateMissions(const engine::Dictionary* missions) {
    if (missions == nullptr) {
        return false;
    }
    player->updateMissions(missions);
    return true;
}

bool DataManager::updateAvailableWorld(const engine::Dictionary* worlds) {
    if (worlds == nullptr) {
        return false;
    }
    for (const auto& [key, value] : *worlds) {
        if (const engine::Dictionary* world = worlds->getDictionary(key)) {
            // The worlds are keyed by their number as text, so "3" becomes world 3. Entries that
            // are not dictionaries are skipped.
            const int worldId = static_cast<int>(std::strtol(key.c_str(), nullptr, 10));
            player->setAvailableWorld(worldId, world->boolValue("normal"), world->boolValue("hard"));
        }
    }
    return true;
}

bool DataManager::updateTeamData(const engine::Dictionary* team) {
    if (team == nullptr) {
        return false;
    }
    const int teamId = team->intValue("team_id");
    // A team id of 0 or a missing one leaves the saved id and the team untouched. The result is
    // still true, as it reports only that a dictionary was given.
    if (teamId > 0) {
        engine::UserDefault::getInstance()->setIntegerForKey("team_id", teamId);
        player->team->updateData(team);
    }
    return true;
}

bool DataManager::updateTeamDataWithTransfer(const engine::Dictionary* team) {
    if (team == nullptr) return false;
    const bool updated = updateTeamData(team);
    // The team is updated before the chat is cleared and reconnected, so whatever the chat reads
    // from it by then is the new team's. The join message comes last, after the reconnect has been
    // asked for.
    ChatManager* chat = ChatManager::getInstance();
    chat->clear();
    chat->reconnect();
    chat->postJoinTeamActivity();
    return updated;
}

void DataManager::setExistNewEventStage(const engine::Dictionary* dictionary) {
    // The flag changes only if the response carries the key, so responses without it keep the last
    // known answer.
    if (const engine::Bool* exists = dictionary->getBool("new_event_stage_exist")) {
        existNewEventStageFlag = exists->getValue();
    }
}

// Until stage 1 is cleared the player is still being guided to the first battle, and new event
// stages are not announced.
bool DataManager::existNewEventStage() const { return !needTutorialGuideToBattle() && existNewEventStageFlag; }

bool DataManager::needTutorialGuideToBattle() const {
    const std::vector<int>& cleared = player->clearedStageIds;
    return std::find(cleared.begin(), cleared.end(), kTutorialStageId) == cleared.end();
}

void DataManager::setShowTutorialGuideToBattle(bool show) { showTutorialGuideToBattle = show; }

void DataManager::setLastUpdateMailsTime() { lastUpdateMailsTime = now(); }

void DataManager::setLastUpdateMyTeamTime() { lastUpdateMyTeamTime = now(); }

bool DataManager::isMyTeam(int teamId) const { return teamId == player->team->getTeamId(); }

// Negative while there is room: 48 units in a box of 50 give -2. The size is cast to int before
// the subtraction, as an unsigned result would wrap round to a huge number. At exactly 0 the box
// counts as full but not as over its size.
int DataManager::getKivCountOverBoxSize() const {
    return static_cast<int>(player->getKivs().size()) - player->getBoxSize();
}

bool DataManager::isKivBoxOverSize() const { return getKivCountOverBoxSize() > 0; }

bool DataManager::isKivBoxFull() const { return getKivCountOverBoxSize() >= 0; }

void DataManager::markAllOwnKivIsKnown() {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (const kiv::Kiv* unit : player->getKivs()) {
        settings->setKnownKivId(unit->getId(), true);
    }
}

void DataManager::setGuerrillaNotification(const engine::Dictionary* dictionary) {
    const engine::Array* schedule = dictionary->getArray("guerrilla_schedule");
    // Without a schedule in the response, the waiting events and the running timer carry on.
    if (schedule == nullptr) {
        return;
    }
    stopGuerrillaTimer();
    localPushNotificationEvents.clear();
    const int current = now();
    for (std::size_t index = 0; index < schedule->count(); ++index) {
        const engine::Dictionary* entry = schedule->getDictionary(index);
        // An event without both ends of its window cannot be placed; it is left out.
        if (entry == nullptr || entry->getNumber("start_at") == nullptr || entry->getNumber("end_at") == nullptr) {
            continue;
        }
        LocalPushNotificationEvent event{entry->intValue("start_at"), kGuerrillaMessage, entry->intValue("end_at")};
        // Events still to come wait in the list, one that is running now becomes the current event
        // without a banner, and finished ones are dropped. If several are running, the last in the
        // schedule is kept.
        if (current < event.startTime) {
            localPushNotificationEvents.push_back(std::move(event));
        } else if (current < event.endTime) {
            currentGuerrillaEvent = std::move(event);
        }
    }
    // The timer looks only at the front of the list, so the earliest start has to be there.
    std::stable_sort(localPushNotificationEvents.begin(), localPushNotificationEvents.end(),
                     [](const auto& left, const auto& right) { return left.startTime < right.startTime; });
    startGuerrillaTimer();
}

// A start time of 0 means that there is no current event. The end is exclusive: a window from 1000
// to 4600 is open at 1000 and closed at 4600.
bool DataManager::isGuerrilaStageOpen() const {
    const int current = now();
    return currentGuerrillaEvent.startTime > 0 && currentGuerrillaEvent.startTime <= current &&
           current < currentGuerrillaEvent.endTime;
}

void DataManager::checkGuerrillaNotification(float /*elapsed*/) {
    // The timer stops itself on the first check that finds nothing left to wait for.
    if (localPushNotificationEvents.empty()) {
        stopGuerrillaTimer();
        return;
    }
    const int current = now();
    const LocalPushNotificationEvent& first = localPushNotificationEvents.front();
    if (current < first.startTime) {
        return;
    }
    // An event whose whole window passed between two checks is removed without a banner. For a
    // window from 1000 to 4600, a check at 1000 shows the banner, while a first check at 5000 only
    // drops the event.
    if (current < first.endTime) {
        NotificationLayer::getInstance()->queueNotification(NotificationBanner::Guerrilla, first.message, 0);
        currentGuerrillaEvent = first;
    }
    // The reference to the first event ends here, so its message and times have to be used or
    // copied before this line. At most one event is handled per check; the next follows a second
    // later.
    localPushNotificationEvents.erase(localPushNotificationEvents.begin());
}

void DataManager::startGuerrillaTimer() {
    // The key and this object together name the timer, and stopGuerrillaTimer must use the same
    // pair to find it.
    scheduler()->schedule([this](float elapsed) { checkGuerrillaNotification(elapsed); }, this,
                          kGuerrillaCheckInterval, false, kGuerrillaTimerKey);
}

void DataManager::stopGuerrillaTimer() { scheduler()->unschedule(kGuerrillaTimerKey, this); }

// Gives the time for the stamina notification, or -1 when none should be sent: notifications are
// off, the player reports no recovery time, or the time falls within night mode.
long DataManager::getStaminaRecoveredNotificationTime() const {
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    if (!settings->isSystemNotifEnabled()) {
        return -1;
    }
    const long full = player->getStaminaRecoveredFutureTime();
    if (full < 0) {
        return -1;
    }
    if (!settings->isNightmodeEnabled()) {
        return full;
    }
    long start = static_cast<long>(engine::clock::fromLocalTime(settings->getNightmodeStartTime()));
    long end = static_cast<long>(engine::clock::fromLocalTime(settings->getNightmodeEndTime()));
    // An end before the start means that the night runs past midnight, so one edge moves by a day
    // to make a window around the recovery time. Counted in hours, a night from 22 to 7 with
    // recovery at 23 moves the end to 31, and recovery at 3 moves the start to -2; both fall
    // inside. Recovery at 12 gives 22 to 31 and stays outside.
    if (end < start) {
        if (full > end) {
            end += kSecondsPerDay;
        } else {
            start -= kSecondsPerDay;
        }
    }
    // The start belongs to the night and the end does not, so a recovery at the very end is still
    // announced. A notification that falls in the night is dropped, not put off until morning.
    if (start <= full && full < end) {
        QVLogger::log(QVLogger::Debug, "%s:%d notification will be skipped because night mode is on.",
                      __PRETTY_FUNCTION__, __LINE__);
        return -1;
    }
    return full;
}
