/*
 * Checks the arithmetic and the choices behind the HUD, then some HUD, sound and settings pieces
 * at work. The rules are plain functions that need no scene, so their tests are tables of inputs
 * and expected results. The scene tests assign a widget's parts, run frames so that it can hook
 * itself up, send a value or fire a static event, and let time pass where something has to count.
 * The player profile and the link recorder outlive a single test, so the tests that set them put
 * them back at the end.
 */
#include "ui/hud/hud_rules.h"

#include <gtest/gtest.h>

#include "engine/widgets/label.h"
#include "expect_log.h"
#include "meta/chests/chest_manager.h"
#include "meta/chests/item_to_hud.h"
#include "net/client.h"
#include "platform/links.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "session/ui_avatar_fb.h"
#include "shop/offers/subscription_offers.h"
#include "ui/hud/ui_player_data.h"
#include "ui/hud/ui_text_grossing.h"
#include "ui/sound/music_controller.h"
#include "ui/sound/sound_database.h"
#include "ui/ui_settings.h"
#include "ui_fixture.h"

namespace sr::testing {

namespace {

TEST(HudRulesStars, CountThirtyAFinishedRoomAndTheCurrentWallAndPieces) {
    struct Case {
        int room, wall;
        std::vector<int> pieces;
        int collection, stars;
    };
    // A finished room is worth 30. Wall and pieces are levels counted from 0, with -1 for none, so
    // each adds its level + 1, and the collection is added as it is. The first row gives 2 * 30 +
    // 0 + (1 + 3 + 0) + 4 = 68, the third 90 + 3 + 5 + 5 = 103.
    for (const Case& c : {Case{2, -1, {0, 2, -1}, 4, 68}, Case{0, 1, {}, 0, 2}, Case{3, 2, {4, 4}, 0, 103}}) {
        EXPECT_EQ(HudRules::StarTotal(c.room, c.wall, c.pieces, c.collection), c.stars) << c.room;
    }
}

TEST(HudRulesBlocks, TheRacePageTradesTheStarsForDistanceAndSpeedOnlyWhileRacing) {
    struct Case {
        bool racePage, inRace;
        HudRules::Blocks want;
    };
    // Fuel follows the race alone and the stars follow the page alone, while distance and speed
    // need both. On the race page without a race all four blocks are therefore off.
    for (const Case& c : {Case{false, false, {.fuel = false, .stars = true, .distance = false, .speed = false}},
                          Case{false, true, {.fuel = true, .stars = true, .distance = false, .speed = false}},
                          Case{true, false, {.fuel = false, .stars = false, .distance = false, .speed = false}},
                          Case{true, true, {.fuel = true, .stars = false, .distance = true, .speed = true}}}) {
        const HudRules::Blocks got = HudRules::BlocksFor(c.racePage, c.inRace);
        const auto where = ::testing::Message() << "race page " << c.racePage << ", racing " << c.inRace;
        EXPECT_EQ(got.fuel, c.want.fuel) << where;
        EXPECT_EQ(got.stars, c.want.stars) << where;
        EXPECT_EQ(got.distance, c.want.distance) << where;
        EXPECT_EQ(got.speed, c.want.speed) << where;
    }
}

TEST(HudRulesSpeed, ACrashOutweighsABoostAndADryShipShowsNeither) {
    using Icon = HudRules::Markers::Icon;
    struct Case {
        int fuel, boost, crash;
        bool boostShown, crashShown;
        Icon icon;
        float needle;
    };
    // The needle angle is worked out without the fuel, so the dry ship in the last row still gets
    // the crash angle although both markers are off. It is up to the caller to leave the needle of
    // a dry ship where it is.
    for (const Case& c :
         {Case{30, 0, 0, false, false, Icon::Normal, 0.0f}, Case{30, 2, 0, true, false, Icon::Boost, -94.7143f},
          Case{30, 2, 1, false, true, Icon::Crash, 119.9569f}, Case{0, 2, 1, false, false, Icon::Normal, 119.9569f}}) {
        const HudRules::Markers got = HudRules::SpeedMarkers(c.fuel, c.boost, c.crash);
        EXPECT_EQ(got.boost, c.boostShown) << c.fuel << " " << c.boost << " " << c.crash;
        EXPECT_EQ(got.crash, c.crashShown) << c.fuel << " " << c.boost << " " << c.crash;
        EXPECT_EQ(got.icon, c.icon) << c.fuel << " " << c.boost << " " << c.crash;
        EXPECT_FLOAT_EQ(HudRules::ArrowAngle(c.boost, c.crash), c.needle) << c.boost << " " << c.crash;
    }
    // The bar stands for 600 minutes: 300 / 600 = 0.5, and 900 / 600 = 1.5 is cut to 1.
    EXPECT_FLOAT_EQ(HudRules::FuelFill(300), 0.5f);
    EXPECT_FLOAT_EQ(HudRules::FuelFill(900), 1.0f) << "more than ten hours still fills the bar only once";
    // A length of 0 gives an empty bar, not a division by zero. Past the finish, 1500 / 1000 is
    // cut to 1.
    EXPECT_FLOAT_EQ(HudRules::DistanceFill(500, 0), 0.0f) << "a race without a length";
    EXPECT_FLOAT_EQ(HudRules::DistanceFill(1500, 1000), 1.0f);
}

TEST(HudRulesGauges, FullMeansThreeOrFourWithASubscriptionAndAFullTankKeepsItsAnimationInARace) {
    // The limit is 3 without a subscription and 4 with one, so the same 3 is full for one player
    // and not for the other.
    EXPECT_TRUE(HudRules::IsFull(3, false));
    EXPECT_FALSE(HudRules::IsFull(3, true));
    // Reaching the limit is not enough to play the full animation: going from 2 to 3 does not play
    // it, although 3 is full without a subscription.
    EXPECT_TRUE(HudRules::PlaysFull(4, 4, true));
    EXPECT_FALSE(HudRules::PlaysFull(2, 3, false)) << "a prize that fills the counter is not yet a full one";

    using Gauge = HudRules::Gauge;
    struct Case {
        Gauge current;
        bool inRace, empty;
        // No value means that the running animation is left alone; a value names the one to change
        // to.
        std::optional<Gauge> next;
    };
    // An empty tank replaces even the full animation. With fuel left, Full survives a redraw
    // during a race but falls back to Idle outside one, and Empty returns to Idle.
    for (const Case& c : {Case{Gauge::Full, true, false, std::nullopt}, Case{Gauge::Full, false, false, Gauge::Idle},
                          Case{Gauge::Empty, true, false, Gauge::Idle}, Case{Gauge::Idle, true, false, std::nullopt},
                          Case{Gauge::Full, true, true, Gauge::Empty}}) {
        EXPECT_EQ(HudRules::FuelAfterRedraw(c.current, c.inRace, c.empty), c.next)
            << static_cast<int>(c.current) << " race " << c.inRace << " empty " << c.empty;
    }
    EXPECT_FALSE(HudRules::FuelEmpty(false, 0)) << "outside a race the tank never reads empty";
    EXPECT_EQ(HudRules::ShieldsAfterChange(0), Gauge::Empty);
}

TEST(HudRulesBorder, OnlyAKnownSubscriptionTurnsTheBorderAndALongOneAtOnce) {
    struct Case {
        bool subscribed;
        // No value means that the length of the subscription is not known yet, which keeps the
        // border off even for a subscriber.
        std::optional<int> period;
        bool canChange, vip;
    };
    // Period 1 has to wait for canChange, while period 2 turns the border without it. Without a
    // subscription the period counts for nothing.
    for (const Case& c : {Case{true, std::nullopt, true, false}, Case{true, 1, false, false}, Case{true, 1, true, true},
                          Case{true, 2, false, true}, Case{false, 2, true, false}}) {
        EXPECT_EQ(HudRules::VipBorder(c.subscribed, c.period, c.canChange), c.vip)
            << c.subscribed << " " << c.period.value_or(-1) << " " << c.canChange;
    }
}

TEST(UITextGrossingCount, CountsInSixtyFourBitsAndEndsExactly) {
    // Half of this is 3,000,000,000, more than the 2,147,483,647 that fits in a signed 32-bit
    // number, so a narrower step anywhere in the sum would spoil the result.
    const std::int64_t big = 6'000'000'000;
    EXPECT_EQ(UITextGrossing::ValueAt(0, big, Seconds{0.5}, Seconds{1}), big / 2);
    // The arguments are the start, the change, the time passed and the duration. Once the time is
    // up the value stays at start plus change, here 900 - 500 = 400, even though twice the
    // duration has passed.
    EXPECT_EQ(UITextGrossing::ValueAt(900, -500, Seconds{2}, Seconds{1}), 400);
    EXPECT_EQ(UITextGrossing::ValueAt(100, 200, Seconds{0}, Seconds{0}), 300) << "no duration shows the end value";
}

class HudTest : public UITest {};

TEST_F(HudTest, CoinsCountFromThePreviousTargetToTheNewValue) {
    Node& node = root.AddChild("Coins");
    auto& label = node.Add<Label>();
    auto& counter = node.Add<UITextGrossing>();
    auto& hud = root.AddChild("Hud").Add<UIPlayerData>();
    // The HUD gets just the counter, which writes to the label on its own node.
    hud._money = &counter;
    Frames();
    hud.HandleMoney(5000);
    Run(Seconds{1.1});
    EXPECT_EQ(label.Text(), "5,000");
    hud.HandleMoney(100);
    Run(Seconds{0.5});
    // The count towards 100 is cut off here, and the new one runs from 100 to 300.
    hud.HandleMoney(300);
    Frames();
    // std::stoi throws on an empty string, so a label without text is read as 0.
    EXPECT_LT(std::stoi(label.Text().empty() ? "0" : label.Text()), 200 + 10) << "restarts from the last target";
    Run(Seconds{1.1});
    EXPECT_EQ(label.Text(), "300");
}

TEST_F(HudTest, StarsCountUpFromZeroBeforeAnyRecount) {
    Node& node = root.AddChild("Stars");
    auto& label = node.Add<Label>();
    auto& hud = root.AddChild("Hud").Add<UIPlayerData>();
    hud._starsCount = &label;
    Frames();
    // The event carries no total. Each call adds one star to a count that nothing has set yet, so
    // two calls give 2.
    UIPlayerData::UpdateStarCounter.Execute();
    UIPlayerData::UpdateStarCounter.Execute();
    EXPECT_EQ(label.Text(), "2");
}

TEST(SoundTable, ClipsPlayInTurnAndAnEmptyListPlaysNothing) {
    SoundDatabase::Sound sound{"s", {"click", "coin", "window_open"}, 0};
    // The index counts plays and does not wrap at the three clips: four plays leave it at 4, not
    // at 1. With no clips it stays at 0.
    for (int i = 0; i < 4; ++i) sound.Play(0);
    EXPECT_EQ(sound.index, 4);
    SoundDatabase::Sound silent{"quiet", {}, 0};
    EXPECT_NO_THROW(silent.Play(1));
    EXPECT_EQ(silent.index, 0);
    // This has to be in place before Pair runs, because the repeated key is reported from there.
    // The later volume of "a" then replaces the earlier one, 0.2 instead of 0.5.
    ExpectLoggedErrors duplicate({"Duplicate key found: a"});
    const auto volumes = SoundVolumeManager::Pair({"a", "b", "a"}, {0.5f, 0.7f, 0.2f});
    EXPECT_FLOAT_EQ(volumes.at("a"), 0.2f);
    EXPECT_FLOAT_EQ(volumes.at("b"), 0.7f);
}

// The chest's flights land on the HUD's own counters, and the club's badge on the avatar once the welcome window
// closes; the border turns 0.3 s later.
TEST_F(HudTest, CountersAreTheFlightTargetsAndTheClubBadgeFliesToTheAvatar) {
    auto& chests = root.AddChild("Chests").Add<ChestManager>();
    const auto flight = [this](const char* name) -> Ref<ItemToHUD> { return root.AddChild(name).Add<ItemToHUD>(); };
    chests._coinAnimation = flight("Coins");
    chests._shieldAnimation = flight("Shield");
    chests._fuelAnimation = flight("Fuel");
    chests._starAnimation = flight("Star");
    chests._avatarAnimation = flight("Avatar");
    auto& welcome = root.AddChild("Welcome").Add<GettingVip>();
    welcome._flighToHud = flight("Badge");

    // Neither side is handed the other. Once the first frames have run, the flights must have been
    // joined to the HUD's counters and its avatar.
    auto& hud = root.AddChild("Hud").Add<UIPlayerData>();
    hud._goldObject = &root.AddChild("Gold");
    hud._shieldObject = &root.AddChild("ShieldPill");
    hud._fuelObject = &root.AddChild("FuelPill");
    hud._starsObject = &root.AddChild("StarPill");
    hud._avatar = &root.AddChild("Face").Add<UIAvatarFB>();
    Frames();
    for (const Ref<ItemToHUD>* each : {&chests._coinAnimation, &chests._shieldAnimation, &chests._fuelAnimation,
                                       &chests._starAnimation, &chests._avatarAnimation}) {
        EXPECT_TRUE((*each)->HasTarget()) << (*each)->GetNode().Name();
    }

    // A player without the club: nothing turns until the window closes.
    GameManager::RxData.Set(std::make_shared<Protocol::GameProfile>());
    Corvex::Client::RxOnCompleteJoin.Execute();
    Frames();
    EXPECT_FALSE(welcome._flighToHud->HasTarget());
    GettingVip::OnBorderChange.Execute();
    EXPECT_TRUE(welcome._flighToHud->HasTarget());
    // The profile is held in a static value and would otherwise still be there for the next test.
    GameManager::RxData.Set(nullptr);
}

class MusicTest : public UITest {};

TEST_F(MusicTest, AStoppedLoopFadesOutAndMovesToItsNextClip) {
    auto& music = root.AddChild("Music").Add<MusicController>();
    // The controller must not begin by itself, or the fade measured below would not start with
    // PlayMusic.
    music._playOnStart = false;
    Frames();
    music.PlayMusic();
    // The first argument is the time passed in seconds, and the volume moves by half for each one.
    // One second gives 0.5, two more would give 1.5 and are cut to 1, and one second after the
    // stop it is back at 0.5.
    music.Step(1, 1);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f) << "a full fade takes two seconds";
    music.Step(2, 1);
    EXPECT_FLOAT_EQ(music.Volume(), 1);
    music.StopMusic();
    music.Step(1, 1);
    EXPECT_FLOAT_EQ(music.Volume(), 0.5f);
}

TEST(SettingsLinks, SupportSubjectHasSpacesAsPercentTwentyAndOnlyWebPagesOpen) {
    // This id does not fit in 32 bits, so it comes out whole only if it is carried as a 64-bit
    // number.
    const std::string link = UISettings::SupportLink(1234567890123);
    // In a mailto link a plus sign stands for itself and not for a blank, so the subject would be
    // shown with plus signs in it.
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_NE(link.find("Sailrace%20Dash%20%2F%2F%20Support%20%2F%2F%20ID%201234567890123"), std::string::npos) << link;
    std::vector<std::string> opened;
    Links::RecordInto(&opened);
    for (const char* refused : {"", "file:///etc/passwd", "javascript:alert(1)", "; rm -rf /"})
        EXPECT_FALSE(UISettings::OpenWebPage(refused)) << refused;
    EXPECT_TRUE(UISettings::OpenWebPage("https://example.org/manage"));
    // The recorder holds a pointer to the local vector, so it is taken off before the vector goes
    // out of scope.
    Links::RecordInto(nullptr);
    // A single entry also shows that the four refused strings were not passed on.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/manage"});
}

}  // namespace

}  // namespace sr::testing
