/*
 * Fetches the battle result behind a random playing tip, then hands it to the next screen. init
 * makes the request, onEnter sends it and starts a repeating poll, and requestCompleted merely
 * records success; the poll does the moving, which keeps the tip readable for a minimum time.
 * Refusal and failure stop the poll and take their own ways out. The moved_ flag is shared by
 * these exits, so whichever comes first blocks the later ones that test it.
 */
#include "Classes/BattleResult/DungeonTipsLayer.h"

#include "Classes/API/BattleResult.h"
#include "Classes/BattleResult/DungeonEarnBonusLayer.h"
#include "Classes/BattleResult/DungeonEarnLayer.h"
#include "Classes/DataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainStatusBar.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Random.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kPageTitle = "報酬受け取り";

std::string tipImageOf(int number) { return "images/tips/tips_" + std::to_string(number) + ".png"; }

}  // namespace

// Entry n - 1 belongs to picture tips_n.png, so titles and pictures must keep the same order.
// Raising kTipCount without adding a title would leave a null pointer here, which std::string
// cannot be built from.
const std::array<const char*, DungeonTipsLayer::kTipCount> DungeonTipsLayer::kTipTitles = {
    "制限時間内にユニットを選択しよう！", "エールで仲間のステータスアップ！", "リーダースキルを活用しよう！",
    "冒険中の乱入とは？！", "レベルアップすると？！", "敵ユニットを狙い打ち！",
    "ヴォールでコミュニケーション！", "フリックでスキル発動！", "進化素材は曜日限定ステージで！",
    "強化合成のコツ！", "スキルレベルを強化しよう！", "上限コストを上げよう！",
    "強力な連携スキル！", "ユニットタイプを使い分けよう！", "属性の相性でダメージアップ！",
    "資材で施設を発展させよう！", "スキルレベルアップのチャンス！", "共鳴でユニットのステータスアップ！",
};

DungeonTipsLayer* DungeonTipsLayer::create() { return engine::create<DungeonTipsLayer>(); }

DungeonTipsLayer::DungeonTipsLayer() {
    members_.add("titleHeader", titleHeader)
        .add("tipsTitle", tipsTitle_)
        .add("titleImage", titleImage_)
        .add("descriptionImage", descriptionImage_)
        .add("loadingIconS", loadingIconS_)
        .add("mainStatusBar", mainStatusBar_);
}

bool DungeonTipsLayer::init() {
    if (!QVLayer::init()) return false;
    // The new object's reference belongs to this layer and is given back in the destructor.
    request_ = new HomeApi::BattleResult(this);
    return true;
}

DungeonTipsLayer::~DungeonTipsLayer() {
    if (request_ == nullptr) return;
    // The request can outlive this layer once it has been handed on. Its delegate is cleared only
    // if it is still this layer, so that no answer reaches a destroyed object and another listener
    // stays in place.
    if (request_->getDelegate() == this) request_->setDelegate(nullptr);
    request_->release();
}

std::string DungeonTipsLayer::getPageTitle() { return kPageTitle; }

bool DungeonTipsLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                 engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void DungeonTipsLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
    if (mainStatusBar_ != nullptr) {
        mainStatusBar_->setAutoUpdateOff(true);
        mainStatusBar_->setEnabled(false);
    }
    // The remainder is taken while the value is unsigned, so it lies in 0 to 17 and the tip in 1
    // to 18. A random 40 gives 4, hence tip 5, picture tips_5.png and title index 4.
    tipNumber_ = static_cast<int>(engine::random::nextU32() % kTipCount) + 1;
    if (descriptionImage_ != nullptr) {
        if (engine::SpriteFrame* picture = kiv::createSpriteFrame(tipImageOf(tipNumber_))) {
            descriptionImage_->setSpriteFrame(picture);
        }
    }
    const std::string title = kTipTitles[static_cast<std::size_t>(tipNumber_ - 1)];
    if (tipsTitle_ != nullptr) tipsTitle_->setString(title);
    if (titleImage_ != nullptr && title.empty()) titleImage_->setVisible(false);
}

