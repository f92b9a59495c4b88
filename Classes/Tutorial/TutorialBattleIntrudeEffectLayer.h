#pragma once

#include <array>
#include <string>

#include "Classes/Battle/BattleIntrudeEffectLayer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The join banners of the tutorial battle: three slots whose banners slide in and stay until the
// script slides them out. Main thread only.
class TutorialBattleIntrudeEffectLayer : public BattleIntrudeEffectLayer {
public:
    static constexpr int kSlots = 3;

    static TutorialBattleIntrudeEffectLayer* create();

    void prepareLayer(int playerIndex, int order, const std::string& name);
    void assignBackground(int slot);
    void assignLabel(int colourIndex, int slot, const std::string& name);
    void slideIn(int slot);
    void slideOut(int slot);

    // Null while the slot has no banner.
    engine::Sprite* getBackground(int slot) const { return inSlots(slot) ? backgrounds[slot] : nullptr; }
    engine::Label* getLabel(int slot) const { return inSlots(slot) ? labels[slot] : nullptr; }

private:
    static bool inSlots(int slot) { return slot >= 0 && slot < kSlots; }
    static float slotY(int slot) { return 50.0f * static_cast<float>(3 - slot); }

    std::array<engine::Sprite*, kSlots> backgrounds{};  // children while shown
    std::array<engine::Label*, kSlots> labels{};
};
