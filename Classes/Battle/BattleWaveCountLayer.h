#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
}

// The wave banner "n/m" of the battle screen (layout "Battle/BattleWaveCountLayer"), shown by
// its timeline "start" when a wave starts. Main thread only.
class BattleWaveCountLayer : public engine::Layer, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kTimeline = "start";

    static BattleWaveCountLayer* create();

    void startAnimation(int wave, int waveMax);
    engine::Label* getBattleCount() const { return battleCount; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* battleCount = nullptr;
};
