/*
 * Lets a test act as the Java caller of the native code. Each helper names a static method by
 * class, name and signature, converts its arguments to JNI types and goes through callNative,
 * which does the lookup and the exception check in one place. The fixture starts the Java VM once
 * for a suite and clears the shared Java-side state around each test, so tests do not depend on
 * their order.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/LocalRef.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Harness.h"
#include "engine/testing/JavaCalls.h"

// Plays the Android side's part: calls the natives of the bridge class and of the activity through
// the Java VM, which binds each by its exported name, and fails on a Java exception (a native
// exported under a wrong name throws UnsatisfiedLinkError).
namespace android_side {

inline constexpr const char* kBridgeClass = "jp/co/zantok/kiv/KivHelper";
inline constexpr const char* kActivityClass = "engine/app/AppActivity";

template <typename Call>
inline void callNative(const char* classPath, const char* method, const char* signature, Call call) {
    engine::jni::MethodInfo info;
    // A failed lookup fails the test but returns from this function only, so the helper's caller
    // goes on. The assertion also requires a void return type, which is why a result has to leave
    // through the lambda's captures.
    ASSERT_TRUE(engine::jni::getStaticMethodInfo(info, classPath, method, signature)) << method;
    engine::jni::LocalRef classRef(info.env, info.classID);
    call(info);
    // A pending exception has to be cleared before most other JNI calls may be made, so it is
    // printed and removed first and reported to the test afterwards.
    const bool threw = info.env->ExceptionCheck() == JNI_TRUE;
    if (threw) {
        info.env->ExceptionDescribe();
        info.env->ExceptionClear();
    }
    EXPECT_FALSE(threw) << method;
}

// The Java string is held only while `use` runs; its local reference is released on return.
inline void withString(JNIEnv* env, const std::string& text, auto use) {
    engine::jni::LocalRef string(env, engine::jni::newString(env, text));
    use(static_cast<jstring>(string.get()));
}

inline void finishEditText(const std::string& text) {
    callNative(kBridgeClass, "onEditTextFinished", "(Ljava/lang/String;)V", [&](engine::jni::MethodInfo& info) {
        withString(info.env, text, [&](jstring s) { info.env->CallStaticVoidMethod(info.classID, info.methodID, s); });
    });
}

inline void setTime(int hour, int minute) {
    callNative(kBridgeClass, "onTimeSet", "(II)V", [&](engine::jni::MethodInfo& info) {
        // A variadic call does not convert its arguments to the Java signature, so each must
        // already have the exact JNI type.
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(hour), static_cast<jint>(minute));
    });
}

inline void selectPickerItem(int index) {
    callNative(kBridgeClass, "onPickerSelected", "(I)V", [&](engine::jni::MethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID, static_cast<jint>(index));
    });
}

inline void announceBanner(const std::string& message, const std::string& type, int id) {
    callNative(kBridgeClass, "inGameNotification", "(Ljava/lang/String;Ljava/lang/String;I)V",
               [&](engine::jni::MethodInfo& info) {
                   withString(info.env, message, [&](jstring m) {
                       withString(info.env, type, [&](jstring t) {
                           info.env->CallStaticVoidMethod(info.classID, info.methodID, m, t, static_cast<jint>(id));
                       });
                   });
               });
}

inline void deliverPushToken(const std::string& token) {
    callNative(kBridgeClass, "tetherGCMTokenToPlayerId", "(Ljava/lang/String;)V", [&](engine::jni::MethodInfo& info) {
        withString(info.env, token, [&](jstring s) { info.env->CallStaticVoidMethod(info.classID, info.methodID, s); });
    });
}

inline void reportSignIn(bool successful) {
    const char* method = successful ? "notifySignInSuccessful" : "notifySignInFailed";
    callNative(kActivityClass, method, "()V", [&](engine::jni::MethodInfo& info) {
        info.env->CallStaticVoidMethod(info.classID, info.methodID);
    });
}

// Also answers false when the method is not found, because the lambda then never runs.
inline bool askWasSignedIn() {
    jboolean answer = JNI_FALSE;
    callNative(kActivityClass, "wasSignedIntoGameServices", "()Z", [&](engine::jni::MethodInfo& info) {
        answer = info.env->CallStaticBooleanMethod(info.classID, info.methodID);
    });
    return answer == JNI_TRUE;
}

// A fresh engine and Java side for each test: no hidden methods, no recorded calls, no answers.
class AndroidSideTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    void SetUp() override {
        ASSERT_NE(engine::jni::getJavaVM(), nullptr);
        engine::jni::testing::unhideAll();
        engine::testing::clearJavaAnswers();
        // Read only to empty the record, so that a test starts with its own calls.
        engine::testing::javaCalls();
    }

    void TearDown() override {
        engine::jni::testing::unhideAll();
        engine::testing::clearJavaAnswers();
        JNIEnv* env = engine::jni::getEnv();
        ASSERT_NE(env, nullptr);
        // Catches an exception that the test's own calls into Java left pending.
        EXPECT_FALSE(env->ExceptionCheck());
    }

    // A member of the fixture, which is built anew for each test: it exists before SetUp and
    // outlasts TearDown.
    engine::testing::Harness harness;
};

}  // namespace android_side
