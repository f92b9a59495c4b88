/*
 * Writes the wave count into a label bound from the layout and plays the layout's timeline for it.
 * The label and the animation manager are each optional when startAnimation() runs.
 */
#include "Classes/Battle/BattleWaveCountLayer.h"

#include <cstdio>

#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/layout/AnimationManager.h"
#include "engine/ui/Label.h"

BattleWaveCountLayer* BattleWaveCountLayer::create() { return engine::create<BattleWaveCountLayer>(); }

bool BattleWaveCountLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "battleCount") return false;
    // A node of another type leaves battleCount null and reports the member as not assigned.
    return (battleCount = dynamic_cast<engine::Label*>(node)) != nullptr;
}

void BattleWaveCountLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(battleCount, "battleCount");
}

void BattleWaveCountLayer::startAnimation(int wave, int waveMax) {
    if (battleCount != nullptr) {
        // Two ints of up to 11 characters, the slash and the end mark need 24 bytes at most.
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", wave, waveMax);
        battleCount->setString(text);
    }
    setVisible(true);
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) {
        manager->runAnimationsForSequenceNamed(kTimeline);
    }
}
