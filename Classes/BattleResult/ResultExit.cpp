/*
 * Chooses the destination after a battle and moves there. leave works the destination out once,
 * then gives its name either to the raid screen or to leaveTo, which may pass it on to the review
 * prompt.
 */
#include "Classes/BattleResult/ResultExit.h"

#include "Classes/AskReviewLayer.h"
#include "Classes/BattleResult/DungeonRaidOccurredLayer.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVLogger.h"
#include "Classes/SaveDataManager.h"

// The order of the tests is the priority: a pending login wins over a full box, and a full box
// wins over the special area.
std::string ResultExit::nextLayout(const kiv::battle::Result& result) {
    if (kiv::SaveDataManager::getInstance()->isNeedsLogin()) return LayoutNames::ReloginLayer;
    if (DataManager::sharedDataManager()->isKivBoxOverSize()) return LayoutNames::DungeonBoxIsFullLayer;
    if (result.isSpecialArea) return LayoutNames::DungeonSpecialAreaSelectLayer;
    return LayoutNames::DungeonAreaSelectLayer;
}

void ResultExit::leave(const kiv::battle::Result& result) {
    const std::string next = nextLayout(result);
    if (result.raid.id > 0) {
        // When the raid screen can't be made, the flow falls through to leaveTo, so the player
        // still gets away from the results.
        if (DungeonRaidOccurredLayer* raid = DungeonRaidOccurredLayer::create(next, result)) {
            kiv::transitionTo(raid);
            return;
        }
        QVLogger::log(QVLogger::Debug, "%s:%d no raid screen", __PRETTY_FUNCTION__, __LINE__);
    }
    leaveTo(next);
}

void ResultExit::leaveTo(const std::string& layoutName) {
    if (AskReviewLayer::isReviewPermitted()) {
        if (AskReviewLayer* review = AskReviewLayer::create(layoutName)) {
            kiv::transitionTo(review);
            return;
        }
    }
    kiv::transitionTo(layoutName);
}
