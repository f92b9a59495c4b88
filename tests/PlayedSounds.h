#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/AudioRecorder.h"
#include "engine/testing/AudioView.h"
#include "engine/testing/Captures.h"

namespace kivtest {

// How often the sound file at the path has been started since the harness was set up.
inline std::size_t soundsPlayed(const std::string& path) {
    std::size_t count = 0;
    for (const engine::AudioRecorder::Call& call : engine::testing::audio().callsTo("play2d")) {
        count += call.path == path ? 1 : 0;
    }
    return count;
}

}  // namespace kivtest
