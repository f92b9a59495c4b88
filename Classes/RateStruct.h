#pragma once

#include <string>

// A bonus on an area or a stage: which kind of reward it raises, by how much and until when.
struct RateStruct {
    // Display label of the bonus kind; empty when there is no bonus.
    std::string label;
    // The rate: 2.0 doubles.
    float value = 0.0f;
    // 0 none, 1 experience, 2 drop, 3 coin, 4 material, 6 stamina.
    int kind = 0;
    // End of the bonus in seconds since the epoch; -1 when none is known.
    int endAt = -1;
};
