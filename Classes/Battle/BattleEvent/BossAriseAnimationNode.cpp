/*
 * Runs the boss warning as a self-removing animation node that listens to its own sections. create
 * checks the file, init loads it and retains the wave-start handler, and playWithDelay queues the
 * sound change and the section. When a section ends, the handler is told first, and the end of the
 * warning section then releases it and takes the node out of the scene.
 */
#include "Classes/Battle/BattleEvent/BossAriseAnimationNode.h"

#include <utility>

#include "Classes/Battle/BattleEvent/WaveStart.h"
#include "Classes/KivSound.h"
#include "Classes/SoundNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"

namespace BattleEvent {

BossAriseAnimationNode* BossAriseAnimationNode::create(WaveStart* listener) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(kFile);
    if (fullPath.empty() || !files->isFileExist(fullPath)) return nullptr;
    return engine::create<BossAriseAnimationNode>(fullPath, listener);
}

bool BossAriseAnimationNode::init(const std::string& fullPath, WaveStart* listener) {
    // The node passes itself as the listener, which brings section ends to onSectionEnd. The
    // handler is retained only after loading succeeds, and a file without sections counts as a
    // failure.
    if (!engine::SamNode::init(fullPath, 0, this) || getFile().getSections().empty()) return false;
    waveStart = listener;
    if (waveStart != nullptr) waveStart->retain();
    return true;
}

BossAriseAnimationNode::~BossAriseAnimationNode() { releaseListener(); }

void BossAriseAnimationNode::releaseListener() {
    // The pointer is cleared before the release, so the destructor's later call finds null and
    // does not release twice.
    if (waveStart != nullptr) std::exchange(waveStart, nullptr)->release();
}

void BossAriseAnimationNode::playWithDelay(float delay) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([this] {
                                           kiv::stopBGM(false);
                                           kiv::playSoundEffect(SoundNames::JINGLE_BOSS_APPEAR, false);
                                           playSection(kSection);
                                       })));
}

void BossAriseAnimationNode::onSectionEnd(int id, const std::string& section) {
    if (waveStart != nullptr) waveStart->OnAnimSectionEnd(id, section);
    if (section != kSection) return;
    releaseListener();
    // Last on purpose: leaving the parent may destroy this node, so no member may be used
    // afterwards.
    removeFromParent();
}

}  // namespace BattleEvent
