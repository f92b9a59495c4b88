#pragma once

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/Kiv.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/LogView.h"
#include "tests/MasterDataLoading.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace unittest {

// Unit kinds for the unit screens: every element, type and rarity step they sort and mark by.
//   1 Ember (fire, attack, rarity 3, cost 8): skill, leader and combination skill, 3 action levels, evolves to 2
//   2 Ember II (fire, attack, rarity 5, cost 12)
//   3 Ripple (water, heal, rarity 2, cost 5): maximum level 1, no skill, no action levels
//   4 Sprout (plant, balance, rarity 4, cost 10): another skill
//   5 Halo (light, reduce, rarity 4, cost 9)
//   6 Stone (light, power-up material, rarity 1, cost 2)
//   7 Shard (dark, evolution material, rarity 3, cost 3)
//   8 Spark (fire, skill-up, rarity 2, cost 4): raises a fire unit's skill
inline const char* const kUnitMasters = R"({
  "actions": {
    "1": {"name": "slash", "description": "Cuts one enemy.", "icon": 11, "rank": 4},
    "2": {"name": "guard", "description": "Guards.", "icon": 12, "rank": 5},
    "3": {"name": "charge", "description": "Charges.", "icon": 13, "rank": 9},
    "4": {"name": "blast", "description": "Blasts.", "icon": 14, "rank": 10},
    "5": {"name": "heal", "description": "Heals.", "icon": 15, "rank": 1},
    "6": {"name": "rest", "description": "Rests.", "icon": 99, "rank": 0}
  },
  "action_xp_table": {"1": {"xp": 0}, "2": {"xp": 100}, "3": {"xp": 300}},
  "skills": {
    "100": {"id": 100, "name": "Flame Burst", "description": "Burns one enemy.", "icon": 1, "cooldown": 4, "lv_max": 5},
    "101": {"id": 101, "name": "Leaf Storm", "description": "Hits every enemy.", "icon": 2, "cooldown": 3, "lv_max": 3}
  },
  "leader_skills": {"200": {"id": 200, "name": "Fire banner", "description": "Fire units attack +20%."}},
  "combination_skills": {"300": {"id": 300, "name": "Twin Flame", "description": "Strikes with a fellow."}},
  "kivs": {
    "k1": {"id": 1, "name": "Ember", "element": "fire", "type": "attack", "rarity": 3, "cost": 8, "size": "S",
           "max_lv": 30, "xp_type": 1000000, "base_xp": 100, "base_price": 100,
           "init_hp": 300, "max_hp": 1200, "init_atk": 120, "max_atk": 600, "init_int": 80, "max_int": 400,
           "skill_id": 100, "leader_skill_id": 200, "combination_skill_id": 300, "max_action_lv": 3,
           "bonus_action_xp": 10, "evolve": 2, "evolution_tree_id": 1,
           "roulettes": [{"lv": 1, "roulette": [1, 2, 3, 4, 5, 6]}, {"lv": 2, "roulette": [1, 2, 3, 4, 5, 6]},
                         {"lv": 3, "roulette": [4, 3, 2, 1, 6, 5]}, {"lv": 4, "roulette": [4, 3, 2, 1, 6, 5]}]},
    "k2": {"id": 2, "name": "Ember II", "element": "fire", "type": "attack", "rarity": 5, "cost": 12, "size": "M",
           "max_lv": 50, "xp_type": 1000000, "base_xp": 200, "init_hp": 500, "max_hp": 2000, "init_atk": 200,
           "max_atk": 900, "init_int": 120, "max_int": 600, "skill_id": 100, "max_action_lv": 3,
           "evolution_tree_id": 1},
    "k3": {"id": 3, "name": "Ripple", "element": "water", "type": "heal", "rarity": 2, "cost": 5, "size": "S",
           "max_lv": 1, "xp_type": 1000000, "init_hp": 400, "max_hp": 400, "init_atk": 90, "max_atk": 90,
           "init_int": 150, "max_int": 150},
    "k4": {"id": 4, "name": "Sprout", "element": "plant", "type": "balance", "rarity": 4, "cost": 10, "size": "L",
           "max_lv": 40, "xp_type": 1000000, "init_hp": 350, "max_hp": 1500, "init_atk": 150, "max_atk": 700,
           "init_int": 100, "max_int": 500, "skill_id": 101, "max_action_lv": 3},
    "k5": {"id": 5, "name": "Halo", "element": "light", "type": "reduce", "rarity": 4, "cost": 9, "size": "M",
           "max_lv": 40, "xp_type": 1000000, "init_hp": 320, "max_hp": 1400, "init_atk": 140, "max_atk": 650,
           "init_int": 110, "max_int": 520},
    "k6": {"id": 6, "name": "Stone", "element": "light", "type": "powerUp", "rarity": 1, "cost": 2,
           "max_lv": 1, "xp_type": 1000000, "init_hp": 10, "max_hp": 10, "init_atk": 10, "max_atk": 10,
           "init_int": 10, "max_int": 10},
    "k7": {"id": 7, "name": "Shard", "element": "dark", "type": "evolution", "rarity": 3, "cost": 3,
           "max_lv": 1, "xp_type": 1000000, "init_hp": 20, "max_hp": 20, "init_atk": 20, "max_atk": 20,
           "init_int": 20, "max_int": 20},
    "k8": {"id": 8, "name": "Spark", "element": "fire", "type": "skillUp", "rarity": 2, "cost": 4,
           "max_lv": 10, "xp_type": 1000000, "init_hp": 30, "max_hp": 60, "init_atk": 30, "max_atk": 60,
           "init_int": 30, "max_int": 60, "skill_lv_up_depend_on_element": 50}
  }
})";

