#pragma once

#include <vector>

#include "sandbox/UnitRecord.h"

namespace sandbox {

class MasterCatalog;

// A power-up decided by the client's rules: the gold it costs, and the base as its materials
// make it at a success grade (1 plain, 2 great, 3 superb).
class PowerUpOutcome {
public:
    explicit PowerUpOutcome(const MasterCatalog& catalog) : catalog_(catalog) {}

    // The base's level x (100 below its highest level, 25 at it) x the materials + 1000.
    int price(const UnitRecord& base, std::size_t materialCount) const;
    // Experience: each material's level x its base experience (x 1.5 of the base's element),
    // all times 1, 1.5 or 2 by the grade; action experience from the materials of the base's
    // series; a skill level for each material of the base's skill; each held at its maximum.
    UnitRecord grown(const UnitRecord& base, const std::vector<UnitRecord>& materials, int grade) const;

private:
    int experienceOf(const UnitRecord& material, const UnitRecord& base) const;
    int actionExperienceOf(const UnitRecord& material, const UnitRecord& base) const;
    bool raisesSkill(const UnitRecord& material, const UnitRecord& base) const;

    const MasterCatalog& catalog_;
};

}  // namespace sandbox
