// Parses the input with the engine's JSON reader and hands the result to every model reader that
// takes a server dictionary or array: the top-level object and each object below it to the
// dictionary readers, the top-level array and each array below the top to the array readers.
// A version-check answer in the same input fills the master tables first, so that the units
// the player and guild readers make copy real records. Everything is reset after every input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/Building.h"
#include "Classes/Coupon.h"
#include "Classes/CouponCollection.h"
#include "Classes/DungeonStage.h"
#include "Classes/DungeonWorld.h"
#include "Classes/DungeonWorldCollection.h"
#include "Classes/Guild/Member.h"
#include "Classes/Guild/Team.h"
#include "Classes/Mission.h"
#include "Classes/Player.h"
#include "Classes/TeamCondition.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"
#include "tests/MasterDataLoading.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

// Sorts one parsed JSON tree into two flat lists and runs each model reader over the list it
// takes, dictionaries before arrays where a reader takes both. Return values are mostly thrown
// away, since the point is that the readers and getters run on odd data without failing. The
// master tables are filled before the first reader and emptied after the last. The pointers are
// borrowed from the parsed tree, which has to stay alive until the last reader is done.
struct Inputs {
    std::vector<const engine::Dictionary*> dictionaries;
    std::vector<const engine::Array*> arrays;
};

// Goes one level down and no further: {"a": {"b": {}}, "c": [1]} gives the root and "a" as
// dictionaries and "c" as an array, while "b" is reached only through "a". A null or scalar root
// gives two empty lists.
Inputs collectInputs(engine::Ref* root) {
    Inputs inputs;
    if (const auto* array = dynamic_cast<const engine::Array*>(root)) {
        // An array root is the sole entry; its elements are not collected, so no dictionary reader
        // gets data.
        inputs.arrays.push_back(array);
        return inputs;
    }
    const auto* dictionary = dynamic_cast<const engine::Dictionary*>(root);
    if (dictionary == nullptr) return inputs;
    inputs.dictionaries.push_back(dictionary);
    for (const auto& [key, value] : *dictionary) {
        if (const auto* inner = dynamic_cast<const engine::Dictionary*>(value)) inputs.dictionaries.push_back(inner);
        if (const auto* inner = dynamic_cast<const engine::Array*>(value)) inputs.arrays.push_back(inner);
    }
    return inputs;
}

// One player takes every dictionary and then every array, so later updates meet the state earlier
// ones left.
void readPlayer(const Inputs& inputs) {
    Player* player = Player::create();
    for (const engine::Dictionary* dictionary : inputs.dictionaries) {
        player->updateData(dictionary);
        player->updateMissions(dictionary);
    }
    int deck = 0;
    for (const engine::Array* array : inputs.arrays) {
        player->updateKivsWithArray(array);
        // The array has just gone in as units, so the deck is read against a unit list that has
        // already taken it. The remainder keeps the deck index below kDeckCount however many
        // arrays there are.
        player->updateDeckWithArrayAtIndex(array, deck++ % Player::kDeckCount);
    }
    (void)player->getStamina();
    (void)player->getStaminaRecoveredFutureTime();
    (void)player->decksHasChanged();
    (void)player->isLevelMax();
    (void)player->getUnreceivedMissionNum();
    (void)player->getMissionsByType(Mission::kMissionTypeAll, true);
    // Starts one below slot 0 and ends at kDeckSlotCount itself, so an index just outside each end
    // is asked for too.
    for (int slot = -1; slot <= Player::kDeckSlotCount; ++slot) (void)player->getKivAtIndexFromDeck(slot, 0);
    (void)player->getCurrentDeckKivs();
    player->setReadToMissions(player->getMissions());
    (void)player->getNextWorldId(1);
}

void askTeam(const Team& team) {
    (void)team.isBelong();
    (void)team.isLeader();
    (void)team.getTotalBuildingLevel();
    (void)team.getLeaderMember();
    (void)team.getBuildingMap();
    for (const Member* member : team.getMembers()) (void)team.isMember(member->getUserId());
}

