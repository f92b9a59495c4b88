/*
 * Both overloads return silently for a member that is set; otherwise they write one line under the
 * tag "assert" and return, so a caller can check many members in a row and get a line for each
 * missing one.
 */
#include "Classes/LayoutMemberCheck.h"

#include <android/log.h>

namespace kiv {

void checkLayoutMember(const engine::Node* member, const char* memberName, const char* function, int line) {
    if (member != nullptr) return;
    __android_log_print(ANDROID_LOG_ERROR, "assert", "%s:%d Assert failed: layout member \"%s\" is missing", function,
                        line, memberName);
}

void checkLayoutMember(const engine::Node* member, const char* memberName, const char* sourceFile,
                       const char* function, int line) {
    if (member != nullptr) return;
    __android_log_print(ANDROID_LOG_ERROR, "assert", "%s:%s:%d Assert failed: layout member \"%s\" is missing",
                        sourceFile, function, line, memberName);
}

}  // namespace kiv
