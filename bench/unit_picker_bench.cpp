// Entering the five-at-once material picker over a full box of 2,000 units, with a base at its
// highest level and five materials chosen (the disabled set by the material rule, the grid, the
// deck marks, the skill and action hints and the five picks), against entering the box screen
// over the same box: both a move by layout name that loads the screen and fills its grid from
// the cell pool, measured until the screen runs.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/UnitMenu/MonsterBoxLayer.h"
#include "Classes/UnitMenu/MonsterPowerUpController.h"
#include "Classes/UnitMenu/MonsterPowerUpMultiMaterialLayer.h"
#include "bench/support/RatioReport.h"
#include "bench/support/UnitScreensSetup.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/Director.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"

namespace {

constexpr int kBoxUnits = 2000;
constexpr int kKinds = 40;
constexpr int kFamilies = 8;  // kinds of one family share a skill and an evolution series
constexpr int kMaxLevel = 30;

std::string n(int value) { return std::to_string(value); }

std::string masters() {
    static const char* const kElements[] = {"fire", "water", "plant", "light", "dark"};
    static const char* const kTypes[] = {"attack", "balance", "reduce", "heal", "evolution", "powerUp", "skillUp"};
    std::string text = R"({"skills":{)";
    for (int family = 0; family < kFamilies; ++family) {
        text += (family ? "," : "") + std::string("\"") + n(100 + family) + R"(":{"id":)" + n(100 + family) +
                R"(,"name":"スキル","description":"","icon":1,"cooldown":3,"lv_max":10})";
    }
    text += R"(},"actions":{"1":{"name":"slash","description":"","icon":1,"rank":1}},)"
            R"("action_xp_table":{"1":{"xp":0},"2":{"xp":100},"3":{"xp":300},"4":{"xp":600},"5":{"xp":1000}},)"
            R"("evolution_tree":{)";
    for (int family = 0; family < kFamilies; ++family) {
        text += (family ? "," : "") + std::string("\"") + n(family + 1) + "\":[";
        for (int id = family + 1; id <= kKinds; id += kFamilies) text += (id > family + 1 ? "," : "") + n(id);
        text += "]";
    }
    text += R"(},"kivs":{)";
    for (int id = 1; id <= kKinds; ++id) {
        const int family = (id - 1) % kFamilies;
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"ユニット)" + n(id) + R"(","element":")" +
                kElements[id % 5] + R"(","type":")" + kTypes[id % 7] + R"(","rarity":)" + n(id % 6 + 1) +
                R"(,"cost":)" + n(3 + id % 17) + R"(,"max_lv":)" + n(kMaxLevel) +
                R"(,"xp_type":1000000,"base_xp":100,"base_price":100,"init_hp":200,"max_hp":1500,)"
                R"("init_atk":100,"max_atk":700,"init_int":80,"max_int":500,"skill_id":)" + n(100 + family) +
                R"(,"max_action_lv":5,"bonus_action_xp":10,"evolution_tree_id":)" + n(family + 1) +
                R"(,"roulettes":[{"lv":1,"roulette":[1,1,1,1,1,1]}]})";
    }
    return text + "}}";
}

// The box: unit 0 at the highest level with its skill and actions still to grow, the others
// spread over the kinds and levels.
engine::Array* boxAnswer() {
    engine::Array* list = engine::Array::create();
    for (int i = 0; i < kBoxUnits; ++i) {
        engine::Dictionary* unit = engine::Dictionary::create();
        unit->set(engine::Number::create(i * 7 % kKinds + 1), "id");
        unit->set(engine::Number::create(i == 0 ? 30000 : i * 131 % 20000), "xp");
        unit->set(engine::Number::create(i == 0 ? 2 : 1), "skill_lv");
        unit->set(engine::Number::create(i % 300), "action_xp");
        unit->set(engine::Number::create(0), "character_id");
        list->add(unit);
    }
    return list;
}

class PickerWorld {
public:
    PickerWorld() {
        bench::prepareUnitScreens(harness_, kKinds);
        kivtest::loadMasterData(masters());
        Player* player = DataManager::sharedDataManager()->getPlayer();
        player->setBoxSize(kBoxUnits);
        DataManager::sharedDataManager()->updateKivsWithArray(boxAnswer());
        for (int deck = 0; deck < Player::kDeckCount; ++deck) {
            Player::Deck members;
            for (int slot = 0; slot < Player::kDeckSlotCount; ++slot) members.push_back(10 + deck * 6 + slot);
            player->setDeckAtIndex(members, deck);
        }
        MonsterPowerUpController* controller = MonsterPowerUpController::sharedController();
        controller->reset();
        controller->setBaseKivIndex(0);
        for (int slot = 0; slot < MonsterPowerUpController::kMaterialSlots; ++slot) {
            controller->setMaterialFrameIndex(slot);
            controller->setMaterialKivIndex(8 + slot * kFamilies);  // the base's own series
        }
        engine::Director::getInstance()->runWithScene(QVScene::create());
        engine::testing::step();
    }
    ~PickerWorld() { kivtest::clearMasterData(); }

private:
    engine::testing::Harness harness_;
};

template <class Screen>
bool enter(const char* layout) {
    kiv::transitionTo(layout);
    engine::testing::step();
    engine::testing::step();
    auto* scene = engine::Director::getInstance()->getRunningScene();
    return scene != nullptr && scene->getChildrenCount() > 0 && dynamic_cast<Screen*>(scene->getChildren()[0]) != nullptr;
}

void enterMultiPicker(benchmark::State& state) {
    PickerWorld world;
    enter<MonsterBoxLayer>("MonsterCCB/MonsterBoxLayer");
    for (auto _ : state) {
        if (!enter<MonsterPowerUpMultiMaterialLayer>("MonsterCCB/MonsterPowerUpMultiMaterialLayer")) {
            state.SkipWithError("the picker did not open");
        }
        state.PauseTiming();
        enter<MonsterBoxLayer>("MonsterCCB/MonsterBoxLayer");
        state.ResumeTiming();
    }
}
BENCHMARK(enterMultiPicker)->Unit(benchmark::kMillisecond);

void enterBox(benchmark::State& state) {
    PickerWorld world;
    enter<MonsterPowerUpMultiMaterialLayer>("MonsterCCB/MonsterPowerUpMultiMaterialLayer");
    for (auto _ : state) {
        if (!enter<MonsterBoxLayer>("MonsterCCB/MonsterBoxLayer")) state.SkipWithError("the box did not open");
        state.PauseTiming();
        enter<MonsterPowerUpMultiMaterialLayer>("MonsterCCB/MonsterPowerUpMultiMaterialLayer");
        state.ResumeTiming();
    }
}
BENCHMARK(enterBox)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    constexpr int kTurns = 7;  // each side's runs, taking turns with the other's (see RatioReport.h)
    bench::TimeKeepingReporter reporter;
    bench::runTurns(argc, argv, reporter, kTurns);
    const bool measured = bench::printRatio(reporter, {"multi_picker_vs_box_entry", "enterMultiPicker", "enterBox"});
    benchmark::Shutdown();
    return measured ? 0 : 1;
}
