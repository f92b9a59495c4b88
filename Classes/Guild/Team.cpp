/*
 * Fills a guild record from the server's dictionaries and answers questions about it. updateData()
 * is the full path: it reads the plain fields, then the leader, then the members or a leader deck,
 * and last the buildings, and the member steps use the leader values read before them. Members and
 * buildings are held by shared pointers, while the getters hand out raw pointers that stay the
 * team's. Units are retained while a deck is read, and those references pass to the Member that
 * receives them.
 */
#include "Classes/Guild/Team.h"

#include <array>
#include <cstdio>
#include <utility>

#include "Classes/Kiv.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace {

// Pairs an element with its name in the server's keys.
struct ElementName {
    kiv::Element element;
    const char* name;
};

// The order in which the server's building entries are read.
constexpr std::array<ElementName, 5> kBuildingElements = {{
    {kiv::Element::plant, "plant"},
    {kiv::Element::water, "water"},
    {kiv::Element::fire, "fire"},
    {kiv::Element::light, "light"},
    {kiv::Element::dark, "dark"},
}};

// Names the nested object in "buildings" and also starts the flat keys, as in "hp:fire:lv".
constexpr const char* kHitPointBuildingKey = "hp";

// The default of 0 means that a key left out of a reply overwrites the old value instead of
// keeping it.
int number(const engine::Dictionary* dictionary, const char* key) { return dictionary->intValue(key, 0); }

std::string text(const engine::Dictionary* dictionary, const char* key) { return dictionary->stringValue(key, ""); }

// The fields of one member object; a field is present only when its key holds the right kind.
struct MemberFields {
    const engine::Number* userId = nullptr;
    const engine::Number* role = nullptr;
    const engine::Number* lv = nullptr;
    const engine::Number* rank = nullptr;
    const engine::Number* power = nullptr;
    const engine::Number* lastPlayAt = nullptr;
    // Optional: isComplete() does not ask for it, and updateMember() stores 0 without it.
    const engine::Number* createdAt = nullptr;
    bool hasName = false;
    // Optional and not retained here; Member::setBattleInfo() takes the lasting reference.
    engine::Dictionary* battleInfo = nullptr;

    explicit MemberFields(const engine::Dictionary& object)
        : userId(object.getNumber("user_id")),
          role(object.getNumber("role")),
          lv(object.getNumber("lv")),
          rank(object.getNumber("display_rank")),
          power(object.getNumber("power")),
          lastPlayAt(object.getNumber("last_play_at")),
          createdAt(object.getNumber("created_at")),
          hasName(object.getString("name") != nullptr),
          battleInfo(object.getDictionary("battle_info")) {}

    bool isComplete() const {
        return userId != nullptr && hasName && role != nullptr && lv != nullptr && rank != nullptr &&
               power != nullptr && lastPlayAt != nullptr;
    }
};

// Retained units of a member's "deck_kivs"; a missing number other than the skill level reads 0.
std::vector<kiv::Kiv*> deckUnitsOf(const engine::Dictionary& object) {
    std::vector<kiv::Kiv*> units;
    const engine::Array* deck = object.getArray("deck_kivs");
    if (deck == nullptr) {
        return units;
    }
    for (std::size_t index = 0; index < deck->count(); ++index) {
        const engine::Dictionary* entry = deck->getDictionary(index);
        if (entry == nullptr) {
            continue;
        }
        kiv::Kiv* unit = kiv::Kiv::createWithLv(number(entry, "id"), number(entry, "lv"), entry->intValue("skill_lv", 1),
                                                number(entry, "action_xp"), number(entry, "character_id"));
        if (unit != nullptr) {
            // This reference passes to the caller, which either moves the units into a Member or
            // gives them to releaseUnits(). Units that could not be made are left out, so the
            // result can be shorter than the deck.
            unit->retain();
            units.push_back(unit);
        }
    }
    return units;
}

// An "avatar_kiv_id" above 0 wins; otherwise the id of the first deck entry is used. With a first
// id of 12 and an explicit 0 the result is 12, and with neither it is 0.
int avatarOf(const engine::Dictionary& object) {
    int avatar = 0;
    const engine::Array* deck = object.getArray("deck_kivs");
    if (deck != nullptr && deck->getDictionary(0) != nullptr) {
        avatar = number(deck->getDictionary(0), "id");
    }
    const int explicitAvatar = number(&object, "avatar_kiv_id");
    return explicitAvatar > 0 ? explicitAvatar : avatar;
}

