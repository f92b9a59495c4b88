/*
 * Fills the battle-effect table. init gives the shared table replacer the "effects" array name and
 * readEffect, which turns one JSON record into a struct through the list of keys and member
 * pointers, so a new column needs a member and a line in that list.
 */
#include "Classes/BattleEffectMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterRecordReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

using Effect = BattleEffectMasterData;

const MasterRecordReader<Effect> kEffectFields{
    {"id", &Effect::id},
    {"is_full_screen", &Effect::isFullScreen},
    {"damage_pop_at", &Effect::damagePopAt},
    {"length", &Effect::length},
    {"y_s", &Effect::yS},
    {"y_m", &Effect::yM},
    {"y_l", &Effect::yL},
    {"particle_start_at", &Effect::particleStartAt},
    {"particle_y", &Effect::particleY},
    {"se_at", &Effect::seAt},
    {"name", &Effect::name},
    {"se", &Effect::se},
};

// Assigns the whole struct, so nothing that into held before survives the read.
void readEffect(const rapidjson::Value& record, Effect& into) { into = kEffectFields.read(record); }

}  // namespace

std::map<int, BattleEffectMasterData> BattleEffectMasterDataManager::masters;

void BattleEffectMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::RecordId>(masters, document, "effects", readEffect);
}

}  // namespace kiv
