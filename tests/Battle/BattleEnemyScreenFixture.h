#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/Battle/BattleEnemiesLayer.h"
#include "Classes/Battle/BattleEnemyNode.h"
#include "Classes/Battle/EffectPlayer.h"
#include "Classes/KivMasterDataManager.h"
#include "engine/testing/AudioView.h"
#include "tests/Battle/BattlePanelScreenFixture.h"

namespace kivtest {

// The enemy kinds of the enemy tests: 51 plant S, 52 water M, 53 light L, 54 dark S, 55 fire M.
inline void addEnemyKinds() {
    const std::pair<kiv::Element, kiv::MonsterSize> kinds[] = {
        {kiv::Element::plant, kiv::MonsterSize::S}, {kiv::Element::water, kiv::MonsterSize::M},
        {kiv::Element::light, kiv::MonsterSize::L}, {kiv::Element::dark, kiv::MonsterSize::S},
        {kiv::Element::fire, kiv::MonsterSize::M}};
    for (int i = 0; i < 5; ++i) {
        kiv::KivMasterData master;
        master.id = 51 + i;
        master.element = kinds[i].first;
        master.size = kinds[i].second;
        kiv::KivMasterDataManager::masters.put(master.id, master);
    }
}

// An enemy state as the battle server sends it.
inline std::string enemyState(int id, int index, int hp, int hpMax = 100, const std::string& extra = "") {
    return R"({"id":)" + std::to_string(id) + R"(,"index":)" + std::to_string(index) + R"(,"hp":)" +
           std::to_string(hp) + R"(,"hp_max":)" + std::to_string(hpMax) + R"(,"cooldown":3)" + extra + "}";
}

inline std::string listOf(const std::vector<std::string>& entries) {
    std::string list;
    for (const std::string& entry : entries) list += (list.empty() ? "" : ",") + entry;
    return "[" + list + "]";
}

// The packaged battle screen with its real panels, enemies and effects and the real controller,
// whose record table plays each event, connected to a loopback battle server the test scripts.
// The local player (4101) sits at server index 0, partners 12 and 13 at 1 and 2, seat 3 empty.
class BattleEnemyScreenFixture : public BattlePanelScreenFixture {
public:
    BattleEnemyScreenFixture() { addEnemyKinds(); }

    // The screen in the running scene with the real controller, its first request received.
    void openRealBattle() {
        battle = BattleController::create();
        openBattleScreen(battle);
    }
    void seatParty() {
        battle->setPlayers(object("{\"p\":[" + localEntry() + "," + partnerEntry(12, 1) + "," + partnerEntry(13, 2) +
                                  ",null]}")
                               ->getArray("p"));
    }
    // The wave's enemies on the controller and the layer, as a wave start sets them.
    void showEnemies(const std::vector<std::string>& states) {
        engine::Array* array = object("{\"e\":" + listOf(states) + "}")->getArray("e");
        battle->setEnemies(array);
        enemies()->setEnemies(array);
    }
    // Plays one record of events through the controller, as the server's frame.
    // The record's first handler has run when it returns.
    void play(const std::vector<std::string>& events) {
        deliver(listOf(events));
        engine::testing::step();
    }

    // Sends a phrase of its own and waits until the server has it, so that every frame sent
    // before it has arrived too.
    void flushFrames() {
        const std::string mark = "mark " + std::to_string(++marks);
        ASSERT_TRUE(battle->sendVorl(mark, 0));
        ASSERT_TRUE(pump([&] {
            const std::vector<BattleRequest> all = requests();
            return !all.empty() && all.back().fields != nullptr && all.back().fields->stringValue("vorl") == mark;
        }));
    }

    BattleEnemiesLayer* enemies() const { return screen->getEnemiesLayer(); }
    BattleEnemyNode* enemy(int index) const { return enemies()->getEnemyNode(index); }

    // The effect players under a parent, in child order.
    static std::vector<kiv::battle::EffectPlayer*> effectsUnder(engine::Node* parent) {
        std::vector<kiv::battle::EffectPlayer*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (auto* effect = dynamic_cast<kiv::battle::EffectPlayer*>(child)) found.push_back(effect);
        }
        return found;
    }
    // The sounds started since the last clear, in order.
    static std::vector<std::string> soundsStarted() {
        std::vector<std::string> paths;
        for (const auto& call : engine::testing::audio().callsTo("play2d")) paths.push_back(call.path);
        return paths;
    }

    BattleController* battle = nullptr;
};

}  // namespace kivtest
