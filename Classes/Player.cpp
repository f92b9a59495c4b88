/*
 * Keeps the player's state in memory: profile values, stamina, units, decks, missions and open
 * worlds. updateData takes a whole dictionary, passes the values it finds to setters and hands
 * units and decks to their own update methods. Decks hold positions in kivs and not units, so
 * replacing kivs changes what the same deck yields. Units are reference counted and missions are
 * plain pointers, both released here, while coupons stay in CouponCollection. The current stamina
 * is not stored but worked out from the last known value and the clock at each call.
 */
#include "Classes/Player.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "Classes/CouponCollection.h"
#include "Classes/Guild/Team.h"
#include "Classes/Kiv.h"
#include "Classes/KivImages.h"
#include "Classes/MasterData.h"
#include "Classes/UserStatusMasterDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueCast.h"
#include "engine/platform/Clock.h"

namespace {

constexpr int kSecondsPerStaminaPoint = 180;
// A full moment this close is not worth a notification.
constexpr long kMinimumSecondsToFullStamina = 3;
constexpr int kUnreceivedCoupons = 0;
constexpr int kReceivedCoupons = 1;

Player::Deck defaultDeck() { return {0, 1, 2, 3, 4, 5}; }

bool isDeckIndex(int deck) { return deck >= 0 && deck < Player::kDeckCount; }

// Calls the setter with the key's integer only when the key holds a number.
template <class Setter>
void readNumber(const engine::Dictionary* dictionary, const char* key, Setter setter) {
    // A key that is absent or holds something else leaves the setter uncalled, so the old value
    // stays.
    if (const engine::Number* number = dictionary->getNumber(key)) {
        setter(number->intValue());
    }
}

template <class Setter>
void readText(const engine::Dictionary* dictionary, const char* key, Setter setter) {
    if (const engine::String* text = dictionary->getString(key)) {
        setter(text->getString());
    }
}

// The fields of one entry of a unit list; 0 for a field that is absent or not a number, as
// Dictionary::intValue reads them.
struct UnitEntry {
    int id = 0;
    int xp = 0;
    int skillLv = 0;
    int actionXp = 0;
    int characterId = 0;
};

// One pass over the entry's members (its keys are distinct) instead of a search per field; an
// entry that is not an object reads as an empty one.
UnitEntry readUnitEntry(const engine::Dictionary* entry) {
    UnitEntry fields;
    if (entry == nullptr) return fields;
    // Pairs each key with the member it fills; a new field needs a row here and a member in
    // UnitEntry.
    const std::pair<std::string_view, int UnitEntry::*> kFields[] = {
        {"id", &UnitEntry::id},
        {"xp", &UnitEntry::xp},
        {"skill_lv", &UnitEntry::skillLv},
        {"action_xp", &UnitEntry::actionXp},
        {"character_id", &UnitEntry::characterId},
    };
    for (const auto& [key, value] : *entry) {
        for (const auto& [name, field] : kFields) {
            if (key != name) continue;
            const engine::Number* number = engine::valueCast<engine::Number>(value);
            if (number != nullptr) fields.*field = number->intValue();
            break;
        }
    }
    return fields;
}

}  // namespace

Player* Player::create() { return engine::create<Player>(); }

// The decks start with positions 0 to 5 even while there are no units; getKivAtIndexFromDeck gives
// null for them until then.
Player::Player() : decks(kDeckCount, defaultDeck()), team(std::make_unique<Team>()) {}

Player::~Player() {
    for (kiv::Kiv* unit : kivs) {
        unit->release();
    }
    deleteMissions();
}

int Player::getSecondForRecoveringStaminaByOne() { return kSecondsPerStaminaPoint; }

