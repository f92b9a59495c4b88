#pragma once

#include <array>
#include <string>
#include <vector>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

// The panel of one co-operative partner (client orders 1 to 3): the partner's kind (computer,
// member of the local player's guild or other player), name, level, HP bar, guard and status
// icons, a hand of three small unit icons, a small roulette, the partner's deck faces between
// turns, and its choosing, choice, miss, combination-chance, sympathy and vorl animations. It
// takes no input. Main thread only.
class BattleFellowLayer : public BattleCharacterLayer,
                          public engine::MemberAssigner,
                          public engine::NodeLoadedListener,
                          public engine::SamListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleFellowLayer";
    static constexpr float kChoosingDelaySeconds = 2.5f;
    static constexpr int kSympathySectionId = 34;
    static constexpr int kDamageFlashZOrder = 5;
    static constexpr engine::Color3B kDarkened{121, 121, 121};
    static constexpr const char* kChoosingKey = "showChoosingAnimation";
    static constexpr const char* kRolledKey = "rolled";

    static BattleFellowLayer* create();
    BattleFellowLayer();

    // --- The panel interface ---------------------------------------------------------------
    void setPlayerInfo(BattlePlayer* player) override;
    void setName(std::string name) override;
    void setLv(int lv) override;
    // The bar alone: a fellow panel shows no HP text.
    void setHpAndHpMax(int hp, int hpMax) override;
    void startDistributeAnimation(Battle::Hand hand, BattlePlayer* player) override;
    void setHand(Battle::Hand hand) override;
    void rollToCombinationSkill() override;
    void roll(int hand, int result, int grade, float duration) override;
    void rolled(int grade) override;
    void selectHand(int hand, bool useSkill) override;
    void clean() override;
    void dying() override;
    void setActive(bool active) override;
    HandIcons getHandIcons() override;
    void miss() override;
    void playRenkeiChanceAnimation(float unused) override;
    void playSympathizeAnimation() override;
    void playDecideAnimation() override;
    void playVorlAnimation() override;
    void shake(float delay) override;
    void updateHpWithDelay(int hp, float delay) override;
    // On: the background dims, after the hand is cleared unless the partner has just fallen.
    void darken(bool on) override;
    // Once the choice is decided only the chosen icon may show its mark.
    bool updateCombinationMark(kiv::Kiv* unit, bool show) override;
    void scaleUpIcon() override;
    float getYellPositionY() override;
    BattleIcon* getHandIcon(int slot) override;

    // --- Its own operations -------------------------------------------------------------------
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;
    // 0, 1, 2 for client orders 1, 2, 3: the roulette frame, the background, the deal timeline
    // and the vorl animation.
    void setBackgroundImage(int index);
    // The partner's deck faces, fading in after 0.4 s; six at most.
    void showDeckIcons(const std::vector<BattleKiv*>& deck);
    void hideDeckIcons();
    void damageFlashing(float delay);

    int getBackgroundIndex() const { return backgroundIndex; }
    bool isDecided() const { return decided; }
    engine::Sprite* getTeamIcon() const { return teamIcon; }
    engine::Sprite* getCpuIcon() const { return cpuIcon; }
    engine::Sprite* getPlayerIcon() const { return playerIcon; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getLvLabel() const { return lvLabel; }
    engine::Sprite* getBackground() const { return background; }
    engine::LayerColor* getDamageFlash() const { return layerColor; }
    engine::Node* getDeckRow() const { return deckRow; }
    engine::SamNode* getChoosingAnimation() const { return choosingAnimation; }
    engine::SamNode* getVorlAnimation() const { return vorlAnimation; }

private:
    void showKind(const BattlePlayer& player);
    void clearSelection(BattleIcon* icon);

    kiv::LayoutMemberBinder members;
    int backgroundIndex = 0;
    bool decided = false;
    engine::SamNode* choosingAnimation = nullptr;
    engine::SamNode* vorlAnimation = nullptr;
    engine::Node* deckRow = nullptr;

    engine::Sprite* teamIcon = nullptr;
    engine::Sprite* cpuIcon = nullptr;
    engine::Sprite* playerIcon = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* lvLabel = nullptr;
    engine::Sprite* hpBarSprite = nullptr;
    engine::Sprite* background = nullptr;
    std::array<BattleIcon*, 3> hand{};
    engine::LayerColor* layerColor = nullptr;
    engine::Node* vorlAnimNode = nullptr;
};
