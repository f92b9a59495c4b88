#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/core/Layer.h"

// Announces the players who join a battle: one banner per newcomer, the name followed by
// "さんが乱入しました", sliding in from the right, holding, then sliding out to the left and fading,
// the banners of one change one below the other. Main thread only.
class BattleIntrudeEffectLayer : public engine::Layer {
public:
    static constexpr const char* kBannerImage = "Battle/images/text_b_bg.png";
    static constexpr const char* kSuffix = "さんが乱入しました";
    static constexpr float kFontSize = 36;
    static constexpr float kFirstY = 150;
    static constexpr float kRowHeight = 50;
    static constexpr float kSlideOut = 566;

    static BattleIntrudeEffectLayer* create();

    // The banner of the participant of that server index at that position (0-2) of its change.
    void playIntrudeEffect(int playerIndex, int position, std::string name);
    // The text colour of a banner by the participant's server index.
    static engine::Color3B colorOf(int playerIndex);
};
