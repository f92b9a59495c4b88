#pragma once

#include <jni.h>

#include <string>

// The bridge between the engine and the Java side. Thread-safe: any thread may look methods up;
// a thread the Java VM does not know yet is attached on first use and detached when it exits.
namespace engine::jni {

struct MethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;  // a local reference: the caller deletes it
    jmethodID methodID = nullptr;
};

// Remembers the VM and the application class loader (the loader of engine/app/AppActivity, or
// else the calling thread's context loader). Called from JNI_OnLoad and by the embedding code.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's environment, attaching the thread when needed; null without a VM.
JNIEnv* getEnv();

// classPath uses slashes ("engine/app/AppActivity"). Each call looks the class and the method up
// anew. On failure the pending Java exception is cleared, a warning is logged, info is reset and
// the result is false.
bool getStaticMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature);
bool getMethodInfo(MethodInfo& info, const char* classPath, const char* method, const char* signature);

// UTF-8 in both directions, including characters outside the Basic Multilingual Plane and
// embedded NULs. toStdString(null) is ""; newString returns null (with a warning) on failure.
std::string toStdString(JNIEnv* env, jstring text);
jstring newString(JNIEnv* env, const std::string& text);

// Logs (the exception's class name only) and clears a pending Java exception; true if there was one.
bool checkException(JNIEnv* env);

namespace testing {

// Makes every later look-up of classPath.method fail, as if the Java side lacked it.
void hideMethod(const std::string& classPath, const std::string& method);
void unhideAll();

}  // namespace testing

}  // namespace engine::jni
