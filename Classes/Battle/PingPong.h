#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace kiv::battle {

// The battle's keep-alive: a ping every period, and for each ping a check, one time-out later,
// that its pong came. It only measures: a lost pong is reported to the time-out callback and
// nothing else happens. Its timers go to the engine scheduler with this object as target, the
// checks each under the time-out key and its sequence. Main thread only.
class PingPong {
public:
    using PingSender = std::function<void(long sequence)>;
    using TimeoutCallback = std::function<void()>;

    static constexpr const char* kPingKey = "KIV_BATTLE_PINGPONG_PERIODIC_PING_CALLBACK_KEY";
    static constexpr const char* kTimeoutKey = "KIV_BATTLE_PINGPONG_TIMEOUT_SENTINEL_CALLBACK_KEY";

    PingPong() = default;
    // Logs every measured ping time and unschedules both timers.
    ~PingPong();
    PingPong(const PingPong&) = delete;
    PingPong& operator=(const PingPong&) = delete;

    void setPingSender(PingSender sender) { pingSender = std::move(sender); }
    void setTimeoutCallback(TimeoutCallback callback) { timeoutCallback = std::move(callback); }

    // Pings every period (the first one period from now); the time-out is the smaller of the two.
    void startPinging(long periodMs, long timeoutMs);
    void sendPing();
    // The ping time of a waiting sequence (now - its send time), which stops waiting; 0 for a
    // sequence that is not waiting.
    std::uint64_t onPong(long sequence, std::uint64_t nowMs);
    // Stops the periodic ping; time-out checks already armed still run.
    void stop();

    long getSequence() const { return sequence; }
    long getTimeout() const { return timeout; }
    const std::map<long, std::uint64_t>& getPingTimes() const { return pingTimes; }
    bool isWaiting(long pingSequence) const { return sendTimes.count(pingSequence) > 0; }

private:
    void sentinel(long pingSequence);
    // The time-out key followed by ":" and the sequence.
    std::string timeoutKeyOf(long pingSequence) const;

    long timeout = 0;
    long sequence = 0;
    std::map<long, std::uint64_t> sendTimes;
    std::map<long, std::uint64_t> pingTimes;
    PingSender pingSender;
    TimeoutCallback timeoutCallback;
    std::string pingKey = kPingKey;
    std::string timeoutKey = kTimeoutKey;
};

}  // namespace kiv::battle
