/*
 * Checks the rules behind the news list, the support mail, the profile editor and the chest
 * figures sent for analytics, then plays through the rate-us window. The rules are called directly
 * with small protocol messages, some of them made by the helpers News and Own. The rate-us fixture
 * builds the window and its form with their buttons, has links written to a list instead of
 * opened, and counts the close events. Its tests tap the buttons as a player would and then read
 * that list and that count.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "config/build/build_config_loader.h"
#include "config/device_prefs.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "platform/links.h"
#include "protocol/sailrace.pb.h"
#include "ui/social/news_controller.h"
#include "ui/social/personalization.h"
#include "ui/social/rate_us_view.h"
#include "ui/social/ux_log.h"
#include "ui_fixture.h"

namespace sr {
namespace {

using namespace std::chrono_literals;
namespace Protocol = Velmora::Protocol;
using Protocol::NewsType;

TEST(NewsAge, NamesTheLargestWholeUnitAndCallsUnderFiveMinutesNow) {
    struct Case {
        std::chrono::milliseconds age;
        const char* key;
        std::int64_t count;
    };
    // The age is cut down to whole units: 3 h 10 min is 3 hours, and 26 h 59 min is 1 day. The
    // last row has a date ahead of the clock, and its negative age counts as now.
    for (const Case& c : {Case{4min + 59s, "News.Time.Now", 0}, Case{5min, "News.Time.Minutes", 5},
                          Case{3h + 10min, "News.Time.Hours", 3}, Case{26h + 59min, "News.Time.Days", 1},
                          Case{std::chrono::milliseconds(-5000), "News.Time.Now", 0}}) {
        const auto age = NewsItem::AgeOf(c.age);
        EXPECT_EQ(age.key, c.key) << c.age.count();
        // "Now" is shown without a number, so its count is not compared.
        if (c.count != 0) {
            EXPECT_EQ(age.count, c.count) << c.age.count();
        }
    }
}

// The type comes in as a plain number, so that a test can make types the list does not know, such
// as -1 or 3.
Protocol::NewsItem News(std::int64_t player, int type, std::int64_t date) {
    Protocol::NewsItem item;
    item.SetPlayer(player);
    item.SetType(static_cast<NewsType>(type));
    item.SetDate(date);
    return item;
}

TEST(NewsList, KeepsKnownTypesNewestFirstWithRepeatsAndDropsTheRest) {
    // Types 0, 1 and 2 are known. The two newest items, dated 900 and 500, have types 3 and -1 and
    // fall out. That leaves 300, 200 and 100 in that order, with player 7 kept twice.
    const auto shown =
        NewsController::Shown({News(7, 0, 100), News(8, -1, 500), News(7, 1, 300), News(9, 3, 900), News(9, 2, 200)});
    std::vector<std::pair<std::int64_t, std::int64_t>> got;
    for (const auto& item : shown) got.emplace_back(item.Player(), item.Date());
    EXPECT_EQ(got, (std::vector<std::pair<std::int64_t, std::int64_t>>{{7, 300}, {9, 200}, {7, 100}}));
}

class NewsWindowTest : public testing::UITest {};

TEST_F(NewsWindowTest, NewsOfUnknownTypesOnlyEndTheWaitAtOnce) {
    // This value is static, so it is cleared first; a true left by an earlier test would pass for
    // the result.
    NewsController::IsShow.Set(false);
    auto& news = root.AddChild("News").Add<NewsController>();
    // Neither type is known, so no row is made. IsShow must turn true all the same, or the window
    // would go on waiting for news that cannot appear.
    news.NewsHandler({News(3, 5, 10), News(4, -2, 20)});
    EXPECT_TRUE(NewsController::IsShow.Get());
    EXPECT_EQ(news.RowCount(), 0u);
}

TEST(SupportMail, EscapesBlanksAsPercentTwentyAndNamesTheGameWithoutASubject) {
    // An empty subject falls back to the name of the game. The blank at the end of the body is
    // kept as %20, so that words can be put after it.
    EXPECT_EQ(UISendEMail::MailLink("problems with ", ""),
              "mailto:support@sailrace.example?subject=Sailrace%20Dash&body=problems%20with%20");
    EXPECT_EQ(UISendEMail::MyEscapeURL("a+b c/d"), "a%2Bb%20c%2Fd");
}

// Left out, the social id is empty, which stands for a player without a linked account.
Protocol::Profile Own(const std::string& name, const std::string& avatar, const std::string& social = {}) {
    Protocol::Profile profile;
    profile.SetName(name);
    profile.SetAvatar(avatar);
    profile.SetSocialId(social);
    return profile;
}

TEST(PersonalizationRules, AcceptSendsOnlyWhatChanged) {
    const Protocol::Profile profile = Own("Wren", "avatar-2");
    struct Case {
        std::string typed;
        std::optional<std::string> tile;
        // No value means that this field has not changed and is not sent.
        std::optional<std::string> name, avatar;
    };
    const std::optional<std::string> web = "http://pictures/me.png";
    // The Facebook tile stands for the player's web picture, so the address of the picture is sent
    // and not the name of the tile. With no tile chosen the avatar stays as it is.
    for (const Case& c : {Case{"Wren", "avatar-2", {}, {}}, Case{"Marlo", "avatar-2", "Marlo", {}},
                          Case{"Wren", "avatar-4", {}, "avatar-4"}, Case{"Wren", std::nullopt, {}, {}},
                          Case{"Wren", "Facebook", {}, web}}) {
        const auto change = Personalization::Changes(c.typed, c.tile, profile, web);
        EXPECT_EQ(change.name, c.name) << c.typed << " " << c.tile.value_or("-");
        EXPECT_EQ(change.avatar, c.avatar) << c.typed << " " << c.tile.value_or("-");
    }
}

TEST(PersonalizationRules, AWebPictureSelectsTheSocialTileOnlyForALinkedPlayer) {
    // A web address is not the name of a tile, so the social id decides between the two shared
    // tiles. An ordinary avatar name is also the name of its tile.
    EXPECT_EQ(Personalization::TileName(Own("a", "http://x/p.png", "s-1")), "Facebook");
    EXPECT_EQ(Personalization::TileName(Own("a", "http://x/p.png")), "Firebase");
    EXPECT_EQ(Personalization::TileName(Own("a", "avatar-9")), "avatar-9");
}

TEST(ChestAnalytics, ALaterItemOfATypeWinsAndATypeIdStandsForTheCount) {
    Protocol::Chest chest;
    chest.SetId("Chest.test");
    // The two items of type 0 share one entry, which ends with the later 250 and not with the sum
    // of 350. The item of type 12 has a type id, and that is reported in place of its count of 1.
    for (auto [type, count, typeId] : {std::tuple{0, 100, ""}, std::tuple{0, 250, ""}, std::tuple{12, 1, "avatar-7"}}) {
        auto& item = *chest.add_items();
        item.SetType(type);
        item.SetCount(count);
        item.SetTypeId(typeId);
    }
    const Json properties = UxLog::ChestProperties(chest);
    EXPECT_EQ(properties.size(), 3u) << properties.dump();
    EXPECT_EQ(properties["id"], "Chest.test");
    EXPECT_EQ(properties["Money"], 250);
    EXPECT_EQ(properties["Avatar"], "avatar-7");
}

class RateUsTest : public testing::UITest {
protected:
    void SetUp() override {
        // Preferences stay in memory, so that what a test stores is not written to the device.
        DevicePrefs::UseMemory();
        Links::RecordInto(&opened);
        RateUsView::OnClose.Subscribe(scope, [this] { ++closes; });
        form = &Popup("SendResume", "Main");
        window = &Popup("RateUs", "Main");
        // Built whole first, so that the views find their parts when they are created.
        root.Instantiate([this](Node& parent) -> Node& {
            Node& views = parent.AddChild("Views");
            resume = &views.AddChild("ResumeView").Add<SendResume>();
            resume->_element = form;
            resume->CloseButton = &views.AddChild("FormClose").Add<Button>();
            resume->Send = &views.AddChild("FormSend").Add<Button>();
            for (int i = 0; i < RateUsView::kStars; ++i) resume->_stars.push_back(&views.AddChild("Shown"));
            for (auto item : {EBadPracticeItem::BUGS, EBadPracticeItem::ART, EBadPracticeItem::SAILRACE}) {
                // The tests pick these by index: 0 is BUGS, 1 is ART and 2 is SAILRACE. All of
                // them start without a tick.
                resume->_items.push_back({item, false, &views.AddChild("Tick").Add<Button>(), &views.AddChild("Mark")});
            }
            view = &views.AddChild("RateUsView").Add<RateUsView>();
            view->_container = window;
            view->_sendResume = resume;
            view->_send = &views.AddChild("Send").Add<Button>();
            // The view already has its stars, so they are only given their buttons here.
            for (auto& star : view->_stars) star.button = &views.AddChild("Star").Add<Button>();
            return views;
        });
        Frames();
    }
    void TearDown() override {
        // The recorder points at a member of this fixture, so it has to be taken off before the
        // fixture is destroyed.
        Links::RecordInto(nullptr);
        UITest::TearDown();
    }

    std::vector<std::string> opened;
    int closes = 0;
    Scope scope;
    // SetUp fills these pointers with parts of the scene; the fixture does not own them.
    UIElement* form = nullptr;
    UIElement* window = nullptr;
    RateUsView* view = nullptr;
    SendResume* resume = nullptr;
};

TEST_F(RateUsTest, ThreeStarsLeadToTheFormWhichMailsTheTicksAndCloses) {
    view->Show();
    Frames();
    // Index 2 is the third star, which makes the rate of 3 that the form reads below.
    view->_stars[2].button->Click();
    view->_send->Click();
    // Gives the rating window time to go and the form time to come. No close is counted yet,
    // because the form is the second half of the same visit.
    Run(Seconds{0.3});
    EXPECT_TRUE(form->Visible());
    EXPECT_FALSE(window->Visible());
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(resume->Rate(), 3);
    // BUGS and SAILRACE are ticked and ART is not. The mail names the ticked items in the order of
    // the list, each followed by a blank.
    resume->_items[0].button->Click();
    resume->_items[2].button->Click();
    // Sending the form ends the visit: the close is counted once and a single link has been
    // recorded.
    resume->Send->Click();
    EXPECT_EQ(closes, 1);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].find("body=problems%20with%20BUGS%20SAILRACE%20"), std::string::npos) << opened[0];
    EXPECT_NE(opened[0].find("subject=Sailrace%20Dash%20%2F%2F%20Rate%20us"), std::string::npos) << opened[0];
}

TEST_F(RateUsTest, FullMarksOpenTheStoreAndASecondAskOnlyCloses) {
    view->Show();
    // No star has been tapped, so the view starts at full marks. Sending then opens the store page
    // and closes without going through the form.
    view->_send->Click();
    EXPECT_EQ(opened, std::vector<std::string>{Util::StorePage()});
    EXPECT_EQ(closes, 1);
    Run(Seconds{0.3});
    // The first answer is remembered, so this call reports a close straight away, taking the count
    // from 1 to 2, and the window stays hidden.
    view->Show();
    Frames();
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(window->Visible());
}

}  // namespace
}  // namespace sr
