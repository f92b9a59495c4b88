/*
 * Turns the event's type and doers into the opening of an action. For a skill or a combination it
 * looks up the rolled units through the controller, plays their cut-in and dims the background;
 * other types skip that step. Then the panels are reset to inactive and the doers' panels raised.
 * ActionEnd undoes the dim and the raised panels.
 */
#include "Classes/Battle/BattleEvent/ActionStart.h"

#include <vector>

#include "Classes/Battle/BattleCharacterLayer.h"
#include "Classes/Battle/BattleController.h"
#include "Classes/Battle/BattleKiv.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/Battle/BattlePlayer.h"
#include "Classes/Battle/BattleSkillCutinController.h"
#include "Classes/KivMasterDataManager.h"
#include "engine/actions/FadeTo.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/core/LayerColor.h"

namespace BattleEvent {

namespace {

constexpr float kShadeSeconds = 1.0f;
// Out of 255, so 63 / 255 gives about 0.25.
constexpr std::uint8_t kShadeOpacity = 63;

}  // namespace

ActionStart* ActionStart::create(BattleLayer* view, BattleController* controller, engine::Dictionary* event) {
    return createHandler<ActionStart>(view, controller, event);
}

void ActionStart::shading() {
    engine::LayerColor* background = view->getBackground();
    if (background == nullptr) return;
    // A fade left from an earlier action would keep changing the opacity against the new one, so
    // it is stopped before the layer restarts from 0.
    background->stopAllActions();
    background->setVisible(true);
    background->setColor(engine::Color3B{0, 0, 0});
    background->setOpacity(0);
    background->runAction(engine::FadeTo::create(kShadeSeconds, kShadeOpacity));
}

bool ActionStart::skillAction(engine::Array* doers) {
    const engine::Number* first = doers->getNumber(0);
    const BattlePlayer* doer = first != nullptr ? controller->getPlayer(first->intValue()) : nullptr;
    BattleKiv* unit = doer != nullptr ? doer->getRolledKiv() : nullptr;
    // Without a rolled unit there is neither cut-in nor dim; update ignores the result and still
    // raises the panels.
    if (unit == nullptr) return false;
    BattleSkillCutinController::play(view->getCutinLayer(), unit->getId(), unit->getSkill().id);
    if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(first->intValue())) panel->startSkillAnimation();
    shading();
    return true;
}

bool ActionStart::combinationSkillAction(engine::Array* doers) {
    std::vector<int> unitIds;
    for (std::size_t i = 0; i < doers->count(); ++i) {
        const engine::Number* index = doers->getNumber(i);
        const BattlePlayer* doer = index != nullptr ? controller->getPlayer(index->intValue()) : nullptr;
        // A doer without a rolled unit is left out of the cut-in: if doers are 2 and 0 and
        // participant 2 has none, only the unit of 0 is shown.
        if (doer == nullptr || doer->getRolledKiv() == nullptr) continue;
        unitIds.push_back(doer->getRolledKiv()->getId());
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index->intValue())) panel->startCombineAnimation();
    }
    if (unitIds.empty()) return false;
    // The first unit found decides which combination skill the cut-in shows for the whole group.
    const int combination = kiv::KivMasterDataManager::recordOf(unitIds.front()).combinationSkill.id;
    BattleSkillCutinController::play(view->getCutinLayer(), unitIds, combination);
    shading();
    return true;
}

void ActionStart::update(float) {
    engine::Array* doers = event != nullptr ? event->getArray("doers") : nullptr;
    if (doers == nullptr) return;
    const std::string type = event->stringValue("type");
    if (type == "skill") {
        skillAction(doers);
    } else if (type == "combination") {
        combinationSkillAction(doers);
    }
    // Clearing the panels must come before the loop below, or the doers would be made inactive
    // again.
    for (int index = 0; index < BattleController::kParticipants; ++index) {
        if (BattleCharacterLayer* panel = view->getPanelOfPlayerIndex(index)) panel->setActive(false);
    }
    for (std::size_t i = 0; i < doers->count(); ++i) {
        const engine::Number* index = doers->getNumber(i);
        BattleCharacterLayer* panel = index != nullptr ? view->getPanelOfPlayerIndex(index->intValue()) : nullptr;
        if (panel == nullptr) continue;
        panel->runCCBAnimation("scaleup");
        panel->scaleUpIcon();
        panel->setActive(true);
    }
}

}  // namespace BattleEvent
