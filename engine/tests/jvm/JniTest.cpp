/*
 * Runs the engine's JNI helpers against a real Java VM started inside the test process. Tests pass
 * values to static methods of a Java probe class and compare them with the record that javaCalls()
 * reads back, or configure answers and read them through the probe. Other tests cover failed
 * look-ups, pending exceptions, a second thread, native calls from Java and string conversion. The
 * VM and the Java-side state outlive a single test, so SetUp clears what an earlier one may have
 * left. The fixture's `env` belongs to the thread running the tests; another thread must get its
 * own.
 */
#include <gtest/gtest.h>

#include "engine/platform/LogCapture.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/platform/jni/LocalRef.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/JavaCalls.h"
#include "engine/tests/jvm/natives/TestNatives.h"

#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::LogCapture;
using engine::jni::LocalRef;
using engine::jni::MethodInfo;
using engine::testing::JavaCall;
using engine::testing::javaCalls;

constexpr const char* kProbe = "enginetest/Probe";

// Searches for a substring, so callers can give just the telling part of a message and ignore
// whatever surrounds it in the line.
bool logged(const std::string& text) {
    for (const auto& line : LogCapture::getInstance().lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

class JniTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, since a process cannot simply start a fresh VM for
    // each test. State inside the VM therefore carries over between tests.
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    void SetUp() override {
        ASSERT_NE(engine::jni::getJavaVM(), nullptr);
        env = engine::jni::getEnv();
        ASSERT_NE(env, nullptr);
        engine::jni::testing::unhideAll();
        engine::testing::clearJavaAnswers();
        // Called for its side effect: reading the record clears it. The same goes for
        // takeNativeEchoes() below, and both results are dropped.
        javaCalls();
        engine::testing::takeNativeEchoes();
        LogCapture::getInstance().clear();
    }

    void TearDown() override {
        // Must come before the clean-up, because most JNI functions may not be called while an
        // exception is pending. It also catches a test that left one behind.
        EXPECT_FALSE(env->ExceptionCheck());
        engine::jni::testing::unhideAll();
        engine::testing::clearJavaAnswers();
    }

    // On success the caller owns the local reference in `classID` and has to delete it. A failed
    // look-up marks the test as failed but does not stop it, so callers test `methodID` for null
    // before using it.
    MethodInfo probe(const char* method, const char* signature) {
        MethodInfo info;
        EXPECT_TRUE(engine::jni::getStaticMethodInfo(info, kProbe, method, signature)) << method;
        return info;
    }

    // The arguments travel through C varargs, where nothing converts them to the types in
    // `signature`. A caller must pass exactly the matching JNI type: a jint where "(J)V" expects a
    // jlong would be read wrongly.
    template <typename... Args>
    void callVoid(const char* method, const char* signature, Args... args) {
        MethodInfo info = probe(method, signature);
        if (info.methodID == nullptr) return;
        env->CallStaticVoidMethod(info.classID, info.methodID, args...);
        EXPECT_FALSE(engine::jni::checkException(env)) << method;
        env->DeleteLocalRef(info.classID);
    }

    // `java` stays in scope until the call has returned, so the string reference is valid
    // throughout and is released afterwards.
    void sendText(const std::string& text) {
        LocalRef java(env, engine::jni::newString(env, text));
        callVoid("sendText", "(Ljava/lang/String;)V", java.get());
    }

    std::string callString(const char* method, const char* signature) {
        MethodInfo info = probe(method, signature);
        // The marker differs from the empty string, which is the method's real default answer, so
        // a failed look-up can't pass for it.
        if (info.methodID == nullptr) return "<missing>";
        LocalRef result(env, env->CallStaticObjectMethod(info.classID, info.methodID));
        EXPECT_FALSE(engine::jni::checkException(env)) << method;
        env->DeleteLocalRef(info.classID);
        // The text is copied into a std::string here, before `result` goes out of scope and
        // releases the Java string.
        return engine::jni::toStdString(env, static_cast<jstring>(result.get()));
    }

    jint callInt(const char* method) {
        MethodInfo info = probe(method, "()I");
        if (info.methodID == nullptr) return -1;
        const jint result = env->CallStaticIntMethod(info.classID, info.methodID);
        EXPECT_FALSE(engine::jni::checkException(env)) << method;
        env->DeleteLocalRef(info.classID);
        return result;
    }

    bool callBoolean(const char* method) {
        MethodInfo info = probe(method, "()Z");
        if (info.methodID == nullptr) return false;
        const jboolean result = env->CallStaticBooleanMethod(info.classID, info.methodID);
        EXPECT_FALSE(engine::jni::checkException(env)) << method;
        env->DeleteLocalRef(info.classID);
        return result == JNI_TRUE;
    }

    // Returns a local reference that the caller must release; the test below wraps it in a
    // LocalRef. An empty vector gives a Java array of length 0, not null.
    jobjectArray stringArray(const std::vector<std::string>& texts) {
        LocalRef stringClass(env, env->FindClass("java/lang/String"));
        auto array = env->NewObjectArray(static_cast<jsize>(texts.size()), static_cast<jclass>(stringClass.get()), nullptr);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Released at the end of each round, as the array itself keeps the element alive.
            // Without this, local references would pile up with the length of the list.
            LocalRef text(env, engine::jni::newString(env, texts[i]));
            env->SetObjectArrayElement(array, static_cast<jsize>(i), text.get());
        }
        return array;
    }

    jint javaLength(jstring text) {
        MethodInfo info;
        if (!engine::jni::getMethodInfo(info, "java/lang/String", "length", "()I")) return -1;
        // The method ID stays valid without this reference, because an ID lives as long as its
        // class is loaded and java.lang.String is never unloaded.
        env->DeleteLocalRef(info.classID);
        const jint length = env->CallIntMethod(text, info.methodID);
        EXPECT_FALSE(engine::jni::checkException(env));
        return length;
    }

    JNIEnv* env = nullptr;
};

