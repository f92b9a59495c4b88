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

// The sight marks on one enemy that show which players target it, one per client order 0-3,
// spread side by side; the local player's mark pops in when it appears. A size-L enemy shows
// none. Main thread only.
class BattleTargetMark : public engine::Node, public engine::NodeLoadedListener, public engine::SamListener {
public:
    static constexpr int kOrders = 4;
    static constexpr const char* kFile = "sam/sam_targetsight/targetsight.sam";
    static constexpr const char* kPopIn = "motion_start";

    static BattleTargetMark* create();
    ~BattleTargetMark() override;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    // Orders outside 0-3 do nothing.
    void setSightVisible(int clientOrder, bool visible, kiv::MonsterSize size);
    void setAllSightInvisible();
    void _playSection(int clientOrder, const std::string& section, bool loop);
    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int id, const std::string& section, int eventId) override;
    void OnAnimSectionEnd(int id, const std::string& section) { onSectionEnd(id, section); }

    engine::SamNode* getSight(int clientOrder) const;
    bool isSightVisible(int clientOrder) const;

private:
    void makeSights();
    void spreadVisibleSights();
    static std::string loopSectionOf(int clientOrder);

    std::array<engine::SamNode*, kOrders> sights{};
};
