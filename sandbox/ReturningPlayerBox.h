#pragma once

namespace sandbox {

class World;
struct PlayerRecord;

// The returning player's units beyond the starter box: enough that one deck can hold six units
// within the deck capacity, and that at least eight units stand outside every deck (a power-up
// base, five materials, one to sell and a spare), and a unit that can evolve with its materials
// and the gold for it. The starter deck keeps its empty slot.
void fillReturningPlayerBox(World& world, PlayerRecord& player);

}  // namespace sandbox
