#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

// What the audio engine was asked to do and what happened to each sound, for the tests. Each
// record keeps at most kKept entries, the newest: when one is full its oldest quarter goes, so
// that a process that never reads them (the desktop host) holds no more than that.
class AudioRecorder {
public:
    static constexpr std::size_t kKept = 4096;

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

    void recordCall(Call call) { keep(calls_, std::move(call)); }
    void recordChange(int audioId, Change change) { keep(changes_, StateChange{audioId, change}); }

    const std::vector<Call>& calls() const { return calls_; }
    const std::vector<StateChange>& changes() const { return changes_; }
    void clear();

private:
    template <typename Entry>
    static void keep(std::vector<Entry>& record, Entry entry) {
        if (record.size() == kKept) record.erase(record.begin(), record.begin() + kKept / 4);
        record.push_back(std::move(entry));
    }

    std::vector<Call> calls_;
    std::vector<StateChange> changes_;
};

}  // namespace engine