// The texts cover the cases where UTF-8 and Java's own string forms differ: empty, two-, three-
// and four-byte characters, and an embedded NUL. The explicit length 10 (3 + 1 + 6) keeps the part
// after the NUL. The literal is split before "e" because a hex escape would otherwise take that
// letter as a further digit. Tests also use entries by index, so the order matters.
const std::vector<std::string> kTexts = {
    "",
    "plain ascii",
    "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC",                  // Grüße €
    "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",                 // 日本語
    "party \xF0\x9F\x98\x80\xF0\x9F\x8E\x89 time",          // two emoji outside the BMP
    std::string("nul\0inside", 10),
};

// Builds the expected list in step with the calls, so the final comparison checks the order as
// well as the values: 6 texts, 4 ints, 3 longs, 2 booleans and 2 arrays make 17 entries.
TEST_F(JniTest, StaticMethodsOfEachArgumentShapeRecordTheirArguments) {
    std::vector<JavaCall> expected;
    for (const auto& text : kTexts) {
        sendText(text);
        expected.push_back({"sendText", {text}});
    }
    for (jint value : {INT_MIN, -1, 0, INT_MAX}) {
        callVoid("sendInt", "(I)V", value);
        expected.push_back({"sendInt", {std::to_string(value)}});
    }
    // (1 << 40) + 1 shows a value cut to 32 bits, since only 1 would be left of it.
    for (jlong value : {static_cast<jlong>(INT64_MIN), static_cast<jlong>((1LL << 40) + 1), static_cast<jlong>(INT64_MAX)}) {
        callVoid("sendLong", "(J)V", value);
        expected.push_back({"sendLong", {std::to_string(value)}});
    }
    callVoid("sendBoolean", "(Z)V", static_cast<jboolean>(JNI_TRUE));
    callVoid("sendBoolean", "(Z)V", static_cast<jboolean>(JNI_FALSE));
    expected.push_back({"sendBoolean", {"true"}});
    expected.push_back({"sendBoolean", {"false"}});
    for (const std::vector<std::string>& texts : {kTexts, std::vector<std::string>{}}) {
        LocalRef array(env, stringArray(texts));
        callVoid("sendTexts", "([Ljava/lang/String;)V", array.get());
        expected.push_back({"sendTexts", texts});
    }

    EXPECT_EQ(javaCalls(), expected);
    EXPECT_TRUE(javaCalls().empty()) << "reading clears the record";
}

