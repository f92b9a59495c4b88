/*
 * Checks what the party screens hand to the Android side: the address they ask about, the address
 * they open and the text they copy. SetUp starts the screens on top of the Android fixture and
 * clears the opened addresses, and the tests then compare whole lists, so an extra call fails as
 * well as a missing one. Two records are in play: Java calls, which empty when read, and the
 * application's opened URLs, which stay until cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/BuildSettings.h"
#include "Classes/Dungeon/PartyNumberCopy.h"
#include "Classes/Dungeon/PartyRoomData.h"
#include "Classes/Dungeon/PartyRoomInvitationPopup.h"
#include "Classes/LobiLink.h"
#include "Classes/PopupLayer.h"
#include "engine/platform/Application.h"
#include "engine/testing/Finders.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "engine/testing/JavaCalls.h"
#include "engine/ui/Label.h"
#include "tests/ScreenFixture.h"
#include "tests/jvm/AndroidSide.h"

namespace {

namespace testing = engine::testing;

// The party screens' links to the Android side: the clipboard and the community app, installed
// or not, as the Java stand-in answers.
class PartyLinksJavaSideTest : public android_side::AndroidSideTest {
protected:
    // The base fixture is set up first and the screens are started on its harness. The scene
    // pointer is filled in here, so it is usable in test bodies but not in a constructor.
    void SetUp() override {
        AndroidSideTest::SetUp();
        scene = kivtest::ScreenFixture::startScreens(harness);
        kivtest::writeFile(harness.resourcePath(), "se/se_yes.mp3", "sound");
        engine::Application::getInstance()->clearOpenedURLs();
    }
    // Collects the first argument of each call to the method. The read empties the whole record,
    // so asking for a second method straight afterwards would find nothing.
    static std::vector<std::string> argsOf(const std::string& method) {
        std::vector<std::string> args;
        for (const testing::JavaCall& call : testing::javaCalls()) {
            if (call.method == method && !call.args.empty()) args.push_back(call.args.front());
        }
        return args;
    }

    QVScene* scene = nullptr;
};

TEST_F(PartyLinksJavaSideTest, TheCommunityAppOpensWhenInstalledAndTheWebPageOtherwise) {
    // The app's address is used both for asking whether the app is installed and for opening it;
    // the matching web page differs in its scheme and host.
    const std::string group = std::string("lobi://group/") + KIV_LOBI_GROUP_ID + "?backScheme=";
    const std::string groupPage = std::string("https://") + KIV_LOBI_WEB_HOST + "/group/" + KIV_LOBI_GROUP_ID + "?backScheme=";
    const std::string category =
        std::string("lobi://public_groups_tree?category=") + KIV_LOBI_CATEGORY_ID + "&backScheme=";
    const std::string categoryPage =
        std::string("https://") + KIV_LOBI_WEB_HOST + "/category/" + KIV_LOBI_CATEGORY_ID + "?backScheme=";
    struct Case {
        kiv::lobi::LobiType kind;
        bool installed;
        std::string asked;
        std::string opened;
    };
    // The address asked about depends only on the kind, and the address opened also on the answer.
    // A group without the app, for example, asks about the lobi address but opens the https page.
    const std::vector<Case> cases = {
        {kiv::lobi::LobiType::Group, true, group, group},
        {kiv::lobi::LobiType::Group, false, group, groupPage},
        {kiv::lobi::LobiType::PublicGroups, true, category, category},
        {kiv::lobi::LobiType::PublicGroups, false, category, categoryPage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opened);
        // Both records are emptied for each case; otherwise the opened URLs of earlier cases would
        // still be in the list compared below.
        testing::javaCalls();
        engine::Application::getInstance()->clearOpenedURLs();
        // Java answers are given as text, so the boolean is written out as a word.
        testing::setJavaAnswer("isAppInstalled", c.installed ? "true" : "false");
        kiv::lobi::openLobi(c.kind);
        EXPECT_EQ(argsOf("isAppInstalled"), std::vector<std::string>{c.asked});
        EXPECT_EQ(engine::Application::getInstance()->getOpenedURLs(), std::vector<std::string>{c.opened});
    }
}

TEST_F(PartyLinksJavaSideTest, TheRoomNumberCopiesTheInvitationAndSaysSo) {
    PartyRoomData room;
    room.roomNumber = 42;
    PartyRoomInvitationPopup* popup = PartyRoomInvitationPopup::createInvitationPopup(room, nullptr);
    ASSERT_NE(popup, nullptr);
    scene->addChild(popup);
    testing::step();
    // Forgets the calls made while the popup was built and shown, leaving the tap's own.
    testing::javaCalls();
    engine::Node* number = testing::findByMember(popup, "bmNoLabel");
    ASSERT_TRUE(testing::tap(number));
    testing::step();
    // The expected text is made from the same room data, so the wording may change without
    // breaking this test, but the popup has to copy exactly that message.
    EXPECT_EQ(argsOf("copyToClipboard"), std::vector<std::string>{room.makeInvitaionMessage()});
    // The notice is looked up as a child of the invitation popup under the default popup tag, so
    // it has to open on top of that popup and not elsewhere in the scene.
    auto* told = dynamic_cast<PopupLayer*>(popup->getChildByTag(QVLayer::kPopupTagDefault));
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Label*>(testing::findByMember(told, "bodyLabel"))->getString(),
              PartyNumberCopy::kCopiedBody);
}

}  // namespace
