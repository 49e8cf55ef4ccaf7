/*
 * Checks sharing and deep links: both share sheets, the link that opened the app, and the short
 * link. Each callback stores its answer in an optional, which shows whether it has run yet. The
 * pattern is the same throughout: make the call, see that the optional is still empty, run one
 * frame and read the result.
 */
#include <optional>

#include <gmock/gmock.h>

#include "platform/local/local_deep_links.h"
#include "platform/local/local_device.h"
#include "services_fixture.h"

namespace sr {
namespace {

using ShareTest = ServicesTest;

LinkProperties Invite() {
    LinkProperties link;
    link.canonicalId = "id42";
    link.title = "Sail with me";
    link.metadata = {{"sender", "42"}};
    link.feature = "invite";
    link.channel = "social";
    return link;
}

TEST_F(ShareTest, ShareSheetsAnswerOnALaterFrameWithTheChoice) {
    // The map stands for the link that opened the app. Its sender is 7 and the invite's is 42, so
    // the two can't be confused below.
    LocalDeepLinks links(std::map<std::string, std::string>{{"sender", "7"}});
    LocalDevice device("1.2.3");
    EXPECT_EQ(device.AppVersion(), "1.2.3");
    // Button 0 shares and button 1 declines; a declined link share still answers, with a result
    // that isn't Ok.
    for (std::size_t button : {0u, 1u}) {
        std::optional<LinkResult> link;
        std::optional<bool> text;
        links.ShowShareSheet(Invite(), "Sail with me", [&](const LinkResult& r) { link = r; });
        device.ShareText("I won a race", "Share", [&](bool shared) { text = shared; });
        ASSERT_TRUE(links.Sheets().Latest() && device.Sheets().Latest());
        EXPECT_THAT(links.Sheets().Latest()->text, testing::HasSubstr("sailrace-dash://invite?sender=42"));
        links.Sheets().Answer(links.Sheets().Latest()->id, button);
        device.Sheets().Answer(device.Sheets().Latest()->id, button);
        // Tests whether the optionals hold anything, not their values: a text share answered with
        // false would count as answered here.
        EXPECT_FALSE(link || text);
        Frame();
        ASSERT_TRUE(link && text);
        EXPECT_EQ(link->Ok(), button == 0);
        EXPECT_EQ(*text, button == 0);
    }

    std::optional<LinkOpened> opened;
    std::optional<LinkResult> shortLink;
    links.Start([&](const LinkOpened& o) { opened = o; });
    links.ShortLink(Invite(), [&](const LinkResult& r) { shortLink = r; });
    EXPECT_FALSE(opened || shortLink);
    Frame();
    ASSERT_TRUE(opened && shortLink);
    EXPECT_EQ(opened->metadata.at("sender"), "7");
    // The local short link is simply the full address that UrlOf builds.
    EXPECT_EQ(shortLink->url, LocalDeepLinks::UrlOf(Invite()));
}

}  // namespace
}  // namespace sr
