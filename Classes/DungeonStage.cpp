/*
 * Turns server data into a Stage and a rate into its display text.
 */
#include "Classes/DungeonStage.h"

#include <cstdio>

#include "Classes/DungeonArea.h"
#include "engine/base/Dictionary.h"

namespace Dungeon {

namespace {
constexpr int kStaminaKind = 6;
}

// The area's id and name and the battle's id and server are not read here; callers that need them
// must set them.
Stage Stage::stageFromDictionary(const engine::Dictionary* dictionary) {
    Stage stage;
    if (dictionary == nullptr) {
        return stage;
    }
    stage.name = dictionary->stringValue("name");
    stage.id = dictionary->intValue("id");
    stage.bg = dictionary->stringValue("bg");
    stage.clear = dictionary->boolValue("clear");
    stage.stamina = dictionary->intValue("stamina");
    stage.waveNum = dictionary->intValue("wave_num");
    stage.isNew = dictionary->boolValue("is_new");
    stage.isHard = dictionary->boolValue("is_hard");
    stage.difficulty = dictionary->intValue("difficulty");
    // Without a "rate" dictionary the stage keeps its default rate.
    if (const engine::Dictionary* rate = dictionary->getDictionary("rate")) {
        stage.rate = Area::rateStructFromDictionary(rate, false, true);
    }
    return stage;
}

std::string Stage::formattedRateString(const RateStruct& rate) {
    char text[64];
    // 0.5 is exact in binary, so comparing with == works; other kinds at 0.5 read "×0.5".
    if (rate.kind == kStaminaKind && rate.value == 0.5f) {
        std::snprintf(text, sizeof text, "×1/%d", 2);
        return text;
    }
    // Rounding to one decimal comes before the ".0" is cut: 2 gives "×2.0", then "×2", while 1.5
    // stays "×1.5".
    std::snprintf(text, sizeof text, "×%.1f", static_cast<double>(rate.value));
    std::string formatted = text;
    const std::string wholeSuffix = ".0";
    if (formatted.size() >= wholeSuffix.size() &&
        formatted.compare(formatted.size() - wholeSuffix.size(), wholeSuffix.size(), wholeSuffix) == 0) {
        formatted.erase(formatted.size() - wholeSuffix.size());
    }
    return formatted;
}

}  // namespace Dungeon
