#pragma once

#include <string>

#include "tests/Battle/BattleEnemyScreenFixture.h"

namespace kivtest {

// The packaged battle screen with its real panels, enemies and controller (whose records play
// through the record table's handlers), against the loopback battle server on the manual clock,
// with the sounds of the turn and wave flow.
class BattleFlowFixture : public BattleEnemyScreenFixture {
public:
    BattleFlowFixture() {
        for (const char* sound : {"se/se_roll.mp3", "se/se_link.mp3", "se/jingle_boss_appear.mp3", "se/jingle_clear.mp3",
                                  "se/leader_skill_cutin_moc.mp3", "bgm/bgm_boss_normal.mp3", "bgm/bgm_battle_normal.mp3"}) {
            writeFile(harness.resourcePath(), sound, "sound");
        }
    }

    // A record of one event, given as its JSON object's members.
    void playEvent(const std::string& members) {
        play({"{" + members + "}"});
        engine::testing::step();
    }

    // The four seats: the local player at index 0, partners 12, 13 and 14 (or empty seats).
    static std::string players(int seats = 4) {
        std::string list = localEntry();
        for (int index = 1; index < 4; ++index) {
            list += "," + (index < seats ? partnerEntry(11 + index, index) : std::string("null"));
        }
        return R"("players":[)" + list + "]";
    }
};

}  // namespace kivtest
