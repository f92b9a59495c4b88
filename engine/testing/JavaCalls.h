#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// One call that a Java stand-in recorded in enginetest/Calls.
struct JavaCall {
    std::string method;
    std::vector<std::string> args;

    bool operator==(const JavaCall&) const = default;
};

// The calls recorded since the last read, oldest first; reading clears them. Empty without a
// running Java VM.
std::vector<JavaCall> javaCalls();

// What the stand-in method named `method` answers from now on (parsed by the stand-in for
// numbers and booleans). clearJavaAnswers() forgets every configured answer.
void setJavaAnswer(const std::string& method, const std::string& value);
void clearJavaAnswers();

}  // namespace engine::testing
