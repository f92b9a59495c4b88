#include "Classes/BattleEffectMasterDataManager.h"

#include <rapidjson/document.h>

#include "Classes/MasterJsonReader.h"

namespace kiv {

namespace {

float floatField(const rapidjson::Value& record, const char* key) {
    return static_cast<float>(MasterJsonReader::number(record, key));
}

}  // namespace

std::map<int, BattleEffectMasterData> BattleEffectMasterDataManager::masters;

void BattleEffectMasterDataManager::init(const rapidjson::Document& document) {
    masters.clear();
    const rapidjson::Value* table = MasterJsonReader::member(document, "effects");
    if (table == nullptr || !table->IsObject()) return;
    for (const auto& entry : table->GetObject()) {
        const rapidjson::Value& record = entry.value;
        if (!record.IsObject()) continue;
        BattleEffectMasterData effect;
        effect.id = MasterJsonReader::intOrZero(record, "id");
        effect.isFullScreen = MasterJsonReader::isTrue(record, "is_full_screen");
        effect.damagePopAt = floatField(record, "damage_pop_at");
        effect.length = floatField(record, "length");
        effect.yS = floatField(record, "y_s");
        effect.yM = floatField(record, "y_m");
        effect.yL = floatField(record, "y_l");
        effect.particleStartAt = floatField(record, "particle_start_at");
        effect.particleY = floatField(record, "particle_y");
        effect.seAt = floatField(record, "se_at");
        effect.name = MasterJsonReader::text(record, "name");
        effect.se = MasterJsonReader::text(record, "se");
        masters[effect.id] = std::move(effect);
    }
}

}  // namespace kiv
