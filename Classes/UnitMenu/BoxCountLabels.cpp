/*
 * Writes the box count beside its capacity and recolours the count from a running clock; either
 * label may be missing.
 */
#include "Classes/UnitMenu/BoxCountLabels.h"

#include <cstdio>

#include "Classes/DataManager.h"
#include "Classes/WarningPulse.h"
#include "engine/ui/Label.h"

void BoxCountLabels::show(int held, int boxCapacity, const char* capacityFormat) {
    char text[32];
    if (capacity != nullptr) {
        std::snprintf(text, sizeof text, capacityFormat, boxCapacity);
        capacity->setString(text);
    }
    if (count == nullptr) return;
    std::snprintf(text, sizeof text, "%d", held);
    count->setString(text);
    // The capacity text is set first because its width decides this place: a capacity at x 300 and
    // 40 wide puts the count at 260.
    if (capacity != nullptr) count->setPositionX(capacity->getPositionX() - capacity->getContentSize().width);
}

void BoxCountLabels::update(float dt) {
    elapsed += dt;
    if (count == nullptr) return;
    count->setColor(DataManager::sharedDataManager()->isKivBoxOverSize() ? kiv::warningPulseOnWhite(elapsed)
                                                                          : engine::Color3B::WHITE);
}
