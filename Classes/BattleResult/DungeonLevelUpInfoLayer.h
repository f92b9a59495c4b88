#pragma once

#include <functional>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/LevelInfo.h"
#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class Label;
}

class DungeonLevelUpInfoLayerDelegate;

// The popup of what a new player level brings: the level, then one row each for a higher
// stamina maximum, a higher deck cost cap and the rare stones it gives, stacked from the top in
// that order and shown only when they apply. Reaching some levels unlocks a game-services
// achievement. Main thread only.
class DungeonLevelUpInfoLayer : public engine::Layer,
                                public engine::MemberAssigner,
                                public engine::SelectorResolver,
                                public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/BattleResult/DungeonLevelUpInfoLayer";
    static constexpr float kRowX = 30;
    static constexpr float kFirstRowDrop = 60;
    static constexpr float kRowHeight = 30;

    static DungeonLevelUpInfoLayer* create();

    DungeonLevelUpInfoLayer();

    void setDelegate(DungeonLevelUpInfoLayerDelegate* delegate) { delegate_ = delegate; }
    // Nothing without the new level's record; a missing previous one counts as all zeros.
    void setLevelInfo(const LevelInfo* newLevel, const LevelInfo* previousLevel);
    // The achievement of that level, for the levels that have one.
    static void unlockLevelUpAchievement(int level);
    void onOkPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveMenuSelector(engine::Ref* target, const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    // Shows the row of the label at the cursor and moves the cursor down, or hides the row.
    void placeRow(engine::Label* label, bool shown, int value, float& cursorY);

    kiv::LayoutMemberBinder members_;
    engine::Label* levelUpDescriptionLabel_ = nullptr;  // members from the layout
    engine::Label* deckCostUpLabel_ = nullptr;
    engine::Label* staminaMaxUpLabel_ = nullptr;
    engine::Label* hexStoneLabel_ = nullptr;
    DungeonLevelUpInfoLayerDelegate* delegate_ = nullptr;
};