// For units that never reach a Member, whose destructor would otherwise release them.
void releaseUnits(const std::vector<kiv::Kiv*>& units) {
    for (kiv::Kiv* unit : units) {
        unit->release();
    }
}

// A leader-deck unit, or null when the entry lacks one of its five numbers.
kiv::Kiv* leaderDeckUnitOf(const engine::Dictionary* entry) {
    if (entry == nullptr) {
        return nullptr;
    }
    const engine::Number* id = entry->getNumber("id");
    const engine::Number* xp = entry->getNumber("xp");
    const engine::Number* skillLv = entry->getNumber("skill_lv");
    const engine::Number* actionXp = entry->getNumber("action_xp");
    const engine::Number* characterId = entry->getNumber("character_id");
    if (id == nullptr || xp == nullptr || skillLv == nullptr || actionXp == nullptr || characterId == nullptr) {
        return nullptr;
    }
    // Built from experience points, where deckUnitsOf() builds from a level. The unit is not
    // retained here; updateLeaderDeck() does that.
    return kiv::Kiv::createWithExp(id->intValue(), xp->intValue(), skillLv->intValue(), actionXp->intValue(),
                                   characterId->intValue());
}

}  // namespace

// The table has a row per building type and a column per element. Its slots start out null, so
// getBuilding() can return null even for a valid type and element.
Team::Team()
    : buildings(kBuildingTypeCount, std::vector<SharedBuilding>(kElementColumnCount)) {}

// The dictionary must not be null; updateData() replaces a null one before calling this.
void Team::updateSummary(const engine::Dictionary* dictionary) {
    setTeamId(number(dictionary, "team_id"));
    name = text(dictionary, "name");
    setMemberCount(number(dictionary, "member_count"));
    setMaxMemberCount(number(dictionary, "max_member_count"));
    setTeamRank(number(dictionary, "display_rank"));
}

void Team::updateIntroduction(const engine::Dictionary* dictionary) {
    setIntroductionUpdatedAt(number(dictionary, "introduction_updated_at"));
    setIntroduction(text(dictionary, "introduction"));
}

void Team::updateSearchCondition(const engine::Dictionary* dictionary) {
    setAtmosphere1(number(dictionary, "atmosphere1"));
    setAtmosphere2(number(dictionary, "atmosphere2"));
    setMinLevel(number(dictionary, "min_level"));
    setPlayTime(number(dictionary, "play_time"));
}

// A null dictionary is read as an empty one: the plain fields fall back to 0 or empty text, while
// the members and buildings already held stay, since nothing is there to replace them.
void Team::updateData(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) {
        dictionary = engine::Dictionary::create();
    }
    updateSummary(dictionary);
    updateIntroduction(dictionary);
    setPower(number(dictionary, "power"));
    setCreatedAt(number(dictionary, "created_at"));
    updateSearchCondition(dictionary);
    setAcceptPolicy(number(dictionary, "accept_policy"));
    setForBeginner(number(dictionary, "for_beginner"));

    // Read before the members, because updateMember() compares ids with the leader's and
    // updateLeaderDeck() copies the leader's id, name and avatar.
    if (const engine::Dictionary* leader = dictionary->getDictionary("leader")) {
        setLeaderUserId(number(leader, "id"));
        setLeaderName(text(leader, "name"));
        leaderAvatarKivId = number(leader, "avatar_kiv_id");
    } else {
        // Without a "leader" object, the same three values come from flat keys.
        setLeaderUserId(number(dictionary, "leader_user_id"));
        setLeaderName(text(dictionary, "leader_name"));
        leaderAvatarKivId = number(dictionary, "leader_kiv_id");
    }

    // A "members" array wins even when it is empty: the list is then cleared and "leader_deck" is
    // not looked at.
    if (const engine::Array* memberList = dictionary->getArray("members")) {
        updateMember(memberList);
    } else if (const engine::Array* leaderDeck = dictionary->getArray("leader_deck")) {
        updateLeaderDeck(leaderDeck);
    }

    // Only one form is read: when the nested object is present, flat building keys beside it are
    // ignored.
    if (const engine::Dictionary* buildingsObject = dictionary->getDictionary("buildings")) {
        updateBuilding(buildingsObject);
    } else {
        updateBuildingByEach(dictionary);
    }
}

