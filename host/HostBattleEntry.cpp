/*
 * Works through two calls from the sign-in base: afterSignIn makes and sends the request, and
 * onAccepted runs when it is answered with status 1, so entry_ is set by the time its stage is
 * read.
 */
#include "host/HostBattleEntry.h"

#include "Classes/API/BattleEntry.h"
#include "Classes/Battle/BattleLayer.h"
#include "Classes/DataManager.h"
#include "Classes/Player.h"
#include "Classes/QVScene.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "host/HostEndpoints.h"

HostBattleEntry::HostBattleEntry(int stageId)
    : HostSignIn("battle: " + std::to_string(stageId) + " not entered"), stageId_(stageId) {}

HostBattleEntry::~HostBattleEntry() { HostEndpoints::release(entry_); }

void HostBattleEntry::afterSignIn() {
    entry_ = new HomeApi::BattleEntry(this);
    const int deck = DataManager::sharedDataManager()->getPlayer()->getCurrentDeckIndex();
    entry_->send(stageId_, deck, "", HomeApi::BattleEntry::kNoHost);
}

void HostBattleEntry::onAccepted() {
    BattleLayer* battle = BattleLayer::createBattleLayer(entry_->stage, BattleLayer::NewEntry);
    QVScene* scene = battle != nullptr ? QVScene::create() : nullptr;
    // A null battle leaves scene null too, so this one check covers both, and the running scene is
    // replaced only when both were made.
    if (scene == nullptr) {
        fail("the battle screen cannot be made");
        return;
    }
    scene->addChild(battle);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    done();
}