int Player::getStamina() const {
    const std::int64_t elapsed = engine::clock::nowUnixSeconds() - staminaLastUpdatedAt;
    // Counts whole points only: 400 seconds after a value of 10 the result is 10 + 400 / 180 = 12.
    // The remainder is not lost, since the stored time does not move.
    std::int64_t stamina = staminaLastUpdatedValue + elapsed / kSecondsPerStaminaPoint;
    stamina = std::min<std::int64_t>(stamina, staminaMax);
    stamina = std::max<std::int64_t>(stamina, 0);
    return static_cast<int>(stamina);
}

long Player::getTimestampOfStaminaMax() const {
    // From 10 points to a maximum of 40 takes 30 * 180 = 5400 seconds from the last update. The
    // moment can lie in the past when the stamina is already full.
    return (static_cast<long>(staminaMax) - staminaLastUpdatedValue) * kSecondsPerStaminaPoint + staminaLastUpdatedAt;
}

long Player::getStaminaRecoveredFutureTime() const {
    const long full = getTimestampOfStaminaMax();
    // -1 means that the stamina is full already or will be within three seconds.
    return full - engine::clock::nowUnixSeconds() > kMinimumSecondsToFullStamina ? full : -1;
}

// Takes over one reference per unit and retains nothing itself. The caller must have retained each
// unit, even one already in the list, since the old references are released first.
void Player::setKivs(const std::vector<kiv::Kiv*>& units) {
    for (kiv::Kiv* unit : kivs) {
        unit->release();
    }
    kivs.clear();
    // Nulls are dropped and later units move up; deck positions count in the resulting list.
    std::copy_if(units.begin(), units.end(), std::back_inserter(kivs), [](const kiv::Kiv* unit) { return unit; });
    kivCount = static_cast<int>(kivs.size());
}

void Player::updateKivsWithArray(const engine::Array* units) {
    std::vector<kiv::Kiv*> box;
    // A null array counts as an empty one, so it clears the units.
    box.reserve(units != nullptr ? units->count() : 0);
    for (std::size_t index = 0; units != nullptr && index < units->count(); ++index) {
        const UnitEntry entry = readUnitEntry(units->getDictionary(index));
        kiv::Kiv* unit =
            kiv::Kiv::createWithExp(entry.id, entry.xp, entry.skillLv, entry.actionXp, entry.characterId);
        if (unit != nullptr) {
            // This is the reference that setKivs takes over.
            unit->retain();
            box.push_back(unit);
        }
    }
    setKivs(box);
}

Player::Deck Player::getDeckAtIndex(int deck) const { return isDeckIndex(deck) ? decks[deck] : Deck(); }

// A bad index or a deck of the wrong length is ignored, and the present deck stays.
void Player::setDeckAtIndex(const Deck& positions, int deck) {
    if (isDeckIndex(deck) && positions.size() == kDeckSlotCount) {
        decks[deck] = positions;
    }
}

Player::Deck Player::getDeckCacheAtIndex(int deck) const {
    return isDeckIndex(deck) && static_cast<std::size_t>(deck) < deckCache.size() ? deckCache[deck] : Deck();
}

void Player::setDeckCacheAtIndex(const Deck& positions, int deck) {
    if (!isDeckIndex(deck) || positions.size() != kDeckSlotCount) {
        return;
    }
    if (deckCache.size() < kDeckCount) {
        // The other decks of a fresh cache stay empty, so decksHasChanged reports a change until
        // they are filled too.
        deckCache.resize(kDeckCount);
    }
    deckCache[deck] = positions;
}

// Entries that are not numbers are left out, and if the rest is not a full deck, setDeckAtIndex
// ignores it. The result is true in that case too.
bool Player::updateDeckWithArrayAtIndex(const engine::Array* positions, int deck) {
    Deck numbers;
    for (std::size_t index = 0; positions != nullptr && index < positions->count(); ++index) {
        if (const engine::Number* number = positions->getNumber(index)) {
            numbers.push_back(number->intValue());
        }
    }
    setDeckAtIndex(numbers, deck);
    return true;
}

