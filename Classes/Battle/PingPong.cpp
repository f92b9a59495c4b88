/*
 * Measures the round trip of numbered pings and reports those not answered in time. Each sendPing
 * enters a sequence in sendTimes and arms a check of its own; onPong moves the sequence to
 * pingTimes. A check that still finds its sequence in sendTimes therefore knows that no pong has
 * come.
 */
#include "Classes/Battle/PingPong.h"

#include <algorithm>

#include "Classes/KivUtils.h"
#include "Classes/QVLogger.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"

namespace kiv::battle {

namespace {

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

PingPong::~PingPong() {
    for (const auto& [pingSequence, milliseconds] : pingTimes) {
        QVLogger::log(QVLogger::Debug, "%s:%d %ld:%ldmsec", __PRETTY_FUNCTION__, __LINE__, pingSequence,
                      static_cast<long>(milliseconds));
    }
    // The scheduled lambdas capture this, so none may remain once the object is gone.
    scheduler()->unscheduleAllForTarget(this);
}

void PingPong::startPinging(long periodMs, long timeoutMs) {
    // With a period of 3000 and a time-out of 5000 the check runs after 3000 ms.
    timeout = std::min(periodMs, timeoutMs);
    scheduler()->schedule([this](float) { sendPing(); }, this, static_cast<float>(periodMs) / 1000.0f, false, pingKey);
}

void PingPong::sendPing() {
    ++sequence;
    pingSender(sequence);
    sendTimes[sequence] = static_cast<std::uint64_t>(kiv::nowInMsec());
    const long pingSequence = sequence;
    // One key per ping: the next ping goes out when this check is due, and a shared key would
    // replace the check before it ran.
    scheduler()->scheduleOnce([this, pingSequence](float) { sentinel(pingSequence); }, this,
                              static_cast<float>(timeout) / 1000.0f, timeoutKeyOf(pingSequence));
}

void PingPong::sentinel(long pingSequence) {
    // A timed-out sequence is not erased, so a late pong is still measured.
    if (!isWaiting(pingSequence)) return;
    QVLogger::log(QVLogger::Debug, "%s:%d Ping Timeout! Sequence:%ld", __PRETTY_FUNCTION__, __LINE__, pingSequence);
    if (timeoutCallback) timeoutCallback();
}

std::uint64_t PingPong::onPong(long pingSequence, std::uint64_t nowMs) {
    const auto waiting = sendTimes.find(pingSequence);
    if (waiting == sendTimes.end()) return 0;
    // nowMs must come from the same clock as kiv::nowInMsec: sent at 1000 and answered at 1080
    // gives 80.
    const std::uint64_t pingTime = nowMs - waiting->second;
    sendTimes.erase(waiting);
    pingTimes[pingSequence] = pingTime;
    return pingTime;
}

std::string PingPong::timeoutKeyOf(long pingSequence) const { return timeoutKey + ":" + std::to_string(pingSequence); }

void PingPong::stop() { scheduler()->unschedule(pingKey, this); }

}  // namespace kiv::battle
