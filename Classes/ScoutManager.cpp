/*
 * Keeps a polled count of scout offers in a lazily made singleton. The constructor starts a
 * repeating schedule and sends the first request itself; each answer then updates scoutsNumber,
 * which callers read without waiting.
 */
#include "Classes/ScoutManager.h"

#include "Classes/API/UserScoutNumberOf.h"
#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace {

constexpr const char* kRegistryName = "ScoutManager";

ScoutManager* instance = nullptr;

}  // namespace

ScoutManager* ScoutManager::getInstance() {
    if (instance == nullptr) {
        // The pointer is still null while the constructor runs, so nothing called from there may
        // use getInstance, or a second manager would be built.
        instance = new ScoutManager();
        engine::SingletonRegistry::add(kRegistryName, &ScoutManager::destroyInstance);
    }
    return instance;
}

void ScoutManager::destroyInstance() {
    if (instance == nullptr) return;
    ScoutManager* dying = instance;
    // Cleared before the release, so that getInstance cannot return the dying manager and a
    // repeated call ends at the null test.
    instance = nullptr;
    engine::SingletonRegistry::remove(kRegistryName);
    dying->release();
}

ScoutManager::ScoutManager() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // Must come before sendRequest, which uses it unchecked.
    request = new HomeApi::UserScoutNumberOf(this);
    schedule(period);
    // The scheduler's first call comes one period from now.
    sendRequest(0);
}

ScoutManager::~ScoutManager() {
    // An answer still in flight must not reach a deleted manager.
    request->setDelegate(nullptr);
    request->release();
}

void ScoutManager::schedule(int seconds) {
    engine::Director::getInstance()->getScheduler()->schedule(schedule_selector(ScoutManager::sendRequest), this,
                                                              static_cast<float>(seconds), engine::kRepeatForever, 0,
                                                              false);
}

void ScoutManager::sendRequest(float) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    request->sendRequest(nullptr, true, true);
}

void ScoutManager::requestCompleted(HomeApiAccessor*, int) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    // The count is read from the request object, not from the arguments.
    scoutsNumber = request->getScoutsNumber();
}

void ScoutManager::requestFailed(HomeApiAccessor*, int) {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    scoutsNumber = 0;
}
