#pragma once

#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"

// What every game fuzz input starts and ends with: a private writable directory for the stores,
// and afterwards every singleton, queued call, autoreleased object and captured log line gone,
// so that memory stays flat over a long run.
namespace kivfuzz {

inline const std::string& writableDirectory() {
    static const std::string path = [] {
        char pattern[] = "/tmp/kiv_fuzz_XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made != nullptr ? made : "/tmp") + "/";
    }();
    return path;
}

inline void beginInput() { engine::FileUtils::getInstance()->setWritablePath(writableDirectory()); }

inline void endInput() {
    engine::AutoreleasePool::current().drain();
    engine::MainThreadQueue::getInstance().clear();
    engine::SingletonRegistry::destroyAll();
    engine::LogCapture::getInstance().clear();
}

}  // namespace kivfuzz
