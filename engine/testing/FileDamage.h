#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// The ways a store's file is found damaged after a crash, a full disk or a bad flash sector.
enum class FileDamage {
    Garbage,       // bytes that were never a store
    Truncated,     // cut to half its length
    HeaderZeroed,  // its first 100 bytes zeroed
};

std::vector<FileDamage> allFileDamages();
const char* nameOf(FileDamage damage);
// Damages the file in place; false when it cannot be read or written.
bool damageFile(const std::string& path, FileDamage damage);

}  // namespace engine::testing
