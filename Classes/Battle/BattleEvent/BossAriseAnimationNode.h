#pragma once

#include <string>

#include "engine/sam/SamListener.h"
#include "engine/sam/SamNode.h"

namespace BattleEvent {

class WaveStart;

// The warning that a boss arrives: after a delay the music stops for the boss jingle and the
// animation plays "motion_start" once, then the node removes itself. It keeps its listener, the
// wave-start handler, retained until then (or until the node goes, whichever is first), so that a
// record or a reconnection that ends the handler's chain leaves no listener behind. Main thread
// only.
class BossAriseAnimationNode : public engine::SamNode, public engine::SamListener {
public:
    static constexpr const char* kFile = "battleEffects/insert_warning/insert_warning.sam";
    static constexpr const char* kSection = "motion_start";

    // Null when the animation file cannot be found.
    static BossAriseAnimationNode* create(WaveStart* listener);
    bool init(const std::string& fullPath, WaveStart* listener);
    ~BossAriseAnimationNode() override;

    void playWithDelay(float delay);

    void onSectionEnd(int id, const std::string& section) override;
    void onTimeEvent(int, const std::string&, int) override {}
    WaveStart* getWaveStart() const { return waveStart; }

private:
    void releaseListener();

    WaveStart* waveStart = nullptr;  // retained until the animation ends
};

}  // namespace BattleEvent
