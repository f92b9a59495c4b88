/*
 * Gives tests one object through which to read and steer the audio engine's static records. It
 * holds no data, so all instances show the same state, and clear affects every one of them.
 */
#include "engine/testing/AudioView.h"

namespace engine::testing {

const std::vector<AudioRecorder::Call>& AudioView::calls() const { return AudioEngine::recorder().calls(); }

const std::vector<AudioRecorder::StateChange>& AudioView::changes() const { return AudioEngine::recorder().changes(); }

// Returns copies, unlike calls(), which refers to the recorder's own list.
std::vector<AudioRecorder::Call> AudioView::callsTo(const std::string& function) const {
    std::vector<AudioRecorder::Call> selected;
    for (const AudioRecorder::Call& call : calls()) {
        if (call.function == function) selected.push_back(call);
    }
    return selected;
}

AudioEngine::AudioState AudioView::state(int audioId) const { return AudioEngine::getState(audioId); }

void AudioView::setLength(const std::string& path, float seconds) { AudioEngine::setNominalLength(path, seconds); }

void AudioView::clear() { AudioEngine::clearRecords(); }

}  // namespace engine::testing
