/*
 * Checks that the page addresses are the static pages base followed by fixed paths, and that the
 * base is looked up in the server hosts at run time. Each test creates a Harness before reading
 * any address.
 */
#include <gtest/gtest.h>

#include "Classes/GameSettings.h"
#include "Classes/PageUrls.h"
#include "engine/testing/Harness.h"

namespace {

TEST(PageUrlsTest, PagesAreBuiltFromTheStaticPagesBaseWithoutExtraSeparators) {
    engine::testing::Harness harness;
    EXPECT_EQ(PageUrls::staticPagesBase(), KIV_STATIC_PAGES_BASE_URL);
    EXPECT_EQ(PageUrls::appPages(), PageUrls::staticPagesBase() + "/app");
    EXPECT_EQ(PageUrls::helpPages(), PageUrls::staticPagesBase() + "/service/help");
    EXPECT_EQ(PageUrls::terms(), PageUrls::staticPagesBase() + "/app/kiyaku.html");
    EXPECT_EQ(PageUrls::commercialTransactions(), PageUrls::staticPagesBase() + "/app/tokushoho.html");
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(PageUrls::staticPagesBase().rfind("http://", 0), 0u);
    EXPECT_EQ(PageUrls::SUPPORT_FORM_BASE.rfind("https://", 0), 0u);
}

TEST(PageUrlsTest, TheBaseIsARunTimeSettingThatFallsBackToTheBuildsOnReset) {
    {
        engine::testing::Harness harness;
        GameSettings::ServerHosts hosts = GameSettings::serverHosts();
        hosts.staticPagesBase = "https://127.0.0.1:4431";
        GameSettings::setServerHosts(hosts);
        EXPECT_EQ(PageUrls::privacyPolicy(), "https://127.0.0.1:4431/app/privacy-policy.html");
    }
    // The first harness is gone by now, and the changed host must not carry over into this one.
    engine::testing::Harness next;
    EXPECT_EQ(PageUrls::staticPagesBase(), KIV_STATIC_PAGES_BASE_URL);
}

}  // namespace
