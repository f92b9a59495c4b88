#pragma once

#include <memory>
#include <vector>

#include "Classes/KivEnums.h"

namespace engine {
class Dictionary;
}  // namespace engine

// The first index of the building table; each row scales one unit parameter.
enum class BuildingType : int { hp = 0, attack = 1, intelligence = 2 };

// One level of a guild investment: the ratio it gives the parameters of units of its element.
class Building {
public:
    // Rows by BuildingType, columns by element; null where there is no building.
    using Table = std::vector<std::vector<Building*>>;

    // Null (logged) when the dictionary lacks "lv" or "mat".
    static std::unique_ptr<Building> create(BuildingType type, kiv::Element element,
                                            const engine::Dictionary* dictionary);

    // 1.0 when the table has no building at that row and element.
    static float getEffectRatio(Table table, BuildingType type, kiv::Element element);

    // The bonus in percent: 1.05 gives 5, 0.95 gives -5.
    int getEffectPercentage() const;

    int lv = 0;
    int mat = 0;
    double effect = 1.0;
    int prevMat = 0;
    int nextMat = 0;
    bool isMaxLv = false;
    BuildingType type = BuildingType::hp;
    kiv::Element element = kiv::Element::none;
};
