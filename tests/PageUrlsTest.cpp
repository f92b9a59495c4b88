#include <gtest/gtest.h>

#include "Classes/PageUrls.h"

namespace {

TEST(PageUrlsTest, PagesAreBuiltFromTheStaticPagesBaseWithoutExtraSeparators) {
    EXPECT_EQ(PageUrls::APP_PAGES, PageUrls::STATIC_PAGES_BASE + "/app");
    EXPECT_EQ(PageUrls::HELP_PAGES, PageUrls::STATIC_PAGES_BASE + "/service/help");
    EXPECT_EQ(PageUrls::TERMS, PageUrls::STATIC_PAGES_BASE + "/app/kiyaku.html");
    EXPECT_EQ(PageUrls::COMMERCIAL_TRANSACTIONS, PageUrls::STATIC_PAGES_BASE + "/app/tokushoho.html");
    EXPECT_EQ(PageUrls::STATIC_PAGES_BASE.rfind("http://", 0), 0u);
    EXPECT_EQ(PageUrls::SUPPORT_FORM_BASE.rfind("https://", 0), 0u);
}

}  // namespace
