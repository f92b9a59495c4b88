#include "Classes/BattleEffectMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/JsonFieldSet.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/MasterTableReader.h"

namespace kiv {

namespace {

enum Field { Id, IsFullScreen, DamagePopAt, Length, YS, YM, YL, ParticleStartAt, ParticleY, SeAt, Name, Se };

float floatOf(const rapidjson::Value& value) { return static_cast<float>(MasterJsonReader::number(value)); }

BattleEffectMasterData readEffect(const rapidjson::Value& record) {
    static const JsonFieldSet kFields{"id",       "is_full_screen",    "damage_pop_at", "length",
                                      "y_s",      "y_m",               "y_l",           "particle_start_at",
                                      "particle_y", "se_at",           "name",          "se"};
    BattleEffectMasterData effect;
    kFields.forEachField(record, [&effect](int field, const rapidjson::Value& value) {
        switch (field) {
        case Id: effect.id = MasterJsonReader::intOrZero(value); break;
        case IsFullScreen: effect.isFullScreen = value.IsTrue(); break;
        case DamagePopAt: effect.damagePopAt = floatOf(value); break;
        case Length: effect.length = floatOf(value); break;
        case YS: effect.yS = floatOf(value); break;
        case YM: effect.yM = floatOf(value); break;
        case YL: effect.yL = floatOf(value); break;
        case ParticleStartAt: effect.particleStartAt = floatOf(value); break;
        case ParticleY: effect.particleY = floatOf(value); break;
        case SeAt: effect.seAt = floatOf(value); break;
        case Name: effect.name = MasterJsonReader::text(value); break;
        case Se: effect.se = MasterJsonReader::text(value); break;
        }
    });
    return effect;
}

}  // namespace

std::map<int, BattleEffectMasterData> BattleEffectMasterDataManager::masters;

void BattleEffectMasterDataManager::init(const rapidjson::Document& document) {
    replaceRecordTable<TableKey::RecordId>(masters, document, "effects", readEffect);
}

}  // namespace kiv
