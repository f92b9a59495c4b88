#pragma once

#include <rapidjson/fwd.h>

#include <map>
#include <string>
#include <vector>

// One nature a unit can be born with: a variation grade per parameter and, per rarity tier
// ("normal", "rare", "s_rare", "ss_rare"), the ratio of each grade.
class NatureParam {
public:
    enum ParameterType : int { HitPoints = 0, Attack = 1, Intelligence = 2 };

    NatureParam() = default;

    void setParams(const rapidjson::Value& value);
    // 1.0 when the parameter has no grade, the tier is not there or it has no entry for the grade.
    float getRatio(int parameter, int tier) const;

    int id = 0;
    std::string hpGrade;
    std::string attackGrade;
    std::string intelligenceGrade;
    std::string name;
    std::vector<std::map<std::string, float>> ratios;

private:
    const std::string* gradeOf(int parameter) const;
};
