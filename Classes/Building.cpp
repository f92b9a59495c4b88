/*
 * Reads one building level from a dictionary and looks up its ratio in a table, treating an empty
 * slot as the neutral ratio 1.0.
 */
#include "Classes/Building.h"

#include <cmath>

#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

std::unique_ptr<Building> Building::create(BuildingType type, kiv::Element element,
                                           const engine::Dictionary* dictionary) {
    if (dictionary == nullptr || dictionary->getNumber("lv") == nullptr || dictionary->getNumber("mat") == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d building without lv or mat", __PRETTY_FUNCTION__, __LINE__);
        return nullptr;
    }
    auto building = std::make_unique<Building>();
    building->lv = dictionary->intValue("lv");
    building->mat = dictionary->intValue("mat");
    // From here on a missing key gets a default, so an entry without "effect" has ratio 1.0 and a
    // bonus of 0 percent.
    building->effect = dictionary->doubleValue("effect", 1.0);
    building->prevMat = dictionary->intValue("prev_mat", 0);
    building->nextMat = dictionary->intValue("next_mat", 0);
    building->isMaxLv = dictionary->boolValue("is_max_lv", false);
    building->type = type;
    building->element = element;
    return building;
}

float Building::getEffectRatio(Table table, BuildingType type, kiv::Element element) {
    const int row = static_cast<int>(type);
    const int column = static_cast<int>(element);
    if (row < 0 || static_cast<std::size_t>(row) >= table.size()) return 1.0f;
    // Checked against its own row, as rows may differ in length, and only once the row is known to
    // exist.
    if (column < 0 || static_cast<std::size_t>(column) >= table[row].size()) return 1.0f;
    const Building* building = table[row][column];
    return building == nullptr ? 1.0f : static_cast<float>(building->effect);
}

// Rounding comes before the cast because 1.15 * 100.0 is slightly below 115 in binary; cutting it
// off would give 14 instead of 15.
int Building::getEffectPercentage() const { return static_cast<int>(std::round(effect * 100.0) - 100.0); }
