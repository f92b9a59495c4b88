#pragma once

#include <string>

#include <rapidjson/document.h>

namespace HomeApi {

// One co-operative battle under way that the player may join. The host is the first fellow of
// the listed battle.
struct JoinableBattle {
    std::string battleId;
    std::string stageName;
    std::string areaName;
    int stamina = 0;
    int stageId = 0;
    bool isHard = false;
    int difficulty = 0;
    int waveMax = 0;
    int wave = 0;
    bool isHelper = false;
    int hostUserId = 0;
    std::string hostName;
    int hostLv = 0;
    int hostIcon = 0;

    // Any value reads: missing or mistyped members keep their defaults.
    static JoinableBattle fromJson(const rapidjson::Value& value);
};

}  // namespace HomeApi
