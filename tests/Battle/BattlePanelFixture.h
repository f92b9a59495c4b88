/*
 * Supplies battle panel tests with JSON master data, server-style participant entries, stub asset
 * files and retained battle objects. prepareBattleAssets loads the masters first, then writes the
 * face, icon and sound files whose numbers those masters refer to, so the JSON and the file lists
 * have to be changed together. deckUnit builds the text of one deck entry, and seated joins such
 * entries into a participant that BattleUnits::player can turn into an object. BattlePanelFixture
 * ties this to a running scene: assets go in at construction, layouts are attached through show,
 * and the master data is cleared at the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/DataManager.h"
#include "Classes/Guild/Team.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "engine/core/Node.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/testing/LogView.h"
#include "tests/MasterDataLoading.h"
#include "tests/ParsedJson.h"
#include "tests/PlayedSounds.h"
#include "tests/ScreenFixture.h"
#include "tests/TestResourceFiles.h"

namespace kivtest {

// Unit kinds of the battle panels:
//   1 Ember (fire): skill 100 (cooldown 4), leader skill 200, combination skill 300
//   2 Blaze (fire): skill 100, combination skill 300
//   3 Ripple (water): no skill, combination skill 301
//   4 Sprout (plant, maximum level 1): skill 100, combination skill 301
// The roulettes hold the actions 1-6 (ranks 4, 5, 9, 10, 1, 0; icons 11-16), Ember's in the order
// 1, 2, 3, 5, 4, 6 (ranks 4, 5, 9, 1, 10, 0).
inline const char* const kBattleMasters = R"({
  "actions": {
    "1": {"name": "strike", "description": "Hits the target.", "icon": 11, "rank": 4},
    "2": {"name": "shield", "description": "Raises a shield.", "icon": 12, "rank": 5},
    "3": {"name": "lunge", "description": "Lunges forward.", "icon": 13, "rank": 9},
    "4": {"name": "burst", "description": "Bursts on all.", "icon": 14, "rank": 10},
    "5": {"name": "mend", "description": "Mends a friend.", "icon": 15, "rank": 1},
    "6": {"name": "wait", "description": "Waits a turn.", "icon": 16, "rank": 0}
  },
  "action_xp_table": {"1": {"xp": 0}, "2": {"xp": 100}},
  "skills": {"100": {"id": 100, "name": "Flame Burst", "description": "Burns one enemy.", "icon": 21, "rank": 10,
                     "cooldown": 4, "lv_max": 5}},
  "leader_skills": {"200": {"id": 200, "name": "Fire banner", "description": "Fire units attack +20%."}},
  "combination_skills": {"300": {"id": 300, "name": "Twin Flame", "description": "Strikes together.", "icon": 31},
                         "301": {"id": 301, "name": "Green Tide", "description": "Heals together.", "icon": 32}},
  "kivs": {
    "k1": {"id": 1, "name": "Ember", "element": "fire", "type": "attack", "rarity": 3, "cost": 8, "size": "S",
           "max_lv": 30, "xp_type": 1000000, "init_hp": 300, "max_hp": 1200, "init_atk": 120, "max_atk": 600,
           "init_int": 80, "max_int": 400, "skill_id": 100, "leader_skill_id": 200, "combination_skill_id": 300,
           "max_action_lv": 2, "roulettes": [{"lv": 1, "roulette": [1, 2, 3, 5, 4, 6]}, {"lv": 2, "roulette": [1, 2, 3, 5, 4, 6]}]},
    "k2": {"id": 2, "name": "Blaze", "element": "fire", "type": "attack", "rarity": 4, "cost": 9, "size": "M",
           "max_lv": 40, "xp_type": 1000000, "init_hp": 320, "max_hp": 1300, "init_atk": 130, "max_atk": 650,
           "init_int": 90, "max_int": 420, "skill_id": 100, "combination_skill_id": 300, "max_action_lv": 2,
           "roulettes": [{"lv": 1, "roulette": [1, 2, 3, 4, 5, 6]}, {"lv": 2, "roulette": [1, 2, 3, 4, 5, 6]}]},
    "k3": {"id": 3, "name": "Ripple", "element": "water", "type": "heal", "rarity": 2, "cost": 5, "size": "S",
           "max_lv": 20, "xp_type": 1000000, "init_hp": 400, "max_hp": 800, "init_atk": 90, "max_atk": 300,
           "init_int": 150, "max_int": 500, "combination_skill_id": 301, "max_action_lv": 2,
           "roulettes": [{"lv": 1, "roulette": [1, 2, 3, 4, 5, 6]}, {"lv": 2, "roulette": [1, 2, 3, 4, 5, 6]}]},
    "k4": {"id": 4, "name": "Sprout", "element": "plant", "type": "balance", "rarity": 4, "cost": 10, "size": "L",
           "max_lv": 1, "xp_type": 1000000, "init_hp": 350, "max_hp": 350, "init_atk": 150, "max_atk": 150,
           "init_int": 100, "max_int": 100, "skill_id": 100, "combination_skill_id": 301, "max_action_lv": 2,
           "roulettes": [{"lv": 1, "roulette": [1, 2, 3, 4, 5, 6]}, {"lv": 2, "roulette": [1, 2, 3, 4, 5, 6]}]}
  }
})";

// A deck entry of a participant as the battle server sends it.
inline std::string deckUnit(int id, int cooldown = 2, int cooldownMax = 4, int lv = 5) {
    // The entry is assembled as raw JSON text, so the numbers go in unquoted and the piece has no
    // trailing comma. deckUnit(1, 0, 4) gives id 1 at level 5 with cooldown 0 of 4. Skill and
    // action level stay at 1 and character_id at 0 whatever is passed.
    return R"({"id":)" + std::to_string(id) + R"(,"lv":)" + std::to_string(lv) + R"(,"skill_lv":1,"action_lv":1,)" +
           R"("character_id":0,"cooldown":)" + std::to_string(cooldown) + R"(,"cooldown_max":)" +
           std::to_string(cooldownMax) + "}";
}

// A participant with a deck, as the battle server sends it.
inline std::string seated(int userId, const std::vector<std::string>& deck, const std::string& extra = "") {
    // extra is placed after the deck's closing bracket and before the final brace, so a non-empty
    // value has to bring its own leading comma, as in ,"index":1. In that case the text holds
    // index twice, the fixed 0 first and the passed value last.
    std::string units;
    // The comma goes in front of an entry only once units holds something, so two entries give a,b
    // and an empty deck gives "deck":[].
    for (const std::string& unit : deck) units += (units.empty() ? "" : ",") + unit;
    return R"({"id":)" + std::to_string(userId) + R"(,"name":"P)" + std::to_string(userId) +
           R"(","lv":7,"hp":80,"hp_max":100,"vital":"living","index":0,"deck":[)" + units + "]" + extra + "}";
}

// The battle kinds loaded, their faces and the action icons on the search paths, and the sounds
// and fonts the panels use.
inline void prepareBattleAssets(engine::testing::Harness& harness) {
    // The master data outlives the call and is shared by the process, so a fixture that calls this
    // also has to call clearMasterData when it ends. A failed load is recorded, but the files
    // below are still written.
    EXPECT_TRUE(loadMasterData(kBattleMasters));
    const std::string root = harness.resourcePath();
    // The range 1 to 4 matches the kiv ids in kBattleMasters. A fifth kind there needs this bound
    // raised, or its faces will not be among the files.
    for (int id = 1; id <= 4; ++id) {
        writeFile(root, "player_face/player_face_" + std::to_string(id) + ".png", pngHeader(130, 130));
        writeFile(root, "fellow_face/fellow_face_" + std::to_string(id) + ".png", pngHeader(80, 80));
        writeFile(root, "square_face/square_fellow_face_" + std::to_string(id) + ".png", pngHeader(80, 80));
    }
    std::string frames;
    // These are the icon numbers used in kBattleMasters: 11 to 16 for the actions, 21 for the
    // skill, 31 and 32 for the combination skills. A new icon in the masters has to be added here
    // too.
    for (int icon : {11, 12, 13, 14, 15, 16, 21, 31, 32}) {
        frames += "<key>action_icon_" + std::to_string(icon) + ".png</key><dict><key>frame</key><string>{{0,0},{40,40}}" +
                  "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/><key>sourceSize</key>" +
                  "<string>{40,40}</string></dict>";
    }
    // The frames share the rectangle from 0,0 to 40,40, so the single 40 by 40 image written next
    // serves all nine names. Tests can tell icons apart by frame name but not by picture.
    writeFile(root, "actionIcons/actionIcons.plist",
              "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
                  "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>");
    writeFile(root, "actionIcons/actionIcons.png", pngHeader(40, 40));
    // The files contain just the word sound, so they provide names to be found on the search path,
    // not audio that could be decoded.
    for (const char* sound : {"se/se_yes.mp3", "se/se_dicide.mp3", "se/se_vorl.mp3", "se/se_vorl_open.mp3",
                              "se/se_kyomei.mp3", "se/se_ale_all.mp3", "se/se_skill_insert.mp3", "se/se_union_insert.mp3",
                              "se/se_recover.mp3", "se/se_select_complete.mp3"}) {
        writeFile(root, sound, "sound");
    }
}

// A unit of a battle kind, retained by the test's fixture until it ends.
class BattleUnits {
public:
    BattleUnits() = default;
    // Copying is forbidden because the destructor releases the stored pointers; a copy would
    // release the same objects a second time.
    BattleUnits(const BattleUnits&) = delete;
    BattleUnits& operator=(const BattleUnits&) = delete;
    ~BattleUnits() {
        // Each release pairs with the single retain in make or player. A test that keeps one of
        // these pointers past the fixture needs a retain of its own.
        for (BattleKiv* unit : units) unit->release();
        for (BattlePlayer* participant : players) participant->release();
    }
    // The cooldowns are set after creation, so they come from the arguments and not from the
    // masters. Even Ripple, which has no skill, gets 2 of 4 unless the caller passes other values.
    // The level is third in line after the cooldowns: make(4, 1, 4, 1) is Sprout at level 1.
    BattleKiv* make(int id, int cooldown = 2, int cooldownMax = 4, int lv = 5) {
        BattleKiv* unit = BattleKiv::create(id, lv, 1, 1, 0);
        EXPECT_NE(unit, nullptr);
        unit->retain();
        unit->setCooldown(cooldown);
        unit->setMaxCooldown(cooldownMax);
        units.push_back(unit);
        return unit;
    }
    // A participant from the server's dictionary.
    BattlePlayer* player(const std::string& json) {
        // The participant is retained before it is filled and then stored, so it stays valid for
        // the test without the caller releasing it.
        BattlePlayer* participant = BattlePlayer::create();
        participant->retain();
        participant->setPlayerInfo(object(json));
        players.push_back(participant);
        return participant;
    }

private:
    std::vector<BattleKiv*> units;
    std::vector<BattlePlayer*> players;
};

// The battle assets on the packaged screens, for the panel pieces read from their own layouts.
class BattlePanelFixture : public ScreenFixture {
public:
    // The base fixture is fully constructed before this body runs, so the files can be written
    // under its resource path. Tests read their layouts later, when the assets are in place.
    BattlePanelFixture() { prepareBattleAssets(harness); }
    // A destructor body runs before the members are destroyed, so the masters are already cleared
    // when units releases its objects.
    ~BattlePanelFixture() override { clearMasterData(); }

    // The layout read and added to the running scene, so that its timers and actions run.
    template <class T>
    T* show(const std::string& layout) {
        // The cast gives null both when the layout cannot be created and when its root is not a T.
        // The failure names the layout and null is returned without touching the scene, so callers
        // have to check the result before using it.
        auto* node = dynamic_cast<T*>(kiv::createNodeFromCCB(layout));
        EXPECT_NE(node, nullptr) << layout;
        if (node != nullptr) scene->addChild(node);
        return node;
    }

    static Player* signedIn() { return DataManager::sharedDataManager()->getPlayer(); }
    QVScene* runningScene() const { return scene; }

    // As a member of the derived class this is destroyed before the base fixture, so the
    // references are given back before the base tears down.
    BattleUnits units;
};

}  // namespace kivtest
