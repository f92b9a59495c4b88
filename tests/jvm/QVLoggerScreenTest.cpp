/*
 * Checks that a screen name given to the logger reaches the Java analytics class unchanged, and
 * that a missing Java method is passed over without a call or a pending exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/QVLogger.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Harness.h"
#include "engine/testing/JavaCalls.h"

namespace {

using engine::testing::JavaCall;
using engine::testing::javaCalls;

class QVLoggerScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    void SetUp() override {
        // An ASSERT in SetUp makes GoogleTest skip the test body, so no test runs without a JVM.
        ASSERT_NE(engine::jni::getJavaVM(), nullptr);
        engine::jni::testing::unhideAll();
        javaCalls();
    }

    void TearDown() override {
        // Brings back the method that a test hid, even when that test failed, so the hiding does
        // not leak into the next one.
        engine::jni::testing::unhideAll();
        JNIEnv* env = engine::jni::getEnv();
        ASSERT_NE(env, nullptr);
        // A Java exception left pending would upset later JNI calls on this thread, so each test
        // has to end without one.
        EXPECT_FALSE(env->ExceptionCheck());
    }

    engine::testing::Harness harness;
};

TEST_F(QVLoggerScreenTest, HandsTheLayoutNameToTheAnalyticsClass) {
    QVLogger::screen("HomeCCB/HomeLayer");
    QVLogger::screen("ガチャ/GachaTopLayer");

    // The second name has Japanese characters, which have to survive the conversion to a Java
    // string, and the calls have to come in the order they were made.
    const std::vector<JavaCall> expected = {{"sendScreen", {"HomeCCB/HomeLayer"}},
                                            {"sendScreen", {"ガチャ/GachaTopLayer"}}};
    EXPECT_EQ(javaCalls(), expected);
}

TEST_F(QVLoggerScreenTest, DoesNothingWhenTheAnalyticsMethodIsMissing) {
    engine::jni::testing::hideMethod("jp/co/zantok/kiv/QVLog", "sendScreen");

    QVLogger::screen("HomeCCB/HomeLayer");

    EXPECT_TRUE(javaCalls().empty());
}

}  // namespace