// Goes from slot to position to unit and gives null when a step falls outside its range, so a
// negative position works as an empty slot.
kiv::Kiv* Player::getKivAtIndexFromDeck(int slot, int deck) const {
    if (!isDeckIndex(deck) || slot < 0 || static_cast<std::size_t>(slot) >= decks[deck].size()) {
        return nullptr;
    }
    const int position = decks[deck][slot];
    if (position < 0 || static_cast<std::size_t>(position) >= kivs.size()) {
        return nullptr;
    }
    return kivs[position];
}

std::vector<kiv::Kiv*> Player::getDeckKivs(int deck) const {
    std::vector<kiv::Kiv*> units;
    for (int slot = 0; slot < kDeckSlotCount; ++slot) {
        // Nulls are kept, so that the index in the result is the slot.
        units.push_back(getKivAtIndexFromDeck(slot, deck));
    }
    return units;
}

std::vector<kiv::Kiv*> Player::getCurrentDeckKivs() const { return getDeckKivs(currentDeckIndex); }

// Takes a position in kivs, not a unit id.
bool Player::isInDeck(int position, int deck) const {
    if (!isDeckIndex(deck)) {
        return false;
    }
    const Deck& slots = decks[deck];
    return std::find(slots.begin(), slots.end(), position) != slots.end();
}

bool Player::isInDeck(int position) const {
    for (int deck = 0; deck < kDeckCount; ++deck) {
        if (isInDeck(position, deck)) {
            return true;
        }
    }
    return false;
}

// Takes the snapshot that decksHasChanged compares with; the choice of deck counts as well as the
// contents.
void Player::cacheDecks() {
    cachedCurrentDeckIndex = currentDeckIndex;
    deckCache = decks;
}

bool Player::decksHasChanged() const {
    if (cachedCurrentDeckIndex != currentDeckIndex || decks.size() != deckCache.size()) {
        return true;
    }
    for (std::size_t deck = 0; deck < decks.size(); ++deck) {
        // With equal lengths ensured here, the slot index below is valid in both decks.
        if (decks[deck].size() != deckCache[deck].size()) {
            return true;
        }
        for (std::size_t slot = 0; slot < decks[deck].size() && slot < kDeckSlotCount; ++slot) {
            if (decks[deck][slot] != deckCache[deck][slot]) {
                return true;
            }
        }
    }
    return false;
}

bool Player::isLevelMax() const { return getLv() == kiv::MasterData::getMaxPlayerLevel(); }

int Player::requiredExp(int level) { return kiv::UserStatusMasterDataManager::xpForLv(level); }

// Climbs from level 1 while the experience reaches the next level's total, up to the maximum
// level. If levels 2 and 3 needed 100 and 250, then 249 would give 2 and 250 would give 3.
int Player::lvFromExp(int experience) {
    const int maxLevel = kiv::MasterData::getMaxPlayerLevel();
    int level = 1;
    while (level < maxLevel && experience >= requiredExp(level + 1)) {
        ++level;
    }
    return level;
}

// Pointers handed out earlier by getMissions or getMissionsByType dangle after this.
void Player::deleteMissions() {
    if (missions == nullptr) {
        return;
    }
    for (Mission* mission : *missions) {
        delete mission;
    }
    delete missions;
    missions = nullptr;
}

void Player::setMissions(std::vector<Mission*>* list) {
    // Without this check, passing the list already held would free it and then keep it. Any other
    // list becomes the player's, so it and its missions must come from new.
    if (list == missions) {
        return;
    }
    deleteMissions();
    missions = list;
}

// Copies the vector but not the missions, which the player still owns.
std::vector<Mission*> Player::getMissions() const { return missions != nullptr ? *missions : std::vector<Mission*>(); }

int Player::getMissionCount() const { return missions != nullptr ? static_cast<int>(missions->size()) : 0; }

int Player::getAchievedMissionCount() const {
    if (missions == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(missions->begin(), missions->end(), [](const Mission* mission) {
        // Whatever has left the in-progress state counts, unreceived missions included.
        return mission->status != Mission::kMissionStatusInProgress;
    }));
}

