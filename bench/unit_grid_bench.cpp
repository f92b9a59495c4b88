// The unit grid over a full box of 2,000 units. Sorting: the grid through the nine orders (its
// cells compared by their sort keys, then laid out with their sort texts) against a stable sort
// of 2,000 plain records with the same keys and comparison, whose positions and sort texts are
// then written. Filling: setKivs with 2,000 units against 200. Memory: the box screen opened and
// left 100 times against 10, by resident memory and by the cells made.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Classes/ConnectionSetting.h"
#include "Classes/DataManager.h"
#include "Classes/GameSettings.h"
#include "Classes/Kiv.h"
#include "Classes/KivScene.h"
#include "Classes/LoaderRegistry.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "Classes/UnitMenu/MonsterSelectorCell.h"
#include "Classes/UnitMenu/MonsterSelectorCellLoader.h"
#include "Classes/UnitMenu/MonsterSelectorScrollView.h"
#include "Classes/UnitMenu/MonsterSortableCell.h"
#include "bench/support/RatioReport.h"
#include "bench/support/UnitScreensSetup.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/Director.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/FileUtils.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "tests/MasterDataLoading.h"
#include "tests/PackagedResources.h"
#include "tests/TestResourceFiles.h"

namespace {

constexpr int kBoxUnits = 2000;
constexpr int kSmallBox = 200;
constexpr int kKinds = 40;
constexpr int kFewOpens = 10;
constexpr int kManyOpens = 100;

std::string n(int value) { return std::to_string(value); }

// Kinds of every element, type and rarity, with their costs and parameters apart.
std::string masters() {
    static const char* const kElements[] = {"fire", "water", "plant", "light", "dark"};
    static const char* const kTypes[] = {"attack", "balance", "reduce", "heal", "evolution", "powerUp", "skillUp"};
    std::string text = R"({"kivs":{)";
    for (int id = 1; id <= kKinds; ++id) {
        if (id > 1) text += ',';
        text += '"' + n(id) + R"(":{"id":)" + n(id) + R"(,"name":"ユニット)" + n(id) + R"(","element":")" +
                kElements[id % 5] + R"(","type":")" + kTypes[id % 7] + R"(","rarity":)" + n(id % 6 + 1) +
                R"(,"cost":)" + n(3 + id % 17) + R"(,"max_lv":)" + n(30 + id % 5 * 10) +
                R"(,"xp_type":1000000,"init_hp":)" + n(200 + id * 7) + R"(,"max_hp":)" + n(1500 + id * 13) +
                R"(,"init_atk":)" + n(100 + id * 3) + R"(,"max_atk":)" + n(700 + id * 11) + R"(,"init_int":)" +
                n(80 + id * 5) + R"(,"max_int":)" + n(500 + id * 9) + '}';
    }
    return text + "}}";
}

// The box as the server sends it: kinds and experience spread so that every order has ties.
engine::Array* boxAnswer(int units) {
    engine::Array* list = engine::Array::create();
    for (int i = 0; i < units; ++i) {
        engine::Dictionary* unit = engine::Dictionary::create();
        unit->set(engine::Number::create(i * 7 % kKinds + 1), "id");
        unit->set(engine::Number::create(i * 131 % 60000), "xp");
        unit->set(engine::Number::create(1), "skill_lv");
        unit->set(engine::Number::create(0), "action_xp");
        unit->set(engine::Number::create(0), "character_id");
        list->add(unit);
    }
    return list;
}

// Counts the cells the layouts make, for the memory figures.
class CountingCellLoader : public MonsterSelectorCellLoader {
public:
    static int made;
    static CountingCellLoader* loader() { return engine::create<CountingCellLoader>(); }
    MonsterSelectorCell* createNode(engine::Node* parent, engine::LayoutReader* reader) override {
        ++made;
        return MonsterSelectorCellLoader::createNode(parent, reader);
    }
};
int CountingCellLoader::made = 0;

// A harness set up for the unit screens, with the masters and a full box.
class GridWorld {
public:
    GridWorld() {
        bench::prepareUnitScreens(harness_, kKinds);
        engine::LoaderLibrary::getShared()->registerLoader("MonsterSelectorCell", CountingCellLoader::loader());
        kivtest::loadMasterData(masters());
        Player* player = DataManager::sharedDataManager()->getPlayer();
        player->setBoxSize(kBoxUnits);
        for (int deck = 0; deck < Player::kDeckCount; ++deck) player->setDeckAtIndex({-1, -1, -1, -1, -1, -1}, deck);
        DataManager::sharedDataManager()->updateKivsWithArray(boxAnswer(kBoxUnits));
        scene_ = QVScene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        engine::testing::step();
    }
    ~GridWorld() { kivtest::clearMasterData(); }

