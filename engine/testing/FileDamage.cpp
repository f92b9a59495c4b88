/*
 * Overwrites a file with a damaged form of its own contents: damageFile reads it whole, alters the
 * bytes in memory and writes them back.
 */
#include "engine/testing/FileDamage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace engine::testing {

// Kept by hand: a new kind must be added here and to both switches.
std::vector<FileDamage> allFileDamages() { return {FileDamage::Garbage, FileDamage::Truncated, FileDamage::HeaderZeroed}; }

const char* nameOf(FileDamage damage) {
    switch (damage) {
        case FileDamage::Garbage: return "garbage";
        case FileDamage::Truncated: return "truncated";
        case FileDamage::HeaderZeroed: return "header zeroed";
    }
    return "?";
}

bool damageFile(const std::string& path, FileDamage damage) {
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    switch (damage) {
        // An empty file grows to 512 bytes, while one of 2000 keeps its length.
        case FileDamage::Garbage: bytes.assign(std::max<std::size_t>(bytes.size(), 512), '\x5a'); break;
        case FileDamage::Truncated: bytes.resize(bytes.size() / 2); break;
        // The min keeps the fill inside a file shorter than 100 bytes.
        case FileDamage::HeaderZeroed: std::fill_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 100), '\0'); break;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace engine::testing