// The team gathers state across the inputs, while the narrower updates go to copies, which are
// dropped after each round.
void readTeam(const Inputs& inputs) {
    Team team;
    for (const engine::Dictionary* dictionary : inputs.dictionaries) {
        team.updateData(dictionary);
        Team copy = team;
        copy.updateSummary(dictionary);
        copy.updateIntroduction(dictionary);
        copy.updateSearchCondition(dictionary);
        copy.updateBuilding(dictionary);
        copy.updateBuildingByEach(dictionary);
        askTeam(copy);
    }
    for (const engine::Array* array : inputs.arrays) {
        // Copied before updateMember, so the leader deck meets the members from before this array.
        Team copy = team;
        team.updateMember(array);
        copy.updateLeaderDeck(array);
        askTeam(copy);
        // The same array is then read again by a team that has just been reset.
        copy.resetData();
        copy.updateLeaderDeck(array);
        askTeam(copy);
        (void)TeamCondition::indexOfValue(array, 1);
    }
    // Also covers the team left by the last array, or an untouched one when both lists are empty.
    askTeam(team);
}

void readBuildings(const Inputs& inputs) {
    for (const engine::Dictionary* dictionary : inputs.dictionaries) {
        const std::unique_ptr<Building> building = Building::create(BuildingType::hp, kiv::Element::fire, dictionary);
        // A dictionary may yield no building, so the pointer is tested first.
        if (building != nullptr) (void)building->getEffectPercentage();
    }
}

void readAdventureMap(const Inputs& inputs) {
    for (const engine::Dictionary* dictionary : inputs.dictionaries) {
        Dungeon::World::update(dictionary);
        (void)Dungeon::Stage::stageFromDictionary(dictionary);
        Dungeon::WorldCollection* collection = Dungeon::WorldCollection::getInstance();
        // Walks the whole shared collection after each dictionary, so stages from earlier
        // dictionaries are looked up again.
        for (const auto& [stageId, stage] : collection->stages) {
            (void)collection->findStage(stageId);
            (void)Dungeon::Stage::formattedRateString(stage.rate);
        }
        for (const Dungeon::Area& area : collection->specialAreas) (void)collection->findWorldIdFromAreaId(area.id);
    }
}

void readMissions(const Inputs& inputs) {
    for (const engine::Dictionary* dictionary : inputs.dictionaries) {
        for (Mission* mission : Mission::updateData(dictionary)) {
            (void)mission->getIconName();
            // The missions handed back belong to the caller.
            delete mission;
        }
        // Deleting null does nothing, so a dictionary that yields no mission needs no test.
        delete Mission::missionFromDictionary(dictionary, Mission::kMissionTypeStage);
        delete Mission::missionFromDictionary(dictionary, Mission::kMissionTypeLevel);
    }
}

void readCoupons(const Inputs& inputs) {
    std::vector<Coupon*> coupons;
    for (const engine::Dictionary* dictionary : inputs.dictionaries) {
        coupons.push_back(Coupon::couponFromDictionary(dictionary));
    }
    // Both lists get the same coupon pointers, and an empty vector when the input has no
    // dictionary.
    CouponCollection::getInstance()->setUnreceivedCoupons(coupons);
    CouponCollection::getInstance()->setReceivedCoupons(coupons);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    // The length is passed along because the input has no closing zero and may hold zero bytes
    // inside.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The level scans are bounded only when tables were loaded, and before any reader can use
    // them.
    if (kivtest::loadMasterData(text)) kivfuzz::boundLevelScans();
    const Inputs inputs = collectInputs(engine::json::parse(std::string_view(text)));
    readPlayer(inputs);
    readTeam(inputs);
    readBuildings(inputs);
    readAdventureMap(inputs);
    readMissions(inputs);
    readCoupons(inputs);
    kivtest::clearMasterData();
    kivfuzz::endInput();
    return 0;
}
