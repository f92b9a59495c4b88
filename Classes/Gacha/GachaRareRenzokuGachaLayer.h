#pragma once

#include "Classes/Gacha/GachaRareGachaLayer.h"

// The rare-stone eleven-draw (layout "GachaCCB/GachaRareRenzokuGachaLayer"): as the single draw,
// for 11 units at once; every drawn unit of a maximum rarity above 5 is posted to the guild
// chat, and the chance line stays empty. Main thread only.
class GachaRareRenzokuGachaLayer : public GachaRareGachaLayer {
public:
    static constexpr const char* kSource = "jni/../../Classes/Gacha/GachaRareRenzokuGachaLayer";
    static constexpr int kStonesPerDraw = 250;

    static GachaRareRenzokuGachaLayer* create();

    int getRequiredVcQuantity() const override { return kStonesPerDraw; }
    void doGacha() override;
    void updateLabel() override;

protected:
    const char* ownLayout() const override;
    std::vector<int> idsToPost() const override;
};
