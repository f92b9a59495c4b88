#pragma once

#include <string>

#include "Classes/UnitMenu/BoxCountLabels.h"
#include "Classes/UnitMenu/MonsterDeckChoiceLayer.h"

namespace engine {
class Sprite;
}

// Changes one slot of the current deck: it shows the slot's unit, and the unit the player
// chooses takes the slot, or swaps places with it when it already sits elsewhere in the deck.
// The count of units held pulses red while the box holds more than its capacity. Main thread
// only.
class MonsterDeckReplaceLayer : public MonsterDeckChoiceLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterDeckReplaceLayer";

    static MonsterDeckReplaceLayer* create();

    MonsterDeckReplaceLayer();

    // Called right after loading: the slot 0 to 5 of the current deck to replace.
    void setDeckIndex(int slot);
    int getDeckIndex() const { return targetSlot_; }
    // An empty slot shows the empty face and no texts.
    void updateTargetMonsterLayer(const kiv::Kiv* unit);
    void updateLabel();
    void updateScrollView();
    void onSelected(kiv::Kiv* unit, int boxIndex) override;
    void onBackButtonPushed() override;
    int getSortSaveType() override;
    void update(float dt) override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    const char* source() const override { return kSource; }

private:
    engine::Node* targetMonsterLayer_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Label* costLabel_ = nullptr;
    engine::Label* hpLabel_ = nullptr;
    engine::Label* attackLabel_ = nullptr;
    engine::Label* intelLabel_ = nullptr;
    engine::Sprite* faceIcon_ = nullptr;
    engine::Label* lvLabel_ = nullptr;
    engine::Node* downerBar_ = nullptr;
    BoxCountLabels counter_;

    int targetSlot_ = 0;
    int deckCapacity_ = 0;
    int otherCost_ = 0;
};
