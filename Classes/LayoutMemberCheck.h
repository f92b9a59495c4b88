#pragma once

namespace engine {
class Node;
}

namespace kiv {

// Writes an assertion line to the Android log at error priority when a layout member that a
// class expects is still unset once its layout has loaded. The member stays null and loading
// goes on; the caller passes its own function and line.
void checkLayoutMember(const engine::Node* member, const char* memberName, const char* function, int line);
// The same line, naming the class's source file as well (as "jni/../../Classes/Home/HomeLayer").
void checkLayoutMember(const engine::Node* member, const char* memberName, const char* sourceFile,
                       const char* function, int line);

}  // namespace kiv

#define KIV_CHECK_LAYOUT_MEMBER(member, memberName) \
    ::kiv::checkLayoutMember((member), (memberName), __PRETTY_FUNCTION__, __LINE__)
#define KIV_CHECK_LAYOUT_MEMBER_OF(sourceFile, member, memberName) \
    ::kiv::checkLayoutMember((member), (memberName), (sourceFile), __PRETTY_FUNCTION__, __LINE__)
