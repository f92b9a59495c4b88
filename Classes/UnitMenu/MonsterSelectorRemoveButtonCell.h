#pragma once

#include "Classes/UnitMenu/MonsterSortableCell.h"

// The "remove" pseudo cell that stands first in a grid of the remove-button mode: no unit, tag 0,
// and sort keys that keep it first in every order. Main thread only.
class MonsterSelectorRemoveButtonCell : public MonsterSortableCell {
public:
    static constexpr const char* kImage = "square_fellow_face_remove.png";
    // The name a script taps it by, like the grid's unit cells ("unitCell").
    static constexpr const char* kName = "unitRemoveCell";

    // Null when its image cannot be found.
    static MonsterSelectorRemoveButtonCell* create();
    bool init() override;

    void displaySortData() override {}
    int getElementOrder() const override { return kFirst; }
    int getTypeOrder() const override { return kFirst; }
    int getRarityOrder() const override { return kTop; }
    int getLevelOrder() const override { return kTop; }
    int getCostOrder() const override { return kTop; }
    int getHPOrder() const override { return kTop; }
    int getAttackOrder() const override { return kTop; }
    int getIntelligenceOrder() const override { return kTop; }
    int getIdOrder() const override { return kFirst; }
    int getDefaultOrder() const override { return kFirst; }

private:
    static constexpr int kFirst = -1;
    static constexpr int kTop = 2147483647;
};
