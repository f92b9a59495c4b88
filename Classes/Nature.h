#pragma once

#include <rapidjson/fwd.h>

#include <map>
#include <string>

#include "Classes/NatureParam.h"

// The nature table of the last version check that carried one; null before the first. Each load
// replaces the map whole.
extern std::map<int, NatureParam>* g_NatureParamTable;

namespace kiv {

// Looks up how a unit's nature scales its parameters. Main thread only.
class Nature {
public:
    struct Ratios {
        float hp = 1.0f;
        float attack = 1.0f;
        float intelligence = 1.0f;
    };

    // Replaces the table from "kiv_characters"; leaves it as it was when that is not an object.
    static void initWithJson(const rapidjson::Document& document);

    // 1.0 without a table, for an unknown nature and for every missing grade or tier. Rarities
    // 1-2, 3-4, 5-6 and 7-8 use the tiers "normal", "rare", "s_rare" and "ss_rare".
    static float getNatureRatio(int parameter, int natureId, int rarity);
    static float getHPRatio(int natureId, int rarity);
    static float getAttackRatio(int natureId, int rarity);
    static float getIntelligenceRatio(int natureId, int rarity);
    // The three ratios above at once, the nature looked up once.
    static Ratios getRatios(int natureId, int rarity);
    // Empty without a table or for an unknown nature.
    static std::string getNatureName(int natureId);
};

}  // namespace kiv
