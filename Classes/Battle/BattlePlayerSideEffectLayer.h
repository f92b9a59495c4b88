#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/NodeLoadedListener.h"

class CountableLabelBMFont;

// The effects played over the four panels, by client order: shield, gravity, poison, blind, a
// miss caused by blindness, the struggle effect, damage numbers and counting heal and guard
// numbers. Each animation plays once and removes itself; on the fellow panels (orders 1-3) most
// are shown at 0.8. Main thread only.
class BattlePlayerSideEffectLayer : public engine::Layer, public engine::NodeLoadedListener {
public:
    static constexpr float kFellowScale = 0.8f;
    static constexpr int kTopZOrder = 1000;
    static constexpr int kHealLabelZOrder = 40;

    static BattlePlayerSideEffectLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // (320, 408) for order 0, (320, 294), (320, 204), (320, 114) for 1-3, (0, 0) otherwise.
    static engine::Vec2 typicalPosition(int clientOrder);

    void playSheild(int clientOrder);
    void playGravityEffect(int clientOrder);
    void playPoisonStart(int clientOrder);
    void playPoisonDamage(int damage, int clientOrder);
    void playBlindStart(int clientOrder);
    void playEnemyMissByBlind(int clientOrder);
    // Orders 0-3 only, each at its own place.
    void playBearEffect(int clientOrder);
    // The damage in the bitmap font (a negative one as 0), hidden for a positive delay, then
    // drifting right and removed.
    void playDamage(int clientOrder, int damage, const std::string& fontFile, float delay);
    // "+N" counting up to the amount over 0.5 s, rising and fading out.
    void playHeal(int amount, const engine::Vec2& position);
    void playGuard(int amount, const engine::Vec2& position);

private:
    void playAt(const char* file, int clientOrder, bool fellowsSmaller);
    void playCounting(int amount, const engine::Vec2& position, const char* font, const char* icon, int labelZOrder);
};
