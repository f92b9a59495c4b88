/*
 * Moves the battle screen through fellows joining and the leader-skill cut-in. Joining puts the
 * record's players into the controller before the comers' effects start, and its finish slides the
 * banners out. The cut-in turns the record's leaders into a list, plays it, and later sends the
 * strips out. All steps work on the inherited view, controller and event, and do nothing where a
 * piece they need is absent.
 */
#include "Classes/Tutorial/TutorialChange.h"

#include <algorithm>

#include "Classes/Battle/BattleBGLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleStateIndicationLayer.h"
#include "Classes/Tutorial/TutorialBattleIntrudeEffectLayer.h"
#include "Classes/Tutorial/TutorialBattleLeaderSkillCutInLayer.h"
#include "engine/actions/CallFunc.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"

namespace BattleEvent {

namespace {

constexpr std::size_t kMaxLeaders = 3;
constexpr int kUnknownLeaderId = 1;

// Null stands both for no view and for a layer of another kind, so callers need one test.
TutorialBattleIntrudeEffectLayer* bannersOf(BattleLayer* view) {
    return view != nullptr ? dynamic_cast<TutorialBattleIntrudeEffectLayer*>(view->getIntrudeEffectLayer()) : nullptr;
}

TutorialBattleLeaderSkillCutInLayer* cutInOf(BattleLayer* view) {
    return view != nullptr ? dynamic_cast<TutorialBattleLeaderSkillCutInLayer*>(view->getLeaderSkillCutInLayer())
                           : nullptr;
}

}  // namespace

TutorialChange* TutorialChange::create(BattleLayer* view, BattleController* controller, engine::Dictionary* record) {
    return createHandler<TutorialChange>(view, controller, record);
}

void TutorialChange::playIntrudeEffect(int playerIndex, int order) {
    TutorialBattleIntrudeEffectLayer* banners = bannersOf(view);
    BattlePlayer* comer = controller != nullptr ? controller->getPlayer(playerIndex) : nullptr;
    if (banners == nullptr || comer == nullptr) return;
    banners->prepareLayer(playerIndex, order, comer->getName());
    // An order of -1 takes slot 0 and one of kSlots or more takes the last slot; prepareLayer
    // still gets the order unclamped.
    banners->slideIn(std::clamp(order, 0, TutorialBattleIntrudeEffectLayer::kSlots - 1));
}

void TutorialChange::startTeammateJoin() {
    if (view == nullptr || controller == nullptr || event == nullptr) return;
    if (BattleBGLayer* background = view->getBackgroundLayer()) background->setLoopCount(0);
    // The players go in first because playIntrudeEffect looks a comer up by index in the
    // controller.
    controller->setPlayers(event->getArray("players"));
    const engine::Array* comers = event->getArray("commer_indexes");
    if (comers != nullptr && comers->count() > 0) playUnionEffects(comers);
}

void TutorialChange::finishTeammateJoin() {
    TutorialBattleIntrudeEffectLayer* banners = bannersOf(view);
    if (banners == nullptr) return;
    for (int slot = 0; slot < TutorialBattleIntrudeEffectLayer::kSlots; ++slot) banners->slideOut(slot);
}

void TutorialChange::getLeaderSkillCutInPlayers(
    std::vector<BattleLeaderSkillCutInLayer::PlayerForLeaderSkillCutIn>& list) const {
    const engine::Array* leaders = event != nullptr ? event->getArray("leader_kiv_ids") : nullptr;
    if (leaders == nullptr) return;
    // The index is the place in the record, and skipped entries leave a gap: for A, null, C, D the
    // list holds A with 0 and C with 2, while D is past the limit of three.
    for (std::size_t i = 0; i < leaders->count() && i < kMaxLeaders; ++i) {
        const engine::Dictionary* entry = leaders->getDictionary(i);
        if (entry == nullptr) continue;
        BattleLeaderSkillCutInLayer::PlayerForLeaderSkillCutIn player;
        player.name = entry->stringValue("player");
        player.playerIndex = static_cast<int>(i);
        player.leaderKivId = entry->intValue("leader_kiv_id", kUnknownLeaderId);
        list.push_back(player);
    }
}

void TutorialChange::startLeaderSkillActivate() {
    std::vector<BattleLeaderSkillCutInLayer::PlayerForLeaderSkillCutIn> list;
    getLeaderSkillCutInPlayers(list);
    TutorialBattleLeaderSkillCutInLayer* cutIn = cutInOf(view);
    // Tested before anything on screen changes. A cut-in layer also proves that view is not null,
    // which the next line relies on.
    if (list.empty() || cutIn == nullptr) return;
    if (BattleStateIndicationLayer* states = view->getStateIndicationLayer()) states->hideAllIndication();
    cutIn->prepareLayer();
    // The list is captured by copy because the local one is gone once this method returns.
    cutIn->runAction(engine::CallFunc::create([cutIn, list] { cutIn->playCutIn(list); }));
}

void TutorialChange::finishLeaderSkillActivate() {
    TutorialBattleLeaderSkillCutInLayer* cutIn = cutInOf(view);
    if (cutIn == nullptr) return;
    for (int index = 0; index < BattleLeaderSkillCutInLayer::kStrips; ++index) cutIn->playCutOut(index);
}

}  // namespace BattleEvent
