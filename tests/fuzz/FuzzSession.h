#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "Classes/KivMasterDataManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"

// What every game fuzz input starts and ends with: a private writable directory for the stores,
// and afterwards every singleton, queued call, autoreleased object and captured log line gone,
// so that memory stays flat over a long run.
namespace kivfuzz {

// Made on first use and removed when the fuzzer exits.
inline const std::string& writableDirectory() {
    // Static storage without a destructor, so that it is still there when the exit handler runs.
    static char pattern[] = "/tmp/kiv_fuzz_XXXXXX";
    static const std::string path = [] {
        if (mkdtemp(pattern) == nullptr) std::abort();
        std::atexit([] { std::filesystem::remove_all(pattern); });
        return std::string(pattern) + "/";
    }();
    return path;
}

// A unit made from experience scans every level up to its kind's highest level, so a table with
// a highest level in the hundreds of millions makes each unit cost seconds. The game's kinds stop
// at 99; levels up to this bound still reach every branch, including thresholds past the int
// range.
constexpr int kHighestScannedLevel = 1000;

inline void boundLevelScans() {
    for (auto& [id, master] : kiv::KivMasterDataManager::masters) {
        if (master->maxLv <= kHighestScannedLevel) continue;
        kiv::KivMasterData bounded = *master;
        bounded.maxLv = kHighestScannedLevel;
        master = std::make_shared<const kiv::KivMasterData>(std::move(bounded));
    }
}

inline void beginInput() { engine::FileUtils::getInstance()->setWritablePath(writableDirectory()); }

inline void endInput() {
    engine::AutoreleasePool::current().drain();
    engine::MainThreadQueue::getInstance().clear();
    engine::SingletonRegistry::destroyAll();
    engine::LogCapture::getInstance().clear();
}

}  // namespace kivfuzz
