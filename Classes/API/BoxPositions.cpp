/*
 * Filters positions against the cached player's box as it is at the call: with 3 units held, -1,
 * 0, 2 and 3 come out as 0 and 2, and repeats are kept.
 */
#include "Classes/API/BoxPositions.h"

#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"
#include "engine/base/Number.h"

namespace HomeApi {

engine::Array* BoxPositions::heldInBox(const std::vector<int>& positions) {
    const int held = static_cast<int>(DataManager::getInstance()->getPlayer()->getKivs().size());
    engine::Array* array = engine::Array::create();
    for (int position : positions) {
        if (position >= 0 && position < held) array->add(engine::Number::create(position));
    }
    return array;
}

}  // namespace HomeApi
