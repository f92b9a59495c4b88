/*
 * Empties the two records together, so neither outlives the other.
 */
#include "engine/platform/AudioRecorder.h"

namespace engine {

void AudioRecorder::clear() {
    calls_.clear();
    changes_.clear();
}

}  // namespace engine