    // A grid of the box screen's size in the running scene.
    MonsterSelectorScrollView* emptyGrid() {
        auto* grid = MonsterSelectorScrollView::create();
        grid->setViewSize(engine::Size(640, 864));
        grid->setDirection(engine::ScrollView::Direction::VERTICAL);
        grid->setMode(MonsterSelectorScrollView::kBrowse);
        grid->setInternalMargin(62, 60);
        scene_->addChild(grid);
        return grid;
    }
    // The same, filled in acquisition order.
    MonsterSelectorScrollView* filledGrid(int units) {
        MonsterSelectorScrollView* grid = emptyGrid();
        grid->setKivs(someUnits(units), MonsterSortableCell::kOrderAcquisition);
        return grid;
    }
    static std::vector<kiv::Kiv*> someUnits(int units) {
        std::vector<kiv::Kiv*> box = DataManager::sharedDataManager()->getPlayer()->getKivs();
        box.resize(static_cast<std::size_t>(units));
        return box;
    }

private:
    engine::testing::Harness harness_;
    QVScene* scene_ = nullptr;
};

// --- Sorting -------------------------------------------------------------------------------------

[[gnu::noinline]] void sortGridThroughTheNineOrders(MonsterSelectorScrollView* grid) {
    for (int order = 0; order < MonsterSortableCell::kOrderCount; ++order) grid->setOrder(order);
}

void gridThroughTheNineOrders(benchmark::State& state) {
    GridWorld world;
    MonsterSelectorScrollView* grid = world.filledGrid(kBoxUnits);
    for (auto _ : state) sortGridThroughTheNineOrders(grid);
    benchmark::DoNotOptimize(grid->getCells().front()->getPosition());
}
BENCHMARK(gridThroughTheNineOrders)->Unit(benchmark::kMillisecond);

// A unit as plain sort keys, with the position and sort text a grid gives it.
struct PlainUnit {
    int element, type, rarity, level, cost, hp, attack, intelligence, id, tag;
    bool atMaxLevel;
    float x = 0, y = 0;
    std::string text;
};

int key(const PlainUnit& unit, int order) {
    switch (order) {
        case 1: return unit.element;
        case 2: return unit.type;
        case 3: return unit.rarity;
        case 4: return unit.level;
        case 5: return unit.cost;
        case 6: return unit.hp;
        case 7: return unit.attack;
        case 8: return unit.intelligence;
        default: return unit.tag;
    }
}

bool plainLess(const PlainUnit& a, const PlainUnit& b, int order) {
    const bool ascending = order <= 2;
    const int ka = key(a, order);
    const int kb = key(b, order);
    if (ka != kb) return ascending ? ka < kb : ka > kb;
    if (a.element != b.element) return a.element < b.element;
    if (a.type != b.type) return a.type < b.type;
    if (a.rarity != b.rarity) return a.rarity > b.rarity;
    if (a.id != b.id) return a.id < b.id;
    return a.tag < b.tag;
}

std::string plainText(const PlainUnit& unit, int order) {
    if (order == 4) return unit.atMaxLevel ? "MAX" : "Lv." + std::to_string(unit.level);
    return order >= 5 ? std::to_string(key(unit, order)) : std::string();
}

// The same units with the keys the cells answer: the key tables of the cells, read once.
std::vector<PlainUnit> plainUnits(GridWorld& world) {
    std::vector<PlainUnit> units;
    MonsterSelectorScrollView* grid = world.filledGrid(kBoxUnits);
    for (const MonsterSortableCell* cell : grid->getCells()) {
        const kiv::Kiv* unit = cell->getKiv();
        units.push_back({cell->getElementOrder(), cell->getTypeOrder(), cell->getRarityOrder(), cell->getLevelOrder(),
                         cell->getCostOrder(), cell->getHPOrder(), cell->getAttackOrder(),
                         cell->getIntelligenceOrder(), cell->getIdOrder(), cell->getDefaultOrder(),
                         unit->lv >= unit->getMaxLv(), 0, 0, std::string()});
    }
    grid->removeFromParent();
    return units;
}

[[gnu::noinline]] void sortPlainRecordsThroughTheNineOrders(std::vector<PlainUnit>& units) {
    const engine::Size cell(124, 124);
    for (int order = 0; order < MonsterSortableCell::kOrderCount; ++order) {
        std::stable_sort(units.begin(), units.end(),
                         [order](const PlainUnit& a, const PlainUnit& b) { return plainLess(a, b, order); });
        const float height = 122 + static_cast<float>((units.size() + 4) / 5) * cell.height;
        for (std::size_t k = 0; k < units.size(); ++k) {
            units[k].x = static_cast<float>(k % 5) * cell.width + 20;
            units[k].y = height - static_cast<float>(k / 5 + 1) * cell.height - 62;
            units[k].text = plainText(units[k], order);
        }
    }
}

void stableSortOfPlainRecords(benchmark::State& state) {
    GridWorld world;
    std::vector<PlainUnit> units = plainUnits(world);
    for (auto _ : state) sortPlainRecordsThroughTheNineOrders(units);
    benchmark::DoNotOptimize(units.front().text);
}
BENCHMARK(stableSortOfPlainRecords)->Unit(benchmark::kMillisecond);

// --- Filling -------------------------------------------------------------------------------------

// A new grid filled each time, as a screen fills its grid when it opens: the pooled cells move
// over from the grid that showed them last, which then goes (untimed).
void fillGrid(benchmark::State& state) {
    GridWorld world;
    MonsterSelectorScrollView* previous = world.filledGrid(kBoxUnits);
    const std::vector<kiv::Kiv*> units = GridWorld::someUnits(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MonsterSelectorScrollView* grid = world.emptyGrid();
        grid->setKivs(units, MonsterSortableCell::kOrderAcquisition);
        state.PauseTiming();
        previous->removeFromParent();
        previous = grid;
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(previous->getCells().size());
}
BENCHMARK(fillGrid)->Arg(kBoxUnits)->Arg(kSmallBox)->Unit(benchmark::kMillisecond);

// --- Memory --------------------------------------------------------------------------------------

long residentKilobytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Opens the box screen and leaves it for the units menu, each time until it has entered.
void openAndLeaveTheBox(int times) {
    for (int i = 0; i < times; ++i) {
        kiv::transitionTo("MonsterCCB/MonsterBoxLayer");
        engine::testing::runFrames(3);
        kiv::transitionTo("MonsterCCB/MonsterMenuLayer");
        engine::testing::runFrames(3);
    }
}

// What 100 opens of the box keep resident and make, against 10.
struct MemoryFigures {
    double rssRatio = 0;
    double cellsRatio = 0;
};

// Prints the figures behind the ratios; the ratio lines themselves come last (see main).
MemoryFigures measureMemory() {
    CountingCellLoader::made = 0;
    GridWorld world;
    openAndLeaveTheBox(1);  // the pool and the caches as every later open finds them
    const int madeBefore = CountingCellLoader::made;
    openAndLeaveTheBox(kFewOpens);
    const long fewRss = residentKilobytes();
    const int fewMade = CountingCellLoader::made;
    openAndLeaveTheBox(kManyOpens - kFewOpens);
    const long manyRss = residentKilobytes();
    const int manyMade = CountingCellLoader::made;
    std::printf("box opened %d times: %ld KiB resident, %d cells made; %d times: %ld KiB, %d cells\n", kFewOpens,
                fewRss, fewMade, kManyOpens, manyRss, manyMade);
    std::printf("cells made before the first open: %d\n", madeBefore);
    return {static_cast<double>(manyRss) / static_cast<double>(fewRss),
            static_cast<double>(manyMade) / static_cast<double>(std::max(fewMade, 1))};
}

}  // namespace

// Each side of a timed ratio runs this many times, taking turns with the other (see RatioReport.h).
constexpr int kTurns = 7;

int main(int argc, char** argv) {
    // A run narrowed to some benchmarks (--benchmark_filter) leaves the memory figures out.
    const bool narrowed = std::any_of(argv + 1, argv + argc,
                                      [](const char* arg) { return std::string(arg).rfind("--benchmark_filter", 0) == 0; });
    bench::TimeKeepingReporter reporter;
    bench::runTurns(argc, argv, reporter, kTurns);
    MemoryFigures memory;
    if (!narrowed) memory = measureMemory();
    std::fflush(stdout);
    const bool timed = bench::printRatios(
        reporter, {{"grid_sort_vs_stable_sort", "gridThroughTheNineOrders", "stableSortOfPlainRecords"},
                   {"grid_fill_2000_vs_200", "fillGrid/2000", "fillGrid/200"}});
    if (!narrowed) {
        std::printf("ratio box_rss_100_vs_10_opens %.3f\n", memory.rssRatio);
        std::printf("ratio cells_made_100_vs_10_opens %.3f\n", memory.cellsRatio);
    }
    benchmark::Shutdown();
    return timed ? 0 : 1;
}
