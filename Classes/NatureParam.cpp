/*
 * Turns one nature's JSON object into grades and ratio tables, then answers ratio lookups from
 * them. setParams stores a grade text per parameter and one grade-to-ratio map per tier; getRatio
 * gets the grade through gradeOf and searches the map at the tier's index. A gap on the way ends
 * in 1.0, so the result can be used as a plain factor.
 */
#include "Classes/NatureParam.h"

#include <rapidjson/document.h>

#include <array>

#include "Classes/MasterJsonReader.h"

namespace {

using kiv::MasterJsonReader;

std::map<std::string, float> tierRatios(const rapidjson::Value* tier) {
    std::map<std::string, float> result;
    if (tier == nullptr || !tier->IsObject()) return result;
    for (const auto& entry : tier->GetObject()) {
        if (!entry.value.IsNumber()) continue;
        // emplace keeps the first of a repeated grade
        result.emplace(std::string(entry.name.GetString(), entry.name.GetStringLength()),
                       static_cast<float>(entry.value.GetDouble()));
    }
    return result;
}

}  // namespace

// Meant for a fresh object: ratios is appended to, so after a second call the first four maps
// would still answer.
void NatureParam::setParams(const rapidjson::Value& value) {
    id = MasterJsonReader::intOrZero(value, "id");
    name = MasterJsonReader::text(value, "name");
    const rapidjson::Value* variation = MasterJsonReader::member(value, "valiation");
    if (variation != nullptr && variation->IsObject()) {
        hpGrade = MasterJsonReader::text(*variation, "hp");
        attackGrade = MasterJsonReader::text(*variation, "atk");
        intelligenceGrade = MasterJsonReader::text(*variation, "int");
    }
    static const std::array<const char*, 4> kTiers = {"normal", "rare", "s_rare", "ss_rare"};
    // A missing tier still adds an empty map, which keeps the indexes fixed: 0 is "normal", 3 is
    // "ss_rare".
    for (const char* tier : kTiers) ratios.push_back(tierRatios(MasterJsonReader::member(value, tier)));
}

float NatureParam::getRatio(int parameter, int tier) const {
    const std::string* grade = gradeOf(parameter);
    if (grade == nullptr || grade->empty()) return 1.0f;
    if (tier < 0 || static_cast<std::size_t>(tier) >= ratios.size()) return 1.0f;
    // A tier holds a few one-letter grades: a walk that compares the first letter before the
    // rest beats the tree's search, which compares every key it passes in full.
    for (const auto& [name, ratio] : ratios[tier]) {
        // The grade is not empty and the sizes match, so name[0] is a real character.
        if (name.size() == grade->size() && name[0] == (*grade)[0] && name == *grade) return ratio;
    }
    return 1.0f;
}

const std::string* NatureParam::gradeOf(int parameter) const {
    switch (parameter) {
    case HitPoints: return &hpGrade;
    case Attack: return &attackGrade;
    case Intelligence: return &intelligenceGrade;
    default: return nullptr;
    }
}
