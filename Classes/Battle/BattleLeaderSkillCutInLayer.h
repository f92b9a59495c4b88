#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class LayerColor;
class SamNode;
}  // namespace engine
class BattleLeaderSkillCutInCell;

// The cut-in of the leader skills of players seen for the first time in a battle: a title
// animation, a dimmed background and one strip per player (at most three), sliding in from the
// right one after the other and out to the left. Its content is made when its layout has loaded;
// the strips are reused by every cut-in. Main thread only.
class BattleLeaderSkillCutInLayer : public engine::Node, public engine::NodeLoadedListener {
public:
    struct PlayerForLeaderSkillCutIn {
        std::string name;
        int playerIndex = 0;  // the participant's server index
        int leaderKivId = 0;  // the master id of its leader unit
    };
    static constexpr int kStrips = 3;
    static constexpr float kBaseOffset = 560;
    static constexpr float kTitleHeight = 46;
    static constexpr float kFirstStripOffset = 125;
    static constexpr std::uint8_t kShadowOpacity = 128;
    static constexpr const char* kTitleAnimation = "battleEffects/leader_skill_cutin_title/leader_skill_cutin_title.sam";
    static constexpr const char* kStripLayout = "Battle/BattleLeaderSkillCutInCell";
    static constexpr const char* kSound = "se/leader_skill_cutin_moc.mp3";

    static BattleLeaderSkillCutInLayer* create();

    void playCutIn(const std::vector<PlayerForLeaderSkillCutIn>& players, int myPosition);
    float calcBaseTopHeight(int count);
    void playBackgroundShadow();
    void playCutInCell(const PlayerForLeaderSkillCutIn& player, int position, int myPosition);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    engine::SamNode* getTitleAnimation() const { return titleAnimation; }
    engine::LayerColor* getShadow() const { return shadow; }
    BattleLeaderSkillCutInCell* getStrip(int position) const;
    float getBaseTop() const { return baseTop; }

private:
    float stripHeight() const;

    engine::SamNode* titleAnimation = nullptr;  // a child
    engine::LayerColor* shadow = nullptr;       // a child
    std::array<BattleLeaderSkillCutInCell*, kStrips> strips{};  // children
    float baseTop = 0;
};