// Shows that the record drops its oldest entries when full. If it kept 100, the calls 0 to 109
// would leave 10 to 109, so entry 0 must read "10" and entry 99 "109".
TEST_F(JniTest, TheRecordKeepsItsLastCallsWhenNobodyReadsIt) {
    LocalRef calls(env, env->FindClass("enginetest/Calls"));
    ASSERT_NE(calls.get(), nullptr);
    // The limit is read from the Java class, so the test follows a change of it there without an
    // edit here.
    const jfieldID keptField = env->GetStaticFieldID(static_cast<jclass>(calls.get()), "KEPT_CALLS", "I");
    ASSERT_NE(keptField, nullptr);
    const jint kept = env->GetStaticIntField(static_cast<jclass>(calls.get()), keptField);
    ASSERT_GT(kept, 0);
    constexpr jint kOver = 10;
    for (jint i = 0; i < kept + kOver; ++i) callVoid("sendInt", "(I)V", i);

    const std::vector<JavaCall> recorded = javaCalls();
    ASSERT_EQ(recorded.size(), static_cast<std::size_t>(kept));
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(recorded[i], (JavaCall{"sendInt", {std::to_string(kOver + static_cast<jint>(i))}}));
    }
}

TEST_F(JniTest, StaticMethodsAnswerWhatWasConfiguredOrTheirDefault) {
    // Nothing is configured yet, so these three calls return the defaults: empty text, 0 and
    // false.
    EXPECT_EQ(callString("text", "()Ljava/lang/String;"), "");
    EXPECT_EQ(callInt("intValue"), 0);
    EXPECT_FALSE(callBoolean("booleanValue"));

    const std::string answer = "r\xC3\xA9ponse \xF0\x9F\x98\x80";  // réponse 😀
    // Answers are given as text whatever the method returns; "-42" comes back as the int -42 and
    // "true" as a boolean.
    engine::testing::setJavaAnswer("text", answer);
    engine::testing::setJavaAnswer("intValue", "-42");
    engine::testing::setJavaAnswer("booleanValue", "true");
    engine::testing::setJavaAnswer("textAndNumber", "combined");
    EXPECT_EQ(callString("text", "()Ljava/lang/String;"), answer);
    EXPECT_EQ(callInt("intValue"), -42);
    EXPECT_TRUE(callBoolean("booleanValue"));

    MethodInfo textAndNumber = probe("textAndNumber", "(Ljava/lang/String;I)Ljava/lang/String;");
    ASSERT_NE(textAndNumber.methodID, nullptr);
    LocalRef argument(env, engine::jni::newString(env, kTexts[4]));
    LocalRef result(env, env->CallStaticObjectMethod(textAndNumber.classID, textAndNumber.methodID, argument.get(), jint{7}));
    EXPECT_FALSE(engine::jni::checkException(env));
    env->DeleteLocalRef(textAndNumber.classID);
    EXPECT_EQ(engine::jni::toStdString(env, static_cast<jstring>(result.get())), "combined");

    // The first three entries come from the calls made before any answer was set: a call is
    // recorded whether or not an answer is configured.
    const std::vector<JavaCall> expected = {
        {"text", {}}, {"intValue", {}}, {"booleanValue", {}},
        {"text", {}}, {"intValue", {}}, {"booleanValue", {}},
        {"textAndNumber", {kTexts[4], "7"}},
    };
    EXPECT_EQ(javaCalls(), expected);
}

TEST_F(JniTest, FailedLookUpsReturnFalseWithNoPendingException) {
    engine::jni::testing::hideMethod(kProbe, "text");
    struct Case {
        const char* name;
        const char* classPath;
        const char* method;
        const char* signature;
        bool isStatic;
        const char* logText;
    };
    const std::vector<Case> cases = {
        {"missing class", "enginetest/NoSuchClass", "text", "()Ljava/lang/String;", true, "enginetest/NoSuchClass not found"},
        {"missing method", kProbe, "noSuchMethod", "()V", true, "noSuchMethod()V not found"},
        {"wrong signature", kProbe, "sendInt", "(J)V", true, "sendInt(J)V not found"},
        {"static method looked up as an instance one", kProbe, "sendInt", "(I)V", false, "sendInt(I)V not found"},
        {"hidden method", kProbe, "text", "()Ljava/lang/String;", true, "enginetest/Probe.text is hidden"},
    };
    for (const auto& c : cases) {
        // Starts with non-null dummy pointers, so the null checks below prove that the failed
        // look-up reset the fields and did not merely leave them untouched. The dummies must never
        // reach a JNI call.
        MethodInfo info{env, reinterpret_cast<jclass>(1), reinterpret_cast<jmethodID>(1)};
        const bool found = c.isStatic ? engine::jni::getStaticMethodInfo(info, c.classPath, c.method, c.signature)
                                      : engine::jni::getMethodInfo(info, c.classPath, c.method, c.signature);
        EXPECT_FALSE(found) << c.name;
        EXPECT_EQ(info.classID, nullptr) << c.name;
        EXPECT_EQ(info.methodID, nullptr) << c.name;
        // A failed JNI look-up raises a Java error such as NoSuchMethodError. If the helper left
        // it pending, the next round's JNI calls would be illegal.
        EXPECT_FALSE(env->ExceptionCheck()) << c.name;
        EXPECT_TRUE(logged(c.logText)) << c.name;
    }

    // The same look-up that just failed now succeeds, so hiding a method has no effect after
    // unhideAll().
    engine::jni::testing::unhideAll();
    EXPECT_EQ(callString("text", "()Ljava/lang/String;"), "");
}

