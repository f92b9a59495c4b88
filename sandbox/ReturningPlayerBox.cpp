#include "sandbox/ReturningPlayerBox.h"

#include "sandbox/PlayerRecord.h"
#include "sandbox/World.h"

namespace sandbox {

namespace {

constexpr int kDeckCapacity = 45;
// A first-form Ember to power up, three more growth stones (five with the starter's two), a
// Ripple to sell, an Umbra and a Halo to spare.
constexpr int kFurtherUnits[] = {1, 90, 90, 90, 4, 13, 10};
// A Sprout at its highest level with the two change stones it evolves with, and the gold the
// evolution costs (2 x 40 x 500) beside what the player held.
constexpr int kEvolvableUnit = 7;
constexpr int kEvolutionCoin = 40000;

}  // namespace

void fillReturningPlayerBox(World& world, PlayerRecord& player) {
    player.deckCapacity = kDeckCapacity;
    for (int unitId : kFurtherUnits) world.addUnit(player, unitId);
    world.addUnit(player, kEvolvableUnit);
    player.units.back().xp = MasterCatalog::unitXpForLevel(world.catalog().maxUnitLevel(kEvolvableUnit));
    for (int unitId : world.catalog().evolveMaterials(kEvolvableUnit)) world.addUnit(player, unitId);
    player.coin += kEvolutionCoin;
}

}  // namespace sandbox
