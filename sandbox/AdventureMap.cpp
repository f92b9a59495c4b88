/*
 * Builds a fixed adventure map in memory and turns it into the dictionaries sent to the client.
 * The constructor and its two helpers fill the worlds and areas, deriving most ids and values from
 * running numbers, and the remaining methods only read them. Lookups by stage id scan the areas,
 * while dungeonAnswer and dungeonForStages choose areas and leave the writing of each one to
 * areaDictionary. The stages a player has cleared and the current time come in as arguments, so
 * one map can serve all players.
 */
#include "sandbox/AdventureMap.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "sandbox/Values.h"

namespace sandbox {

namespace {

constexpr int kWorldCount = 2;
constexpr int kAreasPerWorld = 2;
constexpr int kStagesPerArea = 3;
// Keeps the id ranges apart: normal stages run from 1 to 15, hard ones from 501 to 512, and
// special ones start at 901. With more than 500 normal stages the first two ranges would collide.
constexpr int kHardStageOffset = 500;
constexpr int kSpecialAreaId = 900;
constexpr long long kBonusSeconds = 24 * 3600;
// Used twice: as the time left in the first special area, and as how long before the request a
// special area is said to have started.
constexpr long long kSpecialAreaSeconds = 3600;

bool isListed(const std::vector<int>& stageIds, int stageId) {
    return std::find(stageIds.begin(), stageIds.end(), stageId) != stageIds.end();
}

bool holdsAnyOf(const AdventureMap::Area& area, const std::vector<int>& stageIds) {
    return std::any_of(area.stages.begin(), area.stages.end(),
                       [&](const AdventureMap::Stage& stage) { return isListed(stageIds, stage.id); });
}

engine::Dictionary* worldEntry(const AdventureMap::World& world, engine::Array* areas) {
    return Values::fill(Values::dictionary(), {{"id", Values::number(world.id)},
                                               {"name", Values::text(world.name)},
                                               {"description", Values::text(world.description)},
                                               {"areas", areas}});
}

}  // namespace

AdventureMap::AdventureMap() {
    static const char* const kWorldNames[kWorldCount] = {"Green Hollow", "Ash Ridge"};
    static const char* const kBackgrounds[kAreasPerWorld] = {"forest", "cave"};
    // Runs on across the worlds and gives each area its id, its difficulty and its block of three
    // stage numbers. It stands at 4 after the loops, so the extra area below becomes area 5 with
    // stages 13 to 15.
    int areaNumber = 0;
    for (int w = 0; w < kWorldCount; ++w) {
        worlds_.push_back({w + 1, kWorldNames[w], std::string("The lands of ") + kWorldNames[w] + "."});
        for (int a = 0; a < kAreasPerWorld; ++a, ++areaNumber) {
            Area area;
            // Numbered from 1 across the worlds: world 1 opens with area 1, which holds stage 1.
            area.id = areaNumber + 1;
            area.worldId = w + 1;
            area.name = std::string(kWorldNames[w]) + " " + std::to_string(a + 1);
            area.background = kBackgrounds[a];
            area.x = 120 + 200 * a;
            area.y = 300 + 150 * w;
            area.difficulty = 1 + areaNumber;
            // addStages copies the area's difficulty into the stages, so it has to be set before
            // this call.
            addStages(area, areaNumber, true);
            areas_.push_back(area);
        }
    }
    // A third area of world 1 without hard stages: the hard mode's map leaves it out.
    Area quiet;
    quiet.id = areaNumber + 1;
    quiet.worldId = 1;
    quiet.name = std::string(kWorldNames[0]) + " 3";
    quiet.background = kBackgrounds[0];
    quiet.x = 520;
    quiet.y = 300;
    quiet.difficulty = 1 + areaNumber;
    addStages(quiet, areaNumber, false);
    areas_.push_back(quiet);
    // The special areas go in last, which keeps area 1 at the front for firstStageId.
    addSpecialAreas();
}

// The event areas: three open now with bonuses of 1.5, 3 and 1 (no bonus), one closed an hour
// ago and one without an end, which the client does not list. They have no map position.
void AdventureMap::addSpecialAreas() {
    struct Special {
        const char* name;
        const char* stageName;
        const char* bonusKey;
        double bonusRate;
        bool hasEnd;
        // Seconds from the request, not a fixed time: areaDictionary adds it to now, so an area
        // with 3600 has an hour left whenever it is asked for, and one with -3600 is over every
        // time.
        long long endsIn;
    };
    static const Special kSpecials[] = {
        {"Moonlit Vault", "Vault Gate", "coin", 1.5, true, kSpecialAreaSeconds},
        {"Sunken Archive", "Archive Stairs", "xp", 3, true, 3 * 24 * 3600},
        {"Ember Forge", "Forge Floor", "drop", 1, true, 1800},
        {"Old Ruins", "Ruined Hall", "coin", 2, true, -3600},
        {"Endless Garden", "Garden Path", "material", 2, false, 0},
    };
    int number = 0;
    for (const Special& entry : kSpecials) {
        Area special;
        // Gives the ids 900, 910 and so on up to 940, each area holding one stage numbered one
        // higher, such as 911 in Sunken Archive.
        special.id = kSpecialAreaId + 10 * number;
        special.name = entry.name;
        special.background = "vault";
        special.difficulty = 6 + number;
        special.special = true;
        special.bonusKey = entry.bonusKey;
        special.bonusRate = entry.bonusRate;
        special.hasEnd = entry.hasEnd;
        special.endsIn = entry.endsIn;
        // The values are matched by position, so they have to follow the order of Stage's fields.
        special.stages.push_back({special.id + 1, entry.stageName, 10, 3, special.difficulty, false, 2000, 300, 12});
        areas_.push_back(special);
        ++number;
    }
}

// Derives the stages from the area's number. Area number 2 with s = 1 gives stage 8: 5 stamina, 3
// waves, 800 coins, 160 xp and drop unit 1 + 24 % 15 = 10. Its hard form is 508 with 10 stamina, 5
// more difficulty, 2400 coins and 480 xp.
void AdventureMap::addStages(Area& area, int areaNumber, bool withHard) {
    for (int s = 0; s < kStagesPerArea; ++s) {
        const int number = areaNumber * kStagesPerArea + s + 1;
        Stage stage;
        stage.id = number;
        stage.name = "Stage " + std::to_string(number);
        stage.stamina = 3 + areaNumber;
        stage.waveNum = 2 + s;
        stage.difficulty = area.difficulty;
        stage.coin = 100 * number;
        stage.xp = 20.0 * number;
        stage.dropUnitId = 1 + (number * 3) % 15;
        area.stages.push_back(stage);
        if (!withHard) continue;
        // Stored right after its normal stage, so an area with hard stages ends with a hard one;
        // battleResult treats that last entry as the end of the area. Waves and drop unit stay
        // those of the normal stage.
        Stage hard = stage;
        hard.id = kHardStageOffset + number;
        hard.name = stage.name + " (hard)";
        hard.hard = true;
        hard.stamina = stage.stamina * 2;
        hard.difficulty = stage.difficulty + 5;
        hard.coin = stage.coin * 3;
        hard.xp = stage.xp * 3;
        area.stages.push_back(hard);
    }
}

// Returns a pointer into areas_, which holds only while that list is unchanged, or null for an
// unknown id such as 0.
const AdventureMap::Stage* AdventureMap::findStage(int stageId) const {
    for (const Area& area : areas_) {
        for (const Stage& stage : area.stages) {
            if (stage.id == stageId) return &stage;
        }
    }
    return nullptr;
}

const AdventureMap::Area* AdventureMap::findAreaOfStage(int stageId) const {
    for (const Area& area : areas_) {
        for (const Stage& stage : area.stages) {
            if (stage.id == stageId) return &area;
        }
    }
    return nullptr;
}

int AdventureMap::firstStageId() const { return areas_.front().stages.front().id; }

engine::Dictionary* AdventureMap::areaDictionary(const Area& area, bool hard, const std::set<int>& cleared, long long now,
                                                 const std::vector<int>* onlyStages) const {
    engine::Array* stages = Values::array();
    for (const Stage& stage : area.stages) {
        // Without a list the mode picks the stages. With one the list alone decides and hard is
        // ignored, so stages 2 and 502 can stand side by side.
        if (onlyStages == nullptr && stage.hard != hard) continue;
        if (onlyStages != nullptr && !isListed(*onlyStages, stage.id)) continue;
        const bool isCleared = cleared.count(stage.id) > 0;
        stages->add(Values::fill(Values::dictionary(), {{"id", Values::number(stage.id)},
                                                        {"name", Values::text(stage.name)},
                                                        {"bg", Values::text(area.background)},
                                                        {"clear", Values::boolean(isCleared)},
                                                        {"is_new", Values::boolean(!isCleared)},
                                                        {"is_hard", Values::boolean(stage.hard)},
                                                        {"stamina", Values::number(stage.stamina)},
                                                        {"wave_num", Values::number(stage.waveNum)},
                                                        {"difficulty", Values::number(stage.difficulty)}}));
    }
    // The area's bonusKey becomes the name of the entry, so Moonlit Vault sends "coin" with the
    // value 1.5. The bonus ends a day after the request, independent of the area's own end.
    engine::Dictionary* bonus = Values::fill(
        Values::dictionary(),
        {{area.bonusKey.c_str(), Values::fill(Values::dictionary(), {{"value", Values::number(area.bonusRate)},
                                                             {"end_at", Values::number(static_cast<double>(now + kBonusSeconds))}})}});
    engine::Dictionary* result = Values::fill(Values::dictionary(), {{"id", Values::number(area.id)},
                                                                     {"name", Values::text(area.name)},
                                                                     {"description", Values::text("Monsters roam here.")},
                                                                     {"background", Values::text(area.background)},
                                                                     {"difficulty", Values::number(area.difficulty)},
                                                                     {"stages", stages},
                                                                     {"rate", Values::fill(Values::dictionary(),
                                                                                           {{"normal", bonus}})}});
    if (!area.special) {
        result->set(Values::number(area.x), "x");
        result->set(Values::number(area.y), "y");
        return result;
    }
    result->set(Values::boolean(true), "is_special");
    // An area without an end gets neither time. Ember Forge shows a start 3600 seconds ago and an
    // end 1800 seconds ahead.
    if (area.hasEnd) {
        result->set(Values::number(static_cast<double>(now - kSpecialAreaSeconds)), "start_at");
        result->set(Values::number(static_cast<double>(now + area.endsIn)), "end_at");
    }
    return result;
}

// For special areas the world and the mode play no part. Otherwise a worldId of 0 or less takes
// all worlds, and an area without stages in the chosen mode still gets its entry, with an empty
// stage list.
engine::Dictionary* AdventureMap::dungeonAnswer(int worldId, bool hard, bool special, const std::set<int>& cleared,
                                                long long now) const {
    engine::Dictionary* dungeon = Values::dictionary();
    if (special) {
        engine::Array* specials = Values::array();
        for (const Area& area : areas_) {
            if (area.special) specials->add(areaDictionary(area, false, cleared, now, nullptr));
        }
        dungeon->set(specials, "special");
        return dungeon;
    }
    engine::Array* normal = Values::array();
    for (const World& world : worlds_) {
        if (worldId > 0 && world.id != worldId) continue;
        engine::Array* areas = Values::array();
        for (const Area& area : areas_) {
            if (area.worldId == world.id) areas->add(areaDictionary(area, hard, cleared, now, nullptr));
        }
        normal->add(worldEntry(world, areas));
    }
    dungeon->set(normal, "normal");
    return dungeon;
}

// Answers with only the listed stages and the areas around them. Ids 2, 502 and 911 give world 1
// with area 1 holding two stages, and Sunken Archive under "special". Unknown ids are passed over.
engine::Dictionary* AdventureMap::dungeonForStages(const std::vector<int>& stageIds, const std::set<int>& cleared,
                                                   long long now) const {
    engine::Array* normal = Values::array();
    engine::Array* specials = Values::array();
    for (const World& world : worlds_) {
        engine::Array* areas = Values::array();
        for (const Area& area : areas_) {
            if (area.worldId == world.id && holdsAnyOf(area, stageIds)) {
                areas->add(areaDictionary(area, false, cleared, now, &stageIds));
            }
        }
        // Worlds without a listed stage are left out here, unlike in dungeonAnswer.
        if (areas->count() == 0) continue;
        normal->add(worldEntry(world, areas));
    }
    for (const Area& area : areas_) {
        if (area.special && holdsAnyOf(area, stageIds)) {
            specials->add(areaDictionary(area, false, cleared, now, &stageIds));
        }
    }
    return Values::fill(Values::dictionary(), {{"normal", normal}, {"special", specials}});
}

// True when no stage of that world and mode is missing from the cleared set. World 1 needs stages
// 1 to 6 and also 13 to 15 from its extra area. A world with no stages in the mode counts as
// cleared.
bool AdventureMap::worldCleared(int worldId, bool hard, const std::set<int>& cleared) const {
    for (const Area& area : areas_) {
        if (area.worldId != worldId) continue;
        for (const Stage& stage : area.stages) {
            if (stage.hard == hard && cleared.count(stage.id) == 0) return false;
        }
    }
    return true;
}

// The first world is always open; a later one opens when the world before it is cleared in normal
// mode. Hard mode needs the world's own normal stages: with all of world 1's cleared, both its
// modes are open, and world 2 has normal only.
engine::Dictionary* AdventureMap::availableWorlds(const std::set<int>& cleared) const {
    engine::Dictionary* worlds = Values::dictionary();
    bool previousCleared = true;
    for (const World& world : worlds_) {
        const bool open = previousCleared;
        worlds->set(Values::fill(Values::dictionary(),
                                 {{"normal", Values::boolean(open)},
                                  {"hard", Values::boolean(open && worldCleared(world.id, false, cleared))}}),
                    std::to_string(world.id));
        // Set after the entry is written, so that it applies to the next world and not to this
        // one.
        previousCleared = worldCleared(world.id, false, cleared);
    }
    return worlds;
}

}  // namespace sandbox
