#pragma once

#include <string>
#include <vector>

namespace engine {

// What the audio engine was asked to do and what happened to each sound, for the tests.
class AudioRecorder {
public:
    struct Call {
        std::string function;  // "play2d", "stop", "pauseAll", ...
        int audioId = -1;      // the id passed in, or the one play2d returned
        std::string path;
        bool loop = false;
        float volume = 0.0f;
    };

    enum class Change { Started, Paused, Resumed, Stopped, Finished };
    struct StateChange {
        int audioId;
        Change change;
    };

    void recordCall(Call call) { calls_.push_back(std::move(call)); }
    void recordChange(int audioId, Change change) { changes_.push_back(StateChange{audioId, change}); }

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<StateChange>& changes() const { return changes_; }
    void clear();

private:
    std::vector<Call> calls_;
    std::vector<StateChange> changes_;
};

}  // namespace engine