// One unit of a box as the server describes it.
struct UnitRecord {
    int id = 1;
    int xp = 0;
    int skillLv = 1;
    int actionXp = 0;
};

// The screen fixture with the unit kinds above loaded, their images on the search paths, and
// the sounds the unit screens play.
class UnitMenuFixture : public kivtest::ScreenFixture {
protected:
    UnitMenuFixture() : UnitMenuFixture(kUnitMasters) {}
    // With other unit kinds, of the ids 1 to 8.
    explicit UnitMenuFixture(const char* masters) {
        EXPECT_TRUE(kivtest::loadMasterData(masters));
        const std::string root = harness.resourcePath();
        for (int id = 1; id <= 8; ++id) {
            kivtest::writeFile(root, "square_face/square_fellow_face_" + std::to_string(id) + ".png",
                               kivtest::pngHeader(100 + id, 100 + id));
        }
        for (const char* image : {"square_fellow_face_empty.png", "square_fellow_face_remove.png",
                                  "images/monsterDeckCellHighlighted.png", "MonsterCCB/images/monsterDeck_leader.png"}) {
            kivtest::writeFile(root, image, kivtest::pngHeader(96, 96));
        }
        kivtest::writeFile(root, "se/se_yes.mp3", "sound");
        kivtest::writeFile(root, "fonts/numseat_002.fnt", "info face=\"numseat\"\ncommon lineHeight=32 base=26\n");
        DataManager::sharedDataManager()->getPlayer()->setBoxSize(100);
        DataManager::sharedDataManager()->getPlayer()->setDeckCapacity(45);
    }
    ~UnitMenuFixture() override { kivtest::clearMasterData(); }

    static Player* player() { return DataManager::sharedDataManager()->getPlayer(); }
    static std::vector<kiv::Kiv*> box() { return player()->getKivs(); }

    // Replaces the box as a server answer does, which rebinds the pooled cells.
    static void setBox(const std::vector<UnitRecord>& units) {
        engine::Array* list = engine::Array::create();
        for (const UnitRecord& unit : units) {
            engine::Dictionary* entry = engine::Dictionary::create();
            entry->set(engine::Number::create(unit.id), "id");
            entry->set(engine::Number::create(unit.xp), "xp");
            entry->set(engine::Number::create(unit.skillLv), "skill_lv");
            entry->set(engine::Number::create(unit.actionXp), "action_xp");
            entry->set(engine::Number::create(0), "character_id");
            list->add(entry);
        }
        DataManager::sharedDataManager()->updateKivsWithArray(list);
    }
    static void setBoxOfKinds(const std::vector<int>& kinds) {
        std::vector<UnitRecord> units;
        for (int id : kinds) units.push_back({id});
        setBox(units);
    }
    static void setDeck(int deck, const Player::Deck& positions) { player()->setDeckAtIndex(positions, deck); }

    // Every deck empty, as a box without decks starts.
    static void clearDecks() {
        for (int deck = 0; deck < Player::kDeckCount; ++deck) setDeck(deck, {-1, -1, -1, -1, -1, -1});
    }

    static std::size_t assertionLines() { return engine::testing::logs().count("Assert failed"); }
};

}  // namespace unittest
