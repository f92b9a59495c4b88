/*
 * Keeps one current application object and a flag telling whether getInstance() allocated it. The
 * constructor, destructor and destroyInstance() all update that pair together with the registry
 * entry, so deletion falls only on an engine-made object.
 */
#include "engine/platform/Application.h"

#include "engine/base/EngineLog.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {
namespace {

Application* currentInstance = nullptr;
bool instanceOwnedByEngine = false;

}  // namespace

Application* Application::getInstance() {
    if (currentInstance == nullptr) {
        new Application();  // the constructor makes it the instance
        // Must follow the construction, because the constructor resets the flag to false.
        instanceOwnedByEngine = true;
    }
    return currentInstance;
}

void Application::destroyInstance() {
    Application* instance = currentInstance;
    const bool owned = instanceOwnedByEngine;
    // Cleared before the delete, so the destructor no longer sees itself as current and skips its
    // own cleanup.
    currentInstance = nullptr;
    instanceOwnedByEngine = false;
    SingletonRegistry::remove("Application");
    if (owned) delete instance;
}

Application::Application() {
    if (currentInstance != nullptr && instanceOwnedByEngine) {
        Application* replaced = currentInstance;
        currentInstance = nullptr;
        delete replaced;
    }
    currentInstance = this;
    instanceOwnedByEngine = false;
    SingletonRegistry::add("Application", &Application::destroyInstance);
}

Application::~Application() {
    // An instance that a newer one has replaced must leave the newer one's pointer and registry
    // entry alone.
    if (currentInstance == this) {
        currentInstance = nullptr;
        instanceOwnedByEngine = false;
        SingletonRegistry::remove("Application");
    }
}

bool Application::applicationDidFinishLaunching() { return true; }

void Application::applicationDidEnterBackground() {}

void Application::applicationWillEnterForeground() {}

bool Application::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    const std::size_t colon = url.find(':');
    // The lookup is exact and case-sensitive; a string without a colon gets the general answer.
    const auto answer = colon == std::string::npos ? schemeAnswers_.end() : schemeAnswers_.find(url.substr(0, colon));
    return answer != schemeAnswers_.end() ? answer->second : openURLAnswer_;
}

}  // namespace engine
