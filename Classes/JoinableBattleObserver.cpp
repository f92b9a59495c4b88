/*
 * Keeps one shared observer whose repeating timer sends a count request on a tick only while
 * starts outnumber stops. Answers return through the delegate callback and replace both counts,
 * which the getters hand out without sending anything. The first getInstance call starts the timer
 * and registers destroyInstance with the engine's registry.
 */
#include "Classes/JoinableBattleObserver.h"

#include "Classes/API/BattlesCount.h"
#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

constexpr const char* kRegistryName = "JoinableBattleObserver";

JoinableBattleObserver* instance = nullptr;

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

JoinableBattleObserver* JoinableBattleObserver::getInstance() {
    if (instance == nullptr) {
        instance = new JoinableBattleObserver();
        engine::SingletonRegistry::add(kRegistryName, &JoinableBattleObserver::destroyInstance);
    }
    return instance;
}

void JoinableBattleObserver::destroyInstance() {
    JoinableBattleObserver* dying = instance;
    // Cleared before the delete, so getInstance cannot hand out the observer while it is being
    // destroyed.
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    delete dying;
}

JoinableBattleObserver::JoinableBattleObserver() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    request = new HomeApi::BattlesCount(this);
    // The callback captures this, so the timer must not outlive the observer; passing this as the
    // target lets the destructor remove it.
    scheduler()->schedule([this](float elapsed) { update(elapsed); }, this, period, engine::kRepeatForever, 0, false,
                          kScheduleKey);
}

JoinableBattleObserver::~JoinableBattleObserver() {
    // The director may not exist any more at teardown, and it should not be created just to
    // unschedule.
    if (engine::Director* director = engine::Director::getInstanceIfCreated()) {
        director->getScheduler()->unscheduleAllForTarget(this);
    }
    // An answer still in flight must not reach a deleted observer.
    request->setDelegate(nullptr);
    request->release();
}

void JoinableBattleObserver::update(float) {
    if (isPolling()) request->sendRequest(nullptr, true, true);
}

void JoinableBattleObserver::startPolling() { ++pollingRequests; }

void JoinableBattleObserver::stopPolling() {
    // An unmatched stop is ignored. At -1 the next start would only bring the count back to 0, and
    // polling would stay off.
    if (pollingRequests > 0) --pollingRequests;
}

void JoinableBattleObserver::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, status);
    count = request->getCount();
    raidCount = request->getRaidCount();
}

void JoinableBattleObserver::requestFailed(HomeApiAccessor*, int) {}

void JoinableBattleObserver::requestFailed(HomeApiAccessor*, int, engine::Dictionary*) {}
