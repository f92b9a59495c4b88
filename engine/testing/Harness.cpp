/*
 * Builds and tears down the isolated engine that one test runs in. The constructor wipes shared
 * state first and only then configures the Director, Application and FileUtils, so that the
 * settings land on fresh instances. The destructor repeats the wipe before it restores real time
 * and deletes the files.
 */
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/testing/JavaCalls.h"

namespace engine::testing {
namespace {

std::string makeTemporaryRoot() {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "engine-test-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so it needs a writable, null-terminated
    // copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) {
        engine::log::error("Harness: cannot make a temporary directory");
        return {};
    }
    return std::string(buffer.data());
}

std::string makeSubdirectory(const std::string& root, const char* name) {
    // Without a root the path stays empty instead of becoming a directory relative to the working
    // directory.
    if (root.empty()) return {};
    const std::filesystem::path path = std::filesystem::path(root) / name;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return path.string() + "/";
}

}  // namespace

void Harness::resetEngineState() {
    // Singletons go first, so that whatever their teardown posts or autoreleases is removed by the
    // next two lines.
    SingletonRegistry::destroyAll();
    MainThreadQueue::getInstance().clear();
    AutoreleasePool::current().drain();
}

Harness::Harness() {
    resetEngineState();
    LogCapture::getInstance().clear();
    // The Java VM lives for the whole process: forget what an earlier test recorded or configured.
    clearJavaAnswers();
    // Called for its side effect: reading takes the recorded calls, and the result is dropped.
    javaCalls();
    clock::useManualTime();
    random::seed(1);

    rootPath_ = makeTemporaryRoot();
    writablePath_ = makeSubdirectory(rootPath_, "writable");
    resourcePath_ = makeSubdirectory(rootPath_, "resources");

    Director::getInstance()->setDefaultFrameSize(Size(Director::kDefaultFrameWidth, Director::kDefaultFrameHeight));
    Application::getInstance()->setTargetPlatform(Application::Platform::ANDROID);
    FileUtils::getInstance()->setWritablePath(writablePath_);
    FileUtils::getInstance()->setDefaultResourceRootPath(resourcePath_);
}

Harness::~Harness() {
    // Done while the directories still exist, since singletons may use them until they are
    // destroyed.
    resetEngineState();
    clock::useRealTime();
    if (!rootPath_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(rootPath_, error);
    }
}

}  // namespace engine::testing