void DungeonTipsLayer::onEnter() {
    QVLayer::onEnter();
    if (request_ == nullptr || moved_) return;
    request_->sendRequest(nullptr, true, true);
    if (loadingIconS_ != nullptr) addSmallActivityIndicator(loadingIconS_, engine::Vec2::ZERO);
    // An answer after 1 second waits for the first poll at 3 seconds; one that comes later is
    // picked up by the next poll, about 0.1 seconds later at most.
    schedule(schedule_selector(DungeonTipsLayer::checkResponseReceived), kPollInterval, engine::kRepeatForever,
             kFirstPollDelay);
}

void DungeonTipsLayer::requestCompleted(HomeApiAccessor*, int status) {
    // Any status but 1 counts as a refusal. The poll is stopped and moved_ set first, so nothing
    // else can change the screen afterwards.
    if (status != 1) {
        QVLogger::log(QVLogger::Debug, "%s:%d status=%d", __PRETTY_FUNCTION__, __LINE__, status);
        unscheduleAllCallbacks();
        moved_ = true;
        kiv::transitionTo(LayoutNames::DungeonAreaSelectLayer);
        return;
    }
    responseReceived_ = true;
    // Done now, before the next screen is built, and relies on the player's box already holding
    // the units from this answer.
    markObtainedUnitsNew();
}

void DungeonTipsLayer::markObtainedUnitsNew() {
    DataManager* data = DataManager::sharedDataManager();
    // Marks left from earlier battles go first, so only this battle's units count as new.
    data->clearNewKivIndexes();
    const int count = static_cast<int>(data->getPlayer()->getKivs().size());
    const int obtained = static_cast<int>(request_->getResult().obtainedKivs.size());
    // The battle's units are the last ones of the box; more than the box holds stop at index 0.
    for (int index = count - 1; index >= 0 && index >= count - obtained; --index) data->setNewKivIndex(index, true);
}

void DungeonTipsLayer::requestFailed(HomeApiAccessor*, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    // An answer that lacked something is followed by its completion.
    if (code == HomeApi::BattleResult::kUpdateFailedStatus) return;
    showConnectionError();
}

// The overload with a body makes no exception for any code: each one ends in the popup.
void DungeonTipsLayer::requestFailed(HomeApiAccessor*, int code, engine::Dictionary*) {
    QVLogger::log(QVLogger::Debug, "%s:%d code=%d", __PRETTY_FUNCTION__, __LINE__, code);
    showConnectionError();
}

void DungeonTipsLayer::showConnectionError() {
    // Without this the poll could replace the screen while the popup is open.
    unscheduleAllCallbacks();
    addConnectionErrorPopupAsChild(this, request_);
}

// The button index is ignored, so every button of the popup leads to the title.
void DungeonTipsLayer::onPopupButtonPushed(PopupLayer*, int) {
    if (moved_) return;
    moved_ = true;
    kiv::transitionTo(LayoutNames::OpeningTitleLayer);
}

void DungeonTipsLayer::checkResponseReceived(float) {
    if (responseReceived_) transitionToDungeonEarn();
}

void DungeonTipsLayer::transitionToDungeonEarn() {
    // The screen is built and the request handed over once, even if this is called again.
    if (moved_) return;
    moved_ = true;
    unscheduleAllCallbacks();
    // Both branches are cast to Node because the conditional operator needs one common type for
    // the two unrelated screen classes.
    engine::Node* next = request_->getResult().bonusRewards.empty()
                             ? static_cast<engine::Node*>(DungeonEarnLayer::create(request_))
                             : static_cast<engine::Node*>(DungeonEarnBonusLayer::create(request_));
    // Detaches the request from this layer, which is about to be replaced; the request object
    // itself lives on with whoever retains it.
    request_->setDelegate(nullptr);
    if (next == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no result screen", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    kiv::transitionTo(next);
}
