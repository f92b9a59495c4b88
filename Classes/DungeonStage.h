#pragma once

#include <string>

#include "Classes/RateStruct.h"

namespace engine {
class Dictionary;
}

namespace Dungeon {

// One stage of an area: what the selection screens show and what a battle needs. Copied by value.
class Stage {
public:
    int id = 0;
    std::string name;
    std::string areaName;
    int stamina = 0;
    int waveNum = 0;
    bool clear = false;
    int areaId = 0;
    std::string bg;
    // Filled by the flows that enter or join a battle; empty until then.
    std::string battleId;
    std::string battleServer;
    bool isNew = false;
    int difficulty = 0;
    bool isHard = false;
    RateStruct rate;

    // A stage read from a server dictionary; absent or mistyped values read as 0, empty or false.
    // A null dictionary gives a default stage.
    static Stage stageFromDictionary(const engine::Dictionary* dictionary);

    RateStruct getRateStruct() const { return rate; }

    // "×2", "×1.5", "×10"; a halved stamina cost reads "×1/2".
    static std::string formattedRateString(const RateStruct& rate);
};

}  // namespace Dungeon
