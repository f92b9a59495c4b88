#pragma once

#include <string>
#include <vector>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/AudioRecorder.h"

namespace engine::testing {

// The audio engine's records, and its nominal lengths.
class AudioView {
public:
    const std::vector<AudioRecorder::Call>& calls() const;
    const std::vector<AudioRecorder::StateChange>& changes() const;
    // The calls to one function, in order.
    std::vector<AudioRecorder::Call> callsTo(const std::string& function) const;
    AudioEngine::AudioState state(int audioId) const;
    // A non-looping sound of `path` ends after `seconds` of frame time.
    void setLength(const std::string& path, float seconds);
    void clear();
};

}  // namespace engine::testing
