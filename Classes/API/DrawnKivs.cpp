/*
 * Counts the entries of "got" and treats that many units at the end of the player's list as the
 * drawn ones. The box from the same answer must therefore be applied before this runs.
 */
#include "Classes/API/DrawnKivs.h"

#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "engine/base/Array.h"

namespace HomeApi {

std::vector<kiv::Kiv*> DrawnKivs::markLastOfBox(const engine::Array* got) {
    std::vector<kiv::Kiv*> drawn;
    if (got == nullptr) return drawn;
    DataManager* data = DataManager::getInstance();
    const std::vector<kiv::Kiv*> units = data->getPlayer()->getKivs();
    const int held = static_cast<int>(units.size());
    // With 10 units held and 3 entries in "got", positions 7, 8 and 9 are marked.
    const int count = static_cast<int>(got->count());
    // More drawn than held: the positions before the first unit are skipped.
    for (int position = held - count; position < held; ++position) {
        if (position < 0) continue;
        data->setNewKivIndex(position, true);
        drawn.push_back(units[position]);
    }
    return drawn;
}

}  // namespace HomeApi