std::vector<Mission*>* Player::updateMissions(const engine::Dictionary* missionList) {
    // The new list is built before setMissions frees the old one. The returned pointer is the
    // player's own list, so the caller must not delete it.
    auto* list = new std::vector<Mission*>(Mission::updateData(missionList));
    setMissions(list);
    return missions;
}

void Player::setReadToMissions(const std::vector<Mission*>& shown) {
    if (missions == nullptr) {
        return;
    }
    Mission::setReadTo(missions, shown);
}

// Asks Mission for the unread ids and does not look at this player's list.
int Player::getNewMissionNum() { return static_cast<int>(Mission::getUnreadIds().size()); }

int Player::getUnreceivedMissionNum() const { return static_cast<int>(Mission::getUnreceiveds(missions).size()); }

std::vector<Mission*> Player::getMissionsByType(Mission::kMissionType kind, bool sorted) const {
    std::vector<Mission*> found;
    if (missions == nullptr) {
        return found;
    }
    std::copy_if(missions->begin(), missions->end(), std::back_inserter(found), [kind](const Mission* mission) {
        return kind == Mission::kMissionTypeAll || mission->kind == kind;
    });
    if (sorted) {
        // Puts the highest id first.
        std::stable_sort(found.begin(), found.end(),
                         [](const Mission* left, const Mission* right) { return left->id > right->id; });
    }
    return found;
}

int Player::getUnreceivedMissionNumByType(Mission::kMissionType kind) const {
    if (missions == nullptr) {
        return 0;
    }
    return static_cast<int>(std::count_if(missions->begin(), missions->end(), [kind](const Mission* mission) {
        // The kind must match exactly; kMissionTypeAll is no wildcard here, as it is in
        // getMissionsByType.
        return mission->kind == kind && mission->status == Mission::kMissionStatusUnreceived;
    }));
}

// Status 0 selects the unreceived and 1 the received coupons; another value throws. The lists
// belong to a shared collection and not to this player object.
std::vector<Coupon*> Player::getCoupons(int status) const {
    const CouponCollection* collection = CouponCollection::getInstance();
    if (status == kUnreceivedCoupons) {
        return collection->getUnreceivedCoupons();
    }
    if (status == kReceivedCoupons) {
        return collection->getReceivedCoupons();
    }
    throw std::runtime_error("invalid coupon status");
}

void Player::setCoupons(const std::vector<Coupon*>& coupons, int status) {
    CouponCollection* collection = CouponCollection::getInstance();
    if (status == kUnreceivedCoupons) {
        collection->setUnreceivedCoupons(coupons);
    } else if (status == kReceivedCoupons) {
        collection->setReceivedCoupons(coupons);
    } else {
        throw std::runtime_error("invalid coupon status");
    }
}

void Player::setAvailableWorld(int worldId, bool normal, bool hard) { availableWorlds[worldId] = {normal, hard}; }

bool Player::isAvailableWorld(int worldId) const {
    const auto found = availableWorlds.find(worldId);
    return found != availableWorlds.end() && found->second.normal;
}

bool Player::isAvailableHardMode(int worldId) const {
    const auto found = availableWorlds.find(worldId);
    return found != availableWorlds.end() && found->second.hard;
}

int Player::getNextWorldId(int worldId) const {
    // upper_bound starts after worldId, which need not be in the map itself. With worlds 1 and 3
    // open in normal mode and 4 only in hard mode, 1 leads to 3, and 3 falls back to 1.
    for (auto world = availableWorlds.upper_bound(worldId); world != availableWorlds.end(); ++world) {
        if (world->second.normal) {
            return world->first;
        }
    }
    return 1;
}

engine::SpriteFrame* Player::getAvatarSpriteFrame() const { return kiv::getSquareIconSpriteFrame(avatarKivId); }

