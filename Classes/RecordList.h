#pragma once

#include <vector>

#include "engine/base/ValuePoolAllocator.h"

namespace kiv {

// The list type of the master records' lists (a kind's roulettes, a roulette's cells). A master
// data load makes them by the ten thousand and the load before drops as many, so their storage
// comes from the small-block pool of the engine's values rather than the global allocator: taking
// and giving back a block is a pointer move there.
template <class T>
using RecordList = std::vector<T, engine::ValuePoolAllocator<T>>;

}  // namespace kiv
