#pragma once

#include <string>
#include <vector>

namespace engine {

// Native dialogs are not shown: each call is recorded and written as an engine log line.
void showMessageBox(const std::string& message, const std::string& title);

struct MessageBoxCall {
    std::string message;
    std::string title;
};

// The calls since the engine was last reset.
std::vector<MessageBoxCall> recordedMessageBoxes();
void clearRecordedMessageBoxes();

}  // namespace engine