void Player::getLastLoginData(long time, int* count, std::string& image) {
    const double elapsed = static_cast<double>(engine::clock::nowUnixSeconds()) - static_cast<double>(time);
    // Uses the largest unit that fits at least once: 90000 seconds give 1 day, 7200 give 2 hours
    // and 59 give 0 minutes. The image is set to match the unit chosen.
    int amount = static_cast<int>(elapsed / 86400);
    if (amount >= 1) {
        image = "team/days_ago.png";
    } else if ((amount = static_cast<int>(elapsed / 3600)) >= 1) {
        image = "team/hours_ago.png";
    } else {
        amount = static_cast<int>(elapsed / 60);
        image = "team/minutes_ago.png";
    }
    if (count != nullptr) {
        *count = amount;
    }
}

void Player::updateData(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    readNumber(dictionary, "user_id", [this](int value) { setPlayerId(value); });
    readText(dictionary, "name", [this](const std::string& value) { setName(value); });
    readNumber(dictionary, "coin", [this](int value) { setCoin(value); });
    readNumber(dictionary, "vc", [this](int value) { setVirtualCurrency(value); });
    readNumber(dictionary, "lv", [this](int value) { setLv(value); });
    // Read without readNumber, which would cut the value to an int; last_play_at below is handled
    // apart for the same reason.
    if (const engine::Number* experience = dictionary->getNumber("xp")) {
        setXp(experience->doubleValue());
    }
    readNumber(dictionary, "power", [this](int value) { setPower(value); });
    readText(dictionary, "comment", [this](const std::string& value) { setComment(value); });
    readNumber(dictionary, "friend_point", [this](int value) { setFriendPoint(value); });
    readNumber(dictionary, "material", [this](int value) { setMaterial(value); });
    readNumber(dictionary, "avatar_kiv_id", [this](int value) { setAvatarKivId(value); });
    readNumber(dictionary, "last_stamina", [this](int value) { setStaminaLastUpdatedValue(value); });
    readNumber(dictionary, "stamina_max", [this](int value) { setStaminaMax(value); });
    readNumber(dictionary, "stamina_last_updated_at", [this](int value) { setStaminaLastUpdatedAt(value); });
    if (const engine::Number* lastPlay = dictionary->getNumber("last_play_at")) {
        setLastLogin(static_cast<long>(lastPlay->int64Value()));
    }
    readNumber(dictionary, "box_capacity", [this](int value) { setBoxSize(value); });
    readNumber(dictionary, "deck_capacity", [this](int value) { setDeckCapacity(value); });
    // An array that is present but empty clears the units, while an absent key keeps them.
    if (const engine::Array* units = dictionary->getArray("kivs")) {
        updateKivsWithArray(units);
    }
    readNumber(dictionary, "team_scale", [this](int value) { setProfileTeamScale(value); });
    readNumber(dictionary, "atmosphere1", [this](int value) { setProfileAtmosphere1(value); });
    readNumber(dictionary, "atmosphere2", [this](int value) { setProfileAtmosphere2(value); });
    readNumber(dictionary, "play_time", [this](int value) { setProfilePlaytime(value); });
    // The first deck's key has no number, so index 1 belongs to "deck2". A deck whose key is
    // absent stays as it is.
    static const char* const kDeckKeys[kDeckCount] = {"deck", "deck2", "deck3", "deck4", "deck5", "deck6"};
    for (int deck = 0; deck < kDeckCount; ++deck) {
        if (const engine::Array* positions = dictionary->getArray(kDeckKeys[deck])) {
            updateDeckWithArrayAtIndex(positions, deck);
        }
    }
    const engine::Number* currentDeck = dictionary->getNumber("current_deck");
    // The key counts decks from 1, the index from 0. Unlike the other keys, an absent one is not
    // skipped but selects the first deck; 0 or less leaves the choice alone.
    const int deckNumber = currentDeck != nullptr ? currentDeck->intValue() : 1;
    if (deckNumber > 0) {
        setCurrentDeckIndex(deckNumber - 1);
    }
}
