#pragma once

#include <string>

#include "Classes/DungeonStage.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class SamNode;
}
class StageNameSprite;

// What the battle screen shows while the battle is being entered: the stage name plate and a
// looping waiting animation. Both go when the first record plays.
class BattleStateIndicationLayer : public engine::Layer, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    enum EntryType { None = 0, Meet = 1, Join = 2, Party = 3 };
    static constexpr float kPlateSeconds = 0.33f;

    static BattleStateIndicationLayer* create();

    // The animation file of the waiting type; empty outside the table.
    static std::string animationFileOf(int entryType);

    // Replaces the waiting animation by the type's, looping; a type outside the table shows none.
    // The holder keeps its visibility.
    void setLoadingAnimation(int entryType);
    // The stage's names on the plate, which fades in after a moment.
    void showStageInfo(const Dungeon::Stage& stage);
    // Hides the waiting animation at once and fades a shown plate out.
    void hideAllIndication();

    engine::SamNode* getWaitingAnimation() const { return waitingAnimation; }
    engine::Node* getConnectionStateNode() const { return connectionStateNode; }
    StageNameSprite* getStageNameSprite() const { return stageNameSprite; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    StageNameSprite* stageNameSprite = nullptr;
    engine::Node* connectionStateNode = nullptr;
    engine::SamNode* waitingAnimation = nullptr;  // a child of the holder
};