TEST_F(JniTest, InstanceMethodsAreFoundAndCalled) {
    LocalRef text(env, engine::jni::newString(env, "ab\xF0\x9F\x98\x80"));  // ab😀
    MethodInfo info;
    ASSERT_TRUE(engine::jni::getMethodInfo(info, "java/lang/String", "codePointCount", "(II)I"));
    // The text has 4 UTF-16 units, two letters and a surrogate pair, but 3 code points. Getting 3
    // for the range 0 to 4 shows that the emoji arrived as one proper pair.
    EXPECT_EQ(env->CallIntMethod(text.get(), info.methodID, jint{0}, jint{4}), 3);
    EXPECT_FALSE(engine::jni::checkException(env));
    env->DeleteLocalRef(info.classID);
}

// The worker writes its findings into locals that are read only after join(), so they need no
// lock. Where a step fails it returns early and leaves `javaThread` null, which the assertion
// after the join reports.
TEST_F(JniTest, SecondThreadIsAttachedForItsLookUpsAndDetachedAtExit) {
    jobject javaThread = nullptr;
    // Starts as JNI_OK so that the later check for JNI_EDETACHED fails unless the worker really
    // stored that status.
    jint statusBefore = JNI_OK;
    std::thread worker([&] {
        JavaVM* vm = engine::jni::getJavaVM();
        JNIEnv* unused = nullptr;
        statusBefore = vm->GetEnv(reinterpret_cast<void**>(&unused), JNI_VERSION_1_6);
        // Attaches the thread to the VM as a side effect; GetEnv above had to run first to see the
        // state before that.
        JNIEnv* threadEnv = engine::jni::getEnv();
        if (threadEnv == nullptr) return;
        MethodInfo info;
        if (!engine::jni::getStaticMethodInfo(info, kProbe, "sendText", "(Ljava/lang/String;)V")) return;
        LocalRef text(threadEnv, engine::jni::newString(threadEnv, "from a worker \xF0\x9F\x98\x80"));
        threadEnv->CallStaticVoidMethod(info.classID, info.methodID, text.get());
        if (engine::jni::checkException(threadEnv)) return;
        threadEnv->DeleteLocalRef(info.classID);

        MethodInfo current;
        if (!engine::jni::getStaticMethodInfo(current, "java/lang/Thread", "currentThread", "()Ljava/lang/Thread;")) return;
        LocalRef self(threadEnv, threadEnv->CallStaticObjectMethod(current.classID, current.methodID));
        if (engine::jni::checkException(threadEnv)) return;
        threadEnv->DeleteLocalRef(current.classID);
        // Local references end when their thread detaches, so the Thread object must be held by a
        // global one to be examined from the main thread. It is deleted at the end of the test.
        javaThread = threadEnv->NewGlobalRef(self.get());
    });
    worker.join();

    EXPECT_EQ(statusBefore, JNI_EDETACHED);
    const std::vector<JavaCall> expected = {{"sendText", {"from a worker \xF0\x9F\x98\x80"}}};
    EXPECT_EQ(javaCalls(), expected);
    ASSERT_NE(javaThread, nullptr);
    MethodInfo isAlive;
    ASSERT_TRUE(engine::jni::getMethodInfo(isAlive, "java/lang/Thread", "isAlive", "()Z"));
    // Java counts an attached native thread as alive until it detaches, so false here means that
    // the detach happened by the time the worker had ended.
    EXPECT_EQ(env->CallBooleanMethod(javaThread, isAlive.methodID), JNI_FALSE) << "the thread was not detached";
    EXPECT_FALSE(engine::jni::checkException(env));
    env->DeleteLocalRef(isAlive.classID);
    env->DeleteGlobalRef(javaThread);
}

