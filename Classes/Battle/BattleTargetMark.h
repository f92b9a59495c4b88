#pragma once

#include <array>
#include <string>

#include "Classes/KivEnums.h"
#include "engine/core/Node.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
}

// The sight marks on one enemy: one looping animation per client order, shown for the players
// that target the enemy and spread side by side; the local player's mark pops in. A size-L enemy
// shows none. Main thread only.
class BattleTargetMark : public engine::Node, public engine::NodeLoadedListener, public engine::SamListener {
public:
    static constexpr const char* kAnimationFile = "sam/sam_targetsight/targetsight.sam";
    static constexpr const char* kPopSection = "motion_start";
    static constexpr int kOrders = 4;
    static constexpr float kSizeMY = 90;
    static constexpr float kSizeSY = 0;

    // Autoreleased, its four sights made and hidden.
    static BattleTargetMark* create();
    bool init() override;
    ~BattleTargetMark() override;

    // Orders outside 0-3 do nothing.
    void setSightVisible(int clientOrder, bool visible, kiv::MonsterSize size);
    void setAllSightInvisible();
    void _playSection(int clientOrder, const std::string& section, bool loop);
    engine::SamNode* getSight(int clientOrder) const;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void OnAnimSectionEnd(int id, const std::string& section);
    void onSectionEnd(int id, const std::string& section) override { OnAnimSectionEnd(id, section); }
    void onTimeEvent(int, const std::string&, int) override {}

private:
    static std::string loopSectionOf(int clientOrder);
    void spreadVisibleSights();

    std::string animationFile = kAnimationFile;
    std::array<engine::SamNode*, kOrders> sights{};  // children
};
