#pragma once

#include <string>
#include <vector>

#include "Classes/DungeonStage.h"
#include "Classes/RateStruct.h"

namespace engine {
class Dictionary;
class Sprite;
}

namespace Dungeon {

// One area of a world, or a special (time-limited) area: its normal and hard stages and the
// bonuses of both modes. Copied by value.
class Area {
public:
    int id = 0;
    std::string name;
    std::string description;
    // In the order received.
    std::vector<Stage> normalStages;
    std::vector<Stage> hardStages;
    // A mode without stages counts as cleared; all four flags stay false when the area came
    // without a stage list.
    bool normalCleared = false;
    bool hardCleared = false;
    bool normalHasNew = false;
    bool hardHasNew = false;
    std::string background;
    int x = 0;
    int y = 0;
    int difficulty = 0;
    bool isSpecial = false;
    RateStruct normalRate;
    RateStruct hardRate;
    // Opening time in seconds since the epoch; 0 when the area has none.
    int startAt = 0;
    int endAt = 0;

    static Area areaFromDictionary(const engine::Dictionary* dictionary);

    // The first of "drop", "coin", "xp", "material" and "stamina" whose rate is above 1.0. With
    // end times required an entry counts only with both "value" and "end_at", and each such entry
    // passed over leaves its end time behind. The hard-mode flag does not change the result.
    static RateStruct rateStructFromDictionary(const engine::Dictionary* dictionary, bool hardMode,
                                               bool endTimeRequired);

    RateStruct getRateStruct(bool hard) const { return hard ? hardRate : normalRate; }

    // Time left until endAt on the engine clock: -1 without an end time, negative once closed.
    int getRestSeconds() const;
    int getRestDays() const;
    int getRestHours() const;
    int getRestMinutes() const;

    // The area's background image, or null when there is none of that name.
    engine::Sprite* getBackgroundSprite() const;

private:
    int restIn(float secondsPerUnit) const;
    void readStages(const engine::Dictionary* dictionary);
    void readRates(const engine::Dictionary* dictionary);
};

}  // namespace Dungeon
