/*
 * Records message box calls in a function-local list and logs each one. A call that finds the list
 * empty registers the clearing function with SingletonRegistry; clearing empties the list and
 * takes that entry out, so the next call registers anew.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {
namespace {

std::vector<MessageBoxCall>& recorded() {
    static std::vector<MessageBoxCall> calls;
    return calls;
}

}  // namespace

void showMessageBox(const std::string& message, const std::string& title) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (recorded().empty()) SingletonRegistry::add("MessageBox", &clearRecordedMessageBoxes);
    recorded().push_back(MessageBoxCall{message, title});
    log::info("message box \"%s\": %s", title.c_str(), message.c_str());
}

std::vector<MessageBoxCall> recordedMessageBoxes() { return recorded(); }

void clearRecordedMessageBoxes() {
    recorded().clear();
    SingletonRegistry::remove("MessageBox");
}

}  // namespace engine