void Team::updateMember(const engine::Array* memberList) {
    // Set even for a null list, so it tells that an update ran, not that there are members.
    memberUpdated = true;
    // Drops this team's pointers only; a copy of the team keeps its shared records alive.
    members.clear();
    if (memberList == nullptr) {
        return;
    }
    for (std::size_t index = 0; index < memberList->count(); ++index) {
        // An element that is not an object has none of the required keys.
        const engine::Dictionary* entry = memberList->getDictionary(index);
        if (entry == nullptr) {
            continue;
        }
        const engine::Dictionary& object = *entry;
        const MemberFields fields(object);
        std::vector<kiv::Kiv*> units = deckUnitsOf(object);
        const int avatar = avatarOf(object);
        if (!fields.isComplete()) {
            // No Member took these units, so the references from deckUnitsOf() are given back
            // here. Skipped entries also mean that the list can be shorter than the member count
            // the server sent.
            releaseUnits(units);
            continue;
        }
        auto member = std::make_shared<Member>();
        member->setUserId(fields.userId->intValue());
        member->name = object.stringValue("name");
        member->setRole(fields.role->intValue());
        member->setCreatedAt(fields.createdAt != nullptr ? fields.createdAt->intValue() : 0);
        // The member now owns the units' references, and its destructor releases them.
        member->kivs = std::move(units);
        member->lv = fields.lv->intValue();
        member->rank = fields.rank->intValue();
        member->power = fields.power->intValue();
        member->avatarKivId = avatar;
        member->lastPlayAt = fields.lastPlayAt->intValue();
        if (fields.battleInfo != nullptr) {
            member->setBattleInfo(fields.battleInfo);
        }
        members.push_back(member);
        // For the leader's own entry, the name given there replaces the one read by updateData().
        if (member->getUserId() == getLeaderUserId()) {
            setLeaderName(member->name);
        }
    }
}

void Team::updateLeaderDeck(const engine::Array* deck) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Any record already held stops the deck from being used. That includes the leader record made
    // by an earlier call, so a newer deck has no effect until the list is cleared.
    if (!members.empty()) {
        return;
    }
    std::vector<kiv::Kiv*> units;
    // A null deck skips the loop, and the leader is still added, with no units.
    for (std::size_t index = 0; deck != nullptr && index < deck->count(); ++index) {
        if (kiv::Kiv* unit = leaderDeckUnitOf(deck->getDictionary(index))) {
            unit->retain();
            units.push_back(unit);
        }
    }
    auto leader = std::make_shared<Member>();
    leader->setUserId(getLeaderUserId());
    leader->name = getLeaderName();
    leader->setRole(Member::kRoleLeader);
    leader->setCreatedAt(0);
    leader->kivs = std::move(units);
    // Nothing read here gives the leader's level, rank or power, so fixed values fill them.
    leader->lv = 1;
    leader->rank = 0;
    leader->power = 0;
    leader->avatarKivId = leaderAvatarKivId;
    leader->lastPlayAt = 0;
    members.push_back(std::move(leader));
}

// The slot lets go of the building it held, so a raw pointer taken earlier from getBuilding() may
// no longer be valid. A null building empties the slot. The element is not range-checked; callers
// pass those of kBuildingElements.
void Team::setBuildingEntry(kiv::Element element, std::unique_ptr<Building> building) {
    buildings[static_cast<int>(BuildingType::hp)][static_cast<int>(element)] = std::move(building);
}

void Team::updateBuilding(const engine::Dictionary* buildingsObject) {
    const engine::Dictionary* hitPoints =
        buildingsObject != nullptr ? buildingsObject->getDictionary(kHitPointBuildingKey) : nullptr;
    if (hitPoints == nullptr) {
        return;
    }
    // An element missing from the object keeps the building it had, so a partial reply updates
    // only the elements it names.
    for (const ElementName& element : kBuildingElements) {
        if (const engine::Dictionary* object = hitPoints->getDictionary(element.name)) {
            setBuildingEntry(element.element, Building::create(BuildingType::hp, element.element, object));
        }
    }
}

