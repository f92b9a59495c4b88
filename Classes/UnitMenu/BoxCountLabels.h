#pragma once

namespace engine {
class Label;
}

// The count of units held against the box capacity ("38" beside "/100"), which pulses red while
// the box holds more units than it may. Main thread only.
struct BoxCountLabels {
    engine::Label* count = nullptr;     // "monsterNumLabel"
    engine::Label* capacity = nullptr;  // "boxCapacityLabel"
    double elapsed = 0;

    // The count stands right before the capacity, written with the format ("/%d" by default).
    void show(int held, int boxCapacity, const char* capacityFormat = "/%d");
    // Once a frame: the pulse while the box is over its capacity, white otherwise.
    void update(float dt);
};
