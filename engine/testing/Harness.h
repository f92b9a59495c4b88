#pragma once

#include <string>

namespace engine::testing {

// One per test (RAII). Gives the test a fresh engine: temporary writable and resource
// directories, the manual wall clock at 2024-01-01 00:00:00 UTC with a +09:00 offset, random
// seed 1, an empty log capture, the 640 x 1136 frame size and the Android target platform.
// Teardown destroys every engine singleton, clears the main-thread queue, drains the
// autorelease pool and removes the directories.
class Harness {
public:
    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    const std::string& writablePath() const { return writablePath_; }
    const std::string& resourcePath() const { return resourcePath_; }

private:
    static void resetEngineState();

    std::string rootPath_;
    std::string writablePath_;
    std::string resourcePath_;
};

}  // namespace engine::testing