// Reads the flat form, in which a building is spread over two keys, such as "hp:fire:lv" and
// "hp:fire:mat". Both must be numbers; with only one of them the slot stays as it was.
void Team::updateBuildingByEach(const engine::Dictionary* dictionary) {
    if (dictionary == nullptr) {
        return;
    }
    for (const ElementName& element : kBuildingElements) {
        char lvKey[64];
        char matKey[64];
        std::snprintf(lvKey, sizeof lvKey, "%s:%s:lv", kHitPointBuildingKey, element.name);
        std::snprintf(matKey, sizeof matKey, "%s:%s:mat", kHitPointBuildingKey, element.name);
        engine::Number* lv = dictionary->getNumber(lvKey);
        engine::Number* mat = dictionary->getNumber(matKey);
        if (lv == nullptr || mat == nullptr) {
            continue;
        }
        // Rebuilds the "lv" and "mat" pair as an object, so that Building::create() can serve both
        // forms.
        engine::Dictionary* object = engine::Dictionary::create();
        object->set(engine::Number::create(lv->intValue()), "lv");
        object->set(engine::Number::create(mat->intValue()), "mat");
        setBuildingEntry(element.element, Building::create(BuildingType::hp, element.element, object));
    }
}

// Both -1 and 0 mean no guild; 0 is also what resetData() and a missing "team_id" leave behind.
bool Team::isBelong() const { return teamId != -1 && teamId != 0; }

// Judged by the role in the member list, not by the leader's user id, so the answer is false until
// that list holds the player's own record.
bool Team::isLeader() const {
    if (!isBelong()) {
        return false;
    }
    const int userId = kiv::SaveDataManager::getInstance()->getUserId();
    for (const auto& member : members) {
        if (member->getUserId() == userId && member->getRole() == Member::kRoleLeader) {
            return true;
        }
    }
    return false;
}

// Looks only at the records held: when just a leader deck was read, the leader is the one user
// found.
bool Team::isMember(int userId) const {
    for (const auto& member : members) {
        if (member->getUserId() == userId) {
            return true;
        }
    }
    return false;
}

Building* Team::getBuilding(BuildingType type, kiv::Element element) const {
    const int row = static_cast<int>(type);
    const int column = static_cast<int>(element);
    // The row is checked before buildings[row] is used for the column test, so the order of these
    // conditions matters. A bad type or element gives null, the same as an empty slot.
    if (row < 0 || static_cast<std::size_t>(row) >= buildings.size() || column < 0 ||
        static_cast<std::size_t>(column) >= buildings[row].size()) {
        return nullptr;
    }
    return buildings[row][column].get();
}

int Team::getTotalBuildingLevel() const {
    int total = 0;
    for (const ElementName& element : kBuildingElements) {
        // Empty slots add nothing: levels 3 and 2 with three empty slots total 5.
        if (const Building* building = getBuilding(BuildingType::hp, element.element)) {
            total += building->lv;
        }
    }
    return total;
}

// The pointers are borrowed and keep the order of the list. updateMember() and resetData() drop
// the records behind them, so callers should not keep them across an update.
std::vector<Member*> Team::getMembers() const {
    std::vector<Member*> list;
    list.reserve(members.size());
    for (const auto& member : members) {
        list.push_back(member.get());
    }
    return list;
}

// Finds the first record with the leader role, or null when there is none. The leader's user id
// plays no part, unlike in updateMember(), where it picks the leader's name.
Member* Team::getLeaderMember() const {
    for (const auto& member : members) {
        if (member->getRole() == Member::kRoleLeader) {
            return member.get();
        }
    }
    return nullptr;
}

// 1 gives the text for free joining and 2 the one for joining by approval. Other numbers, such as
// the 0 read for a missing key, give an empty text.
std::string Team::getAcceptPolicyStrFromInt(int policy) {
    switch (policy) {
        case 1:
            return "参加自由";
        case 2:
            return "承認制";
        default:
            return "";
    }
}

// With the team id at 0, isBelong() and isLeader() turn false. The leader, introduction,
// search-condition and building values are not touched here.
void Team::resetData() {
    members.clear();
    setTeamId(0);
    setPower(0);
    setMemberCount(0);
    setMaxMemberCount(0);
    setAcceptPolicy(0);
    setTeamRank(0);
    setCreatedAt(0);
    name.clear();
}

// Copies the table's shape with raw pointers, null where a slot is empty. The buildings still
// belong to the team, so the copy does not keep them alive.
Building::Table Team::getBuildingMap() const {
    Building::Table table;
    table.reserve(buildings.size());
    for (const auto& row : buildings) {
        std::vector<Building*> copy;
        copy.reserve(row.size());
        for (const auto& building : row) {
            copy.push_back(building.get());
        }
        table.push_back(std::move(copy));
    }
    return table;
}
