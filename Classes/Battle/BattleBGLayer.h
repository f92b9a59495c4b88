#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/sam/SamListener.h"

namespace engine {
class SamNode;
}

// The scenery behind the battle: the stage's looping walk, which plays while the party marches to
// the next wave and stands still otherwise. A march plays one walk cycle plus the loop count
// (negative: without end), the count read at each cycle's end, then the section "motion_stop".
// Main thread only.
class BattleBGLayer : public engine::Layer, public engine::SamListener {
public:
    static constexpr const char* kFallbackName = "2";
    static constexpr const char* kWalkSection = "motion_start";
    static constexpr const char* kStopSection = "motion_stop";
    static constexpr float kWalkY = 356;

    static BattleBGLayer* create();
    ~BattleBGLayer() override;

    virtual void OnAnimSectionEnd(int id, const std::string& section);
    virtual int getLoopCount() const { return loopCount; }
    virtual void setLoopCount(int value) { loopCount = value; }

    // Makes the walk of that stage once ("walk_2" when the stage has none); later calls do nothing.
    void setAnimationName(const std::string& name);
    void startMarch();
    void march();
    void onFinishMarch();
    bool isMarching() const { return marching; }
    engine::SamNode* getWalkAnimation() const { return walkAnimation; }

    void onSectionEnd(int id, const std::string& section) override { OnAnimSectionEnd(id, section); }
    void onTimeEvent(int, const std::string&, int) override {}

    // The walk file of a stage's animation name.
    static std::string walkFileOf(const std::string& name);

private:
    int loopCount = 0;
    bool marching = false;
    engine::SamNode* walkAnimation = nullptr;  // a child
};
