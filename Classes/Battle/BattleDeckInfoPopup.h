#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Label;
class ProgressTimer;
}  // namespace engine
class BattlePlayer;
class BattleSquareIcon;

// A participant's deck, shown while the player touches that participant's area of the battle
// screen: the name, the kind (computer, guild member or other player; none for the local
// player), the hit points, the six deck faces (with the skill badges for the local player's own
// units) and the leader's leader skill. Its opacity reaches the HP bar too. Main thread only.
class BattleDeckInfoPopup : public engine::Sprite, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Battle/BattleDeckInfoPopup";
    static constexpr int kFaces = 6;

    static BattleDeckInfoPopup* create();
    BattleDeckInfoPopup();
    ~BattleDeckInfoPopup() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void setOpacity(std::uint8_t opacity) override;

    // Nothing for null; faces past the deck are hidden.
    void setPlayer(BattlePlayer* player);
    BattlePlayer* getPlayer() const { return player; }

    engine::Label* getHpLabel() const { return hpLabel; }
    engine::ProgressTimer* getHpBar() const { return hpBar; }
    BattleSquareIcon* getFace(int slot) const;

private:
    void showKind(const BattlePlayer& shown, bool local);
    void showFaces(const BattlePlayer& shown, bool local);
    void showLeaderSkill(const BattlePlayer& shown);
    void showHp(const BattlePlayer& shown);

    kiv::LayoutMemberBinder members;
    engine::Label* userNameLabel = nullptr;
    engine::Sprite* cpuIcon = nullptr;
    engine::Sprite* teamIcon = nullptr;
    engine::Sprite* playerIcon = nullptr;
    std::array<BattleSquareIcon*, kFaces> faces{};
    engine::Label* leaderSkillNameLabel = nullptr;
    engine::Label* leaderSkillContentLabel = nullptr;
    engine::Sprite* hpSprite = nullptr;
    engine::Label* hpLabel = nullptr;
    engine::ProgressTimer* hpBar = nullptr;
    BattlePlayer* player = nullptr;
};