TEST_F(JniTest, NativeCalledFromJavaReachesCppByItsExportedName) {
    EXPECT_EQ(engine::testing::nativeLibraryLoadCount(), 1);
    std::vector<std::string> expected;
    for (const auto& text : kTexts) {
        LocalRef java(env, engine::jni::newString(env, text));
        callVoid("callNative", "(Ljava/lang/String;)V", java.get());
        expected.push_back(text);
    }
    // The native method runs inside the Java call, on this same thread, so the echoes are complete
    // once the loop ends and no waiting is needed.
    EXPECT_EQ(engine::testing::takeNativeEchoes(), expected);
}

TEST_F(JniTest, StartingAgainKeepsTheRunningVm) {
    JavaVM* running = engine::jni::getJavaVM();
    // The class path names nothing usable, yet the call succeeds, because a VM is already running
    // and the arguments are not used to start another. The probe class is still found afterwards.
    EXPECT_TRUE(engine::jni::startEmbeddedJvm("/nowhere.jar", KIV_TEST_NATIVES));
    EXPECT_EQ(engine::jni::getJavaVM(), running);
    EXPECT_EQ(engine::testing::nativeLibraryLoadCount(), 1);
    EXPECT_EQ(callString("text", "()Ljava/lang/String;"), "");
}

TEST_F(JniTest, StringsRoundTripAsUtf8) {
    struct Case {
        std::string utf8;
        jint javaLength;       // UTF-16 units: a character outside the BMP takes two
        std::string readBack;  // what comes back when it differs from utf8
    };
    // Lengths count UTF-16 units: "a", an emoji, "b" and the euro sign give 1 + 2 + 1 + 1 = 5, and
    // 100000 letters plus one emoji give 100002. The malformed byte counts as one replacement
    // character, so that text has 4 + 1 + 5 = 10.
    const std::vector<Case> cases = {
        {"", 0, ""},
        {"plain", 5, ""},
        {"\xC3\xBC", 1, ""},                   // ü
        {"\xE2\x82\xAC", 1, ""},               // €
        {"\xF0\x9F\x98\x80", 2, ""},           // 😀
        {"a\xF0\x9F\x98\x80" "b\xE2\x82\xAC", 5, ""},
        {std::string("\0", 1), 1, ""},
        {std::string(100000, 'x') + "\xF0\x9F\x8E\x89", 100002, ""},
        {"bad \xFF byte", 10, "bad \xEF\xBF\xBD byte"},  // malformed input becomes U+FFFD
    };
    for (const auto& c : cases) {
        LocalRef java(env, engine::jni::newString(env, c.utf8));
        ASSERT_NE(java.get(), nullptr);
        EXPECT_EQ(javaLength(static_cast<jstring>(java.get())), c.javaLength) << c.utf8.substr(0, 20);
        // An empty `readBack` means that the text must come back unchanged.
        const std::string& expected = c.readBack.empty() ? c.utf8 : c.readBack;
        EXPECT_EQ(engine::jni::toStdString(env, static_cast<jstring>(java.get())), expected) << c.utf8.substr(0, 20);
    }
    EXPECT_EQ(engine::jni::toStdString(env, nullptr), "");
}

TEST_F(JniTest, CheckExceptionLogsOnlyTheClassAndClears) {
    const std::string secret = "token-5ecret-value";
    LocalRef message(env, engine::jni::newString(env, secret));
    MethodInfo info = probe("fail", "(Ljava/lang/String;)V");
    ASSERT_NE(info.methodID, nullptr);
    // Called directly and not through callVoid(), which would clear the exception and report it as
    // a failure. DeleteLocalRef below is among the few JNI functions allowed while an exception is
    // pending.
    env->CallStaticVoidMethod(info.classID, info.methodID, message.get());
    env->DeleteLocalRef(info.classID);

    ASSERT_TRUE(env->ExceptionCheck());
    // The first call reports and clears the exception, so the second finds nothing and returns
    // false. The message is kept out of the log because it may carry private data.
    EXPECT_TRUE(engine::jni::checkException(env));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(engine::jni::checkException(env));
    EXPECT_TRUE(logged("java.lang.IllegalStateException"));
    EXPECT_FALSE(logged(secret));
}

}  // namespace
