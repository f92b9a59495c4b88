/*
 * Builds an Area from a received dictionary and tells how long it stays open. areaFromDictionary()
 * reads the plain fields first, because readStages() copies the area's name and id into its
 * stages; readRates() then picks one bonus for each mode. A missing dictionary or part leaves the
 * defaults in place instead of failing. The time left is worked out from endAt at each call, so it
 * follows the engine clock.
 */
#include "Classes/DungeonArea.h"

#include <algorithm>
#include <cstdint>

#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/platform/Clock.h"

namespace Dungeon {

namespace {

struct BonusKey {
    const char* key;
    const char* label;
    int kind;
};

// The order decides which bonus wins when several raise their reward.
constexpr BonusKey kBonusKeys[] = {
    {"drop", "ドロップ", 2}, {"coin", "ゴールド", 3}, {"xp", "EXP", 1},
    {"material", "資材", 4}, {"stamina", "スタミナ", 6},
};

bool allCleared(const std::vector<Stage>& stages) {
    return std::all_of(stages.begin(), stages.end(), [](const Stage& stage) { return stage.clear; });
}

bool anyNew(const std::vector<Stage>& stages) {
    return std::any_of(stages.begin(), stages.end(), [](const Stage& stage) { return stage.isNew; });
}

// The name comes from the server; it must stay inside the background folder.
bool isPlainImageName(const std::string& name) {
    // A name with a single slash passes and is looked up below the folder; two dots in a row are
    // refused anywhere, even in "a..b".
    return name.find("..") == std::string::npos;
}

}  // namespace

RateStruct Area::rateStructFromDictionary(const engine::Dictionary* dictionary, bool /*hardMode*/,
                                          bool endTimeRequired) {
    RateStruct rate;
    if (dictionary == nullptr) {
        return rate;
    }
    for (const BonusKey& bonus : kBonusKeys) {
        const engine::Dictionary* entry = dictionary->getDictionary(bonus.key);
        if (entry == nullptr) {
            continue;
        }
        const engine::Number* value = entry->getNumber("value");
        const engine::Number* endAt = entry->getNumber("end_at");
        // Without required end times, an "end_at" that is present is ignored and rate.endAt keeps
        // its default.
        if (value == nullptr || (endTimeRequired && endAt == nullptr)) {
            continue;
        }
        if (endTimeRequired) {
            rate.endAt = endAt->intValue();
        }
        const float factor = value->floatValue();
        // A factor of exactly 1.0 is no bonus. The first one above it wins, not the largest: with
        // drop 1.0, coin 1.5 and xp 2.0 the result is coin at 1.5.
        if (factor > 1.0f) {
            rate.value = factor;
            rate.label = bonus.label;
            rate.kind = bonus.kind;
            break;
        }
    }
    return rate;
}

Area Area::areaFromDictionary(const engine::Dictionary* dictionary) {
    Area area;
    if (dictionary == nullptr) {
        return area;
    }
    area.id = dictionary->intValue("id");
    area.name = dictionary->stringValue("name");
    area.description = dictionary->stringValue("description");
    area.background = dictionary->stringValue("background");
    area.x = dictionary->intValue("x");
    area.y = dictionary->intValue("y");
    area.difficulty = dictionary->intValue("difficulty");
    const engine::Number* startAt = dictionary->getNumber("start_at");
    const engine::Number* endAt = dictionary->getNumber("end_at");
    // Taken as a pair: if either is missing both stay 0, and getRestSeconds() then answers -1.
    if (startAt != nullptr && endAt != nullptr) {
        area.startAt = startAt->intValue();
        area.endAt = endAt->intValue();
    }
    area.readStages(dictionary);
    area.readRates(dictionary);
    return area;
}

void Area::readStages(const engine::Dictionary* dictionary) {
    const engine::Array* stages = dictionary->getArray("stages");
    if (stages == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < stages->count(); ++i) {
        const engine::Dictionary* stageDictionary = stages->getDictionary(i);
        if (stageDictionary == nullptr) {
            continue;
        }
        Stage stage = Stage::stageFromDictionary(stageDictionary);
        // These are copies, so changing the area's name or id later does not reach its stages.
        stage.areaName = name;
        stage.areaId = id;
        (stage.isHard ? hardStages : normalStages).push_back(std::move(stage));
    }
    // Worked out once from the finished lists; code that changes a stage or a list afterwards has
    // to renew these flags itself.
    normalHasNew = anyNew(normalStages);
    normalCleared = allCleared(normalStages);
    hardHasNew = anyNew(hardStages);
    hardCleared = allCleared(hardStages);
}

void Area::readRates(const engine::Dictionary* dictionary) {
    const engine::Dictionary* rate = dictionary->getDictionary("rate");
    // Without "rate" the "hard" entry is not read either, and both modes keep their default bonus.
    if (rate == nullptr) {
        return;
    }
    // Two shapes are accepted. With a "normal" entry, each bonus in it needs an end time; without
    // one, the bonuses lie directly in "rate" and count with "value" alone.
    if (const engine::Dictionary* normal = rate->getDictionary("normal")) {
        normalRate = rateStructFromDictionary(normal, false, true);
    } else {
        normalRate = rateStructFromDictionary(rate, false, false);
    }
    // The hard-mode bonus sits beside "rate" on the area itself.
    hardRate = rateStructFromDictionary(dictionary->getDictionary("hard"), true, true);
}

int Area::getRestSeconds() const {
    if (endAt == 0) {
        return -1;
    }
    // Subtracted in 64 bits. With endAt 1000 and the clock at 1003 the result is -3.
    return static_cast<int>(static_cast<std::int64_t>(endAt) - engine::clock::nowUnixSeconds());
}

int Area::restIn(float secondsPerUnit) const {
    const int seconds = getRestSeconds();
    // Zero and negative values pass through undivided, so -1 reads the same in each unit and a
    // negative result is always in seconds. With 5400 seconds left the callers get 0 days, 1 hour
    // and 90 minutes.
    if (seconds < 1) {
        return seconds;
    }
    return static_cast<int>(static_cast<float>(seconds) / secondsPerUnit);
}

int Area::getRestDays() const { return restIn(86400.0f); }

int Area::getRestHours() const { return restIn(3600.0f); }

int Area::getRestMinutes() const { return restIn(60.0f); }

engine::Sprite* Area::getBackgroundSprite() const {
    if (!isPlainImageName(background)) {
        QVLogger::log(QVLogger::Debug, "%s:%d refused background name", __PRETTY_FUNCTION__, __LINE__);
        // Callers have to expect null.
        return nullptr;
    }
    return kiv::createSprite("worlds/area_background/" + background + ".png");
}

}  // namespace Dungeon
