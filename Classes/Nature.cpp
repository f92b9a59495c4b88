/*
 * Keeps one process-wide table of natures, keyed by id, and answers ratio and name queries from
 * it. initWithJson has to run first; until then, and for unknown ids, the single-ratio queries
 * give 1 and the name is empty. A rarity is turned into a tier before the ratio is read.
 */
#include "Classes/Nature.h"

#include <rapidjson/document.h>

#include <memory>

#include "Classes/MasterJsonReader.h"

std::map<int, NatureParam>* g_NatureParamTable = nullptr;

namespace {

// Frees the last table when the process exits.
struct NatureTableOwner {
    ~NatureTableOwner() {
        delete g_NatureParamTable;
        g_NatureParamTable = nullptr;
    }
} natureTableOwner;

// The pointer goes into the table and dies with the next initWithJson, so callers use it at once
// and do not keep it.
const NatureParam* findNature(int natureId) {
    if (g_NatureParamTable == nullptr) return nullptr;
    const auto found = g_NatureParamTable->find(natureId);
    return found == g_NatureParamTable->end() ? nullptr : &found->second;
}

// Rarities 1-2 read tier 0, 3-4 tier 1 and so on (0 too reads tier 0).
int tierOf(int rarity) { return static_cast<int>((static_cast<long long>(rarity) - 1) / 2); }

}  // namespace

namespace kiv {

void Nature::initWithJson(const rapidjson::Document& document) {
    const rapidjson::Value* natures = MasterJsonReader::member(document, "kiv_characters");
    // A document without this object leaves the current table in use.
    if (natures == nullptr || !natures->IsObject()) return;
    auto table = std::make_unique<std::map<int, NatureParam>>();
    for (const auto& entry : natures->GetObject()) {
        NatureParam nature;
        nature.setParams(entry.value);
        table->emplace(nature.id, std::move(nature));  // the first of a repeated id stays
    }
    // The old table is freed only once the new one is complete.
    delete g_NatureParamTable;
    g_NatureParamTable = table.release();
}

float Nature::getNatureRatio(int parameter, int natureId, int rarity) {
    const NatureParam* nature = findNature(natureId);
    return nature == nullptr ? 1.0f : nature->getRatio(parameter, tierOf(rarity));
}

// One lookup serves all three ratios, where the separate getters would each search the table.
Nature::Ratios Nature::getRatios(int natureId, int rarity) {
    const NatureParam* nature = findNature(natureId);
    if (nature == nullptr) return Ratios();
    const int tier = tierOf(rarity);
    return Ratios{nature->getRatio(NatureParam::HitPoints, tier), nature->getRatio(NatureParam::Attack, tier),
                  nature->getRatio(NatureParam::Intelligence, tier)};
}

float Nature::getHPRatio(int natureId, int rarity) {
    return getNatureRatio(NatureParam::HitPoints, natureId, rarity);
}

float Nature::getAttackRatio(int natureId, int rarity) {
    return getNatureRatio(NatureParam::Attack, natureId, rarity);
}

float Nature::getIntelligenceRatio(int natureId, int rarity) {
    return getNatureRatio(NatureParam::Intelligence, natureId, rarity);
}

std::string Nature::getNatureName(int natureId) {
    const NatureParam* nature = findNature(natureId);
    return nature == nullptr ? std::string() : nature->name;
}

}  // namespace kiv
