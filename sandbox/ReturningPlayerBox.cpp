#include "sandbox/ReturningPlayerBox.h"

#include "sandbox/PlayerRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kDeckCapacity = 45;
// A first-form Ember to power up, three more growth stones (five with the starter's two), a
// Ripple to sell, an Umbra and a Halo to spare.
constexpr int kFurtherUnits[] = {1, 90, 90, 90, 4, 13, 10};

}  // namespace

void fillReturningPlayerBox(World& world, PlayerRecord& player) {
    player.deckCapacity = kDeckCapacity;
    for (int unitId : kFurtherUnits) world.addUnit(player, unitId);
}

}  // namespace sandbox
