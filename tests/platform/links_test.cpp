/*
 * Drives Links through its two test hooks, a recording vector and a routing callback, and checks
 * that what Open returns agrees with what reaches them. The hooks are static state shared by the
 * whole process, so each test sets its own and passes nullptr afterwards; otherwise Links would
 * keep referring to a local of a finished test.
 */
#include "platform/links.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(Links, OpensOnlyWebAndMailLinks) {
    std::vector<std::string> opened;
    Links::RecordInto(&opened);
    for (const char* good : {"https://example.org/store?id=1", "HTTP://example.org", "mailto:help@example.org"}) {
        EXPECT_TRUE(Links::Open(good)) << good;
    }
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "", "https://", "ftp://example.org",
                            "https://example.org/\n--help", "; rm -rf ~", "-e https://example.org"}) {
        EXPECT_FALSE(Links::Open(bad)) << bad;
    }
    Links::RecordInto(nullptr);
    EXPECT_THAT(opened, testing::ElementsAre("https://example.org/store?id=1", "HTTP://example.org",
                                             "mailto:help@example.org"));
}

TEST(Links, HandsAcceptedLinksToTheBrowserStandIn) {
    std::vector<std::string> shown;
    Links::Route([&shown](const std::string& url) { shown.push_back(url); });
    EXPECT_TRUE(Links::Open("mailto:help@example.org"));
    EXPECT_FALSE(Links::Open("file:///etc/passwd"));
    Links::Route(nullptr);
    EXPECT_THAT(shown, testing::ElementsAre("mailto:help@example.org"));
}

}  // namespace
}  // namespace sr
