/*
 * Picks the waiting animation for the way into the battle and arms a sentinel for the announced
 * wait. The two parts are independent: an unknown "via" or a missing view leaves the animation as
 * it is, yet the sentinel is still armed, and a message without "wait" can still change the
 * animation.
 */
#include "Classes/Battle/SingleEvent/Entering.h"

#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Battle/FrameNumbers.h"
#include "Classes/QVLogger.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace kiv::battle::event {

namespace {

// The waiting animation by the way the battle is entered; -1 changes nothing.
int entryTypeOf(const std::string& via) {
    if (via == "meet") return BattleStateIndicationLayer::Meet;
    if (via == "join") return BattleStateIndicationLayer::Join;
    if (via == "join_via_room" || via == "join_via_raid") return BattleStateIndicationLayer::Party;
    return -1;
}

}  // namespace

void Entering::run(BattleController* controller, engine::Dictionary* message) {
    BattleLayer* view = controller->getView();
    const int entryType = entryTypeOf(message->stringValue("via"));
    BattleStateIndicationLayer* indication = view != nullptr ? view->getStateIndicationLayer() : nullptr;
    if (entryType >= 0 && indication != nullptr) indication->setLoadingAnimation(entryType);
    const engine::Number* wait = message->getNumber("wait");
    if (wait == nullptr) return;
    // The slack comes on top of the announced wait, so a wait of 5000 ms arms the sentinel at 5000
    // + kWaitSentinelSlackMs.
    const std::uint64_t milliseconds = FrameNumbers::milliseconds(wait) + BattleController::kWaitSentinelSlackMs;
    QVLogger::log(QVLogger::Debug, "%s:%d \n----\n ENTERING SENTINEL %lld msec\n----", __PRETTY_FUNCTION__, __LINE__,
                  static_cast<long long>(milliseconds));
    controller->invokeSentinelAfter(milliseconds);
}

}  // namespace kiv::battle::event
