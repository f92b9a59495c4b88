/*
 * Brings a participant back in three steps: the panel of "by" leaves its resurrecting state, the
 * sent data is spread over the participants and their panels, and the animation is started. The
 * state is cleared first, so the panel is refreshed as an ordinary one.
 */
#include "Classes/Battle/BattleEvent/Resurrect.h"

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/ResurrectEffectLayer.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"

namespace BattleEvent {

namespace {

constexpr int kEffectZOrder = 280;

}  // namespace

Resurrect* Resurrect::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<Resurrect>(view, controller, event);
}

void Resurrect::update(float) {
    if (event == nullptr || event->getNumber("by") == nullptr) return;
    const int by = event->intValue("by");
    if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(by)) panel->setResurrecting(false);
    const engine::Array* participants = event->getArray("players");
    for (std::size_t i = 0; participants != nullptr && i < participants->count(); ++i) {
        const engine::Dictionary* info = participants->getDictionary(i);
        if (info == nullptr || info->getNumber("index") == nullptr) continue;
        // Each participant's data goes to the panel of its own "index", wherever it stands.
        const int index = info->intValue("index");
        BattlePlayer* participant = controller->getPlayer(index);
        // An index with no participant behind it is ignored, and the remaining entries are still
        // applied.
        if (participant == nullptr) continue;
        // The participant must be filled before the popup and panel are refreshed, because the
        // panel is given the participant and not the raw entry.
        participant->setPlayerInfo(info);
        refreshDeckPopupFor(participant);
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index)) panel->setPlayerInfo(participant);
    }
    ResurrectEffectLayer* effect = ResurrectEffectLayer::create();
    // The place is set before the effect is added and played; "by" is a server index, so it is
    // converted to a client order.
    effect->setClientOrder(clientOrderOf(by));
    view->addChild(effect, kEffectZOrder);
    effect->play();
}

}  // namespace BattleEvent
