/*
 * Taps the rows of the debug screen for the Java bridge, then checks both ends: the call recorded
 * on the Java side and the text of the popup that answers it. Reading the recorded calls also
 * empties the record, so each read covers only what happened since the one before. For the pickers
 * the test plays the Java side itself and sends the user's choice back through the bridge class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/PopupLayer.h"
#include "android/JavaStaticCall.h"
#include "debug/DebugJniTestLayer.h"
#include "engine/platform/jni/embedded/EmbeddedJvm.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/testing/TreeDump.h"
#include "engine/ui/Label.h"
#include "tests/ScreenFixture.h"
#include "tests/support/CellLabels.h"

namespace {

namespace testing = engine::testing;
using testing::JavaCall;

// JNI form of the class name, with slashes in place of dots.
constexpr const char* kBridgeClass = "jp/co/zantok/kiv/KivHelper";

// The bridge test screen's rows call the Java side as the device would, and the popups show what
// came back.
class DebugJniTestLayerTest : public kivtest::ScreenFixture {
protected:
    static void SetUpTestSuite() { engine::jni::startEmbeddedJvm(KIV_TEST_CLASSPATH, KIV_TEST_NATIVES); }

    // The last call throws away whatever was recorded while the screen was built, so that a test's
    // first read holds only the calls of its own taps.
    DebugJniTestLayerTest() {
        testing::clearJavaAnswers();
        screen = DebugJniTestLayer::create();
        scene->addChild(screen);
        testing::step();
        testing::javaCalls();
    }
    ~DebugJniTestLayerTest() override { testing::clearJavaAnswers(); }

    // A failed assertion here leaves only this helper, not the calling test, which goes on to its
    // own checks.
    void tapRow(const std::string& label) {
        ASSERT_TRUE(testing::tap(testing::findByName(screen, label))) << testing::dumpTree(screen);
        testing::step();
    }
    // The body of the popup over the screen; "" without one.
    std::string popupBody() const {
        std::vector<PopupLayer*> popups = testing::findAll<PopupLayer>(screen);
        // Each way to fail has its own text, so a mismatch in a test tells whether the popup was
        // missing, had another title or had no body label.
        if (popups.empty()) return "";
        auto* body = dynamic_cast<engine::Label*>(testing::findByMember(popups.back(), "bodyLabel"));
        auto* title = dynamic_cast<engine::Label*>(testing::findByMember(popups.back(), "titleLabel"));
        if (title == nullptr || title->getString() != "Jni Test") return "<titled otherwise>";
        return body != nullptr ? body->getString() : "<no body>";
    }
    // The popup needs time to finish appearing before its button is tapped, then time to go away;
    // otherwise the next popupBody could still find it.
    void closePopup() {
        std::vector<PopupLayer*> popups = testing::findAll<PopupLayer>(screen);
        if (popups.empty()) return;
        testing::runFor(0.5f);
        testing::tap(testing::findByMember(popups.back(), "button"));
        testing::runFor(0.5f);
    }

    DebugJniTestLayer* screen = nullptr;
};

TEST_F(DebugJniTestLayerTest, FiveRowsOfTheirSize) {
    // The table fills from the bottom: the first row lowest.
    EXPECT_EQ(testsupport::cellLabels(screen), (std::vector<std::string>{"QVPickerView::showPickerView", "QVPicker::setHide(false)",
                                                                         "AppPlatform::freeDiskspaceInMegs", "AppPlatform::deviceName",
                                                                         "AppPlatform::copyToClipboard"}));
    EXPECT_EQ(screen->cellSizeForTable(nullptr), engine::Size(640, 80));
}

TEST_F(DebugJniTestLayerTest, EachRowCallsTheJavaSideAndShowsWhatCameBack) {
    struct Case {
        const char* row;
        JavaCall call;
        const char* body;
    };
    const std::vector<Case> cases = {
        {"AppPlatform::copyToClipboard", {"copyToClipboard", {"copy text"}}, "'copy text' copied."},
        {"AppPlatform::deviceName", {"getModel", {}}, "deviceName Desktop."},
        {"AppPlatform::freeDiskspaceInMegs", {"getFreeDiskSpace", {}}, "free disk space : 1024 MB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tapRow(c.row);
        const std::vector<JavaCall> calls = testing::javaCalls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().method, c.call.method);
        // Arguments are compared only where the case lists some; an empty list means unchecked,
        // not that the call had none.
        if (!c.call.args.empty()) {
            EXPECT_EQ(calls.front().args, c.call.args);
        }
        EXPECT_EQ(popupBody(), c.body);
        closePopup();
    }
}

// Both pickers answer later, through a call from the Java side, so each half first checks the
// opening call and then sends a choice.
TEST_F(DebugJniTestLayerTest, TheListPickersChoiceIsIgnoredAndTheTimePickersIsShown) {
    tapRow("QVPicker::setHide(false)");
    std::vector<JavaCall> calls = testing::javaCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.front().method, "showPicker");
    // Reports index 3 as chosen, through a static Java method that takes one int and returns
    // nothing.
    JavaStaticCall(kBridgeClass, "onPickerSelected", "(I)V").callVoid(static_cast<jint>(3));
    testing::step();
    EXPECT_EQ(popupBody(), "") << "a chosen index shows nothing";

    tapRow("QVPickerView::showPickerView");
    calls = testing::javaCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The time picker opens at 12:00; the recorded arguments are strings, hence "12" and "0".
    EXPECT_EQ(calls.front(), (JavaCall{"showTimePicker", {"12", "0"}}));
    JavaStaticCall(kBridgeClass, "onTimeSet", "(II)V").callVoid(static_cast<jint>(7), static_cast<jint>(5));
    testing::step();
    // Hour 7 and minute 5 are each padded to two digits.
    EXPECT_EQ(popupBody(), "On set time 07:05");
}

}  // namespace
