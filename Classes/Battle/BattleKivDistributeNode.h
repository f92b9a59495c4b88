#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/Battle/BattleHand.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Sprite;
}
namespace kiv {
class Kiv;
}
class BattleKivDistributeNodeDelegate;
class BattlePlayer;
class BattleSquareIcon;

// The local player's six deck units as square faces, and the deal of a turn: the three dealt
// units shine, the others grey out and vanish, and lights fly from the dealt units to the three
// hand slots, after which the delegate (the local panel) shows its hand. The faces sit in pairs
// above the hand slots: slot k's light lands between faces 2k and 2k + 1. Main thread only.
class BattleKivDistributeNode : public engine::Layer, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleKivDistributeNode";
    static constexpr int kDeckSlots = 6;
    static constexpr int kHandSlots = 3;
    static constexpr int kNotDealt = 3;
    static constexpr int kEffectZOrder = 10;
    static constexpr int kDealActionTag = 52001;
    static constexpr const char* kShineImage = "ccb/Battle/images/kiv_shine_effect.png";
    static constexpr const char* kSpreadImage = "ccb/Battle/images/kiv_spread_effect.png";
    static constexpr const char* kAppearTimeline = "Appear";

    static BattleKivDistributeNode* create();

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    void setDelegate(BattleKivDistributeNodeDelegate* value) { delegate = value; }
    BattleKivDistributeNodeDelegate* getDelegate() const { return delegate; }
    // Face i shows deck unit i with its skill badge and cooldown.
    void setBattleDeck(const std::vector<BattleKiv*>& deck);
    // Face i shows unit i without its level; then the appear animation.
    void startAppearAnimationWithDeck(const std::vector<kiv::Kiv*>& units);
    void startAppearAnimation();
    // The badge of deck slot i counts down from from[i] to to[i].
    void startSkillCooldownAnimation(const std::vector<int>& from, const std::vector<int>& to);
    // Nothing without a participant; onShineMax follows 1.2133 s later.
    void startDistributeAnimation(Battle::Hand hand, BattlePlayer* player);
    void hideAllIcon(float unused);

    BattleSquareIcon* getIcon(int deckSlot) const;
    // The hand slot deck slot i was dealt to, or 3.
    int getDealState(int deckSlot) const;
    // The deck slot hand slot k's unit came from.
    int getSourceOf(int handSlot) const;
    engine::Vec2 getLandingPoint(int handSlot) const;
    engine::Sprite* getShine(int handSlot) const;
    engine::Sprite* getSpread(int handSlot) const;

private:
    static engine::Sprite* effectSprite(const char* file);
    void shine();
    void greyOutUndealt();
    void spreadLights();
    void hideIcons();
    void reachHand();

    BattleKivDistributeNodeDelegate* delegate = nullptr;
    std::array<BattleSquareIcon*, kDeckSlots> icons{};
    std::array<engine::Sprite*, kHandSlots> shines{};
    std::array<engine::Sprite*, kHandSlots> spreads{};
    std::array<engine::Vec2, kHandSlots> landingPoints{};
    std::array<int, kDeckSlots> dealState{};
    std::array<int, kHandSlots> sources{};
};
