// Loads the input as a version-check answer into the master-data tables, the way a successful
// version check does, then makes a unit of every kind it defined and asks it what the unit
// screens ask. The tables are emptied again after every input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Classes/Kiv.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/MasterData.h"
#include "tests/MasterDataLoading.h"
#include "tests/fuzz/FuzzSession.h"

namespace {

// Enough kinds to reach every branch without a large table costing seconds per input.
constexpr std::size_t kUnitsPerInput = 32;

void askUnit(const kiv::Kiv* unit, const kiv::Kiv* base) {
    (void)unit->getPower();
    (void)unit->getPrice();
    (void)unit->getMaxRarity();
    (void)unit->getExpAsMaterialOfBase(base);
    (void)unit->getActionExpAsMaterialOfBase(base);
    (void)unit->isValidMaterialForBase(base);
    (void)unit->isSameEvolveSeries(base);
    (void)unit->getLvString();
    (void)unit->getSkillString();
    (void)unit->getNatureName();
    (void)unit->getHomeImageName();
    (void)unit->createEvolvedKiv();
}

void makeUnitsOfEveryKind() {
    const kiv::Kiv* base = nullptr;
    std::size_t made = 0;
    for (const auto& [id, master] : kiv::KivMasterDataManager::masters) {
        if (made++ == kUnitsPerInput) break;
        const kiv::Kiv* atTop = kiv::Kiv::createWithLv(id, master->maxLv, master->skill.lvMax, 0, id);
        const kiv::Kiv* fromExp = kiv::Kiv::createWithExp(id, 1000, 1, 100, 1);
        askUnit(atTop, base != nullptr ? base : fromExp);
        askUnit(fromExp, atTop);
        base = atTop;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kivfuzz::beginInput();
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (kivtest::loadMasterData(text)) {
        kivfuzz::boundLevelScans();
        (void)kiv::MasterData::getMaxPlayerLevel();
        makeUnitsOfEveryKind();
    }
    kivtest::clearMasterData();
    kivfuzz::endInput();
    return 0;
}
