/*
 * Drives a local server over its game port as a client would, and checks what a player receives
 * after signing in and in answer to later requests. The fixture logs in as "push" and keeps the
 * login messages up to GetData in a vector, so tests can look back at them while the client's
 * stream stands just behind them. Further requests go through the same client and are awaited by
 * message id. Two tests sign in a second time under the same name to see what the server kept. The
 * last test needs a server without the development flag and starts its own.
 */
#include <gtest/gtest.h>

#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;
using Velmora::Protocol::Messages;

// The result is a view into the body, not a copy, so the frame has to outlive it; callers parse it
// within the same expression.
std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

// The serialized text is copied as a range, so zero bytes inside it survive and a message with no
// fields set gives an empty body.
template <class M>
Bytes Body(const M& message) {
    const std::string text = message.SerializeAsString();
    return Bytes(text.begin(), text.end());
}

// The game's own content, so that the ship and the spins are those a player meets.
class SessionPushTest : public testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on a
    // completed login.
    void SetUp() override {
        auto options = TestOptions(data, scratch);
        options.contentDir = SAILRACE_CONTENT_DIR;
        options.dev = true;
        server = LocalServer::Start(options);
        client = std::make_unique<TestClient>(server->Ports().game);
        client->SendLogin(SignIn(server->Ports().http, "push"));
        ASSERT_TRUE(client->Until(OpCode::LoginSuccess));
        // Each frame gets its own two seconds. GetData is stored before the loop breaks, which is
        // why it closes the expected list in the order test.
        while (true) {
            auto frame = client->Next(2s);
            ASSERT_TRUE(frame) << "the push stopped after " << push.size() << " messages";
            push.push_back(*frame);
            if (frame->messageId == Corvex::Messages::GetData) break;
        }
    }
    // Returns the first frame with this id, or null if the login brought none. The pointer leads
    // into push, which grows only in SetUp, so it stays good for the whole test.
    const Received* Find(int id) const {
        for (const auto& frame : push) {
            if (frame.messageId == id) return &frame;
        }
        return nullptr;
    }

    // Members are destroyed in reverse order: the client goes before the server, and the server
    // before the folders it was started with.
    TempDir data, scratch;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TestClient> client;
    std::vector<Received> push;
};

TEST_F(SessionPushTest, PushesTheStateInOrderThenTheJoinTheOwnProfileAndThePreferences) {
    std::vector<int> ids;
    for (const auto& frame : push) ids.push_back(frame.messageId);
    // Comparing the whole list catches a missing, extra or swapped message alike. The twelve state
    // messages come before CompleteJoin, and the own profile and the preferences after it.
    const std::vector<int> expected = {Messages::GameProfile,
                                       Messages::Ship,
                                       Messages::Target,
                                       Messages::PushSettings,
                                       Messages::SailraceControl,
                                       Messages::Quests,
                                       Messages::Collection,
                                       Messages::BonusWheel,
                                       Messages::Ads,
                                       Messages::Pets,
                                       Messages::InteractivePrize,
                                       Messages::InviteFriends,
                                       Corvex::Messages::CompleteJoin,
                                       Messages::Profile,
                                       Corvex::Messages::GetData};
    EXPECT_EQ(ids, expected);

    const auto game = Velmora::Protocol::GameProfile::Parse(Text(Find(Messages::GameProfile)->body));
    EXPECT_EQ(game.Energy(), 50);
    EXPECT_EQ(game.EnergyLimit(), 50);
    EXPECT_EQ(game.Money(), 300);

    const auto ship = Velmora::Protocol::Ship::Parse(Text(Find(Messages::Ship)->body));
    EXPECT_EQ(ship.id(), "ship_default");
    EXPECT_EQ(ship.currentroom(), 0);
    // The count is asserted first, since the loop below would pass without checking anything on an
    // empty list.
    ASSERT_EQ(ship.roomupgrades_size(), 5);
    for (const auto& piece : ship.roomupgrades()) EXPECT_EQ(piece.current(), -1) << "unbuilt is -1, not 0";
    // An unset protobuf submessage reads as a default one instead of failing, so its presence is
    // asked for explicitly.
    ASSERT_TRUE(ship.has_engineupgrade());
    ASSERT_TRUE(ship.has_wallupgrade());
    EXPECT_EQ(ship.wallupgrade().current(), -1);

    const auto target = Velmora::Protocol::Target::Parse(Text(Find(Messages::Target)->body));
    EXPECT_TRUE(target.bot());
    EXPECT_FALSE(target.profile().name().empty());
    EXPECT_EQ(target.ship().roomupgrades_size(), 5) << "the target's ship is in the player's room";
    EXPECT_TRUE(target.ship().has_engineupgrade());

    const auto profile = Velmora::Protocol::Profile::Parse(Text(Find(Messages::Profile)->body));
    // The first account in a fresh data folder gets id 1000; the profile page test below asks for
    // the player by that number.
    EXPECT_EQ(profile.id(), 1000);
    EXPECT_GT(profile.lasttime(), 0);
    const auto prefs = Corvex::Protocol::StorageData::Parse(Text(Find(Corvex::Messages::GetData)->body));
    EXPECT_EQ(prefs.key(), "prefs");
    EXPECT_EQ(prefs.value(), "") << "a new player has no preferences yet";
}

TEST_F(SessionPushTest, TheCrewsGiftIsOfferedOnceAndPaidOnce) {
    const auto offer = Velmora::Protocol::GameItem::Parse(Text(Find(Messages::InteractivePrize)->body));
    EXPECT_EQ(offer.Type(), 0) << "coins";
    EXPECT_EQ(offer.Count(), 500);

    // The same id serves both ways: the server sends it to offer the gift, and the client sends it
    // without a body to take it.
    client->SendMessage(Messages::InteractivePrize);
    const auto paid = client->Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(paid);
    // The 300 coins of a new player plus the 500 offered.
    EXPECT_EQ(Velmora::Protocol::GameProfile::Parse(Text(paid->body)).Money(), 800);
    // The first round reads the answer to the request sent above and then asks again, so the
    // second round reads the refusal, code 1.
    for (const int code : {0, 1}) {
        const auto answer = client->Until(OpCode::SessionMessage, Corvex::Messages::Result);
        ASSERT_TRUE(answer);
        const auto result = Corvex::Protocol::Result::Parse(Text(answer->body));
        EXPECT_EQ(result.Request(), Messages::InteractivePrize);
        EXPECT_EQ(result.Code(), code) << "taken, then nothing left to take";
        if (code == 0) client->SendMessage(Messages::InteractivePrize);
    }

    TestClient again(server->Ports().game);
    again.SendLogin(SignIn(server->Ports().http, "push"));
    // In the login order the gift stands before CompleteJoin, so reading up to that message covers
    // the place where a second offer would appear.
    for (auto frame = again.Next(); frame && frame->messageId != Corvex::Messages::CompleteJoin; frame = again.Next()) {
        EXPECT_NE(frame->messageId, Messages::InteractivePrize) << "no gift until the wait is over";
    }
}

TEST_F(SessionPushTest, AnswersEachStateRequestWithoutABodyUnderItsOwnId) {
    // The last two ids are not part of the login push, so these states are obtained by asking.
    for (const int id : {Messages::Profile, Messages::Quests, Messages::SailraceLeaders, Messages::Tournament}) {
        client->SendMessage(id);
        EXPECT_TRUE(client->Until(OpCode::SessionMessage, id)) << id;
    }
}

TEST_F(SessionPushTest, StoresPushSettingsAndAnswersProfilePagesWithTheirIds) {
    // Nothing is awaited for this message; the second login at the end of the test reads the
    // settings back.
    Velmora::Protocol::PushSettings off;
    off.add_disable("Attack");
    off.add_disable("Sailrace");
    client->SendMessage(Messages::PushSettings, Body(off));

    // Of the three ids asked for, 424242 belongs to nobody and is dropped, while 1000 is answered
    // twice: two items, with no gap left between them.
    Corvex::Protocol::Page page;
    page.set_id(77);
    page.add_items(1000);
    page.add_items(424242);
    page.add_items(1000);
    client->SendMessage(Messages::Profiles, Body(page));
    const auto answer = client->Until(OpCode::SessionMessage, Messages::Profiles);
    ASSERT_TRUE(answer);
    const auto profiles = Velmora::Protocol::ProfilePage::Parse(Text(answer->body));
    EXPECT_EQ(profiles.id(), 77);
    ASSERT_EQ(profiles.items_size(), 2) << "known players, repeats kept";
    EXPECT_EQ(profiles.items(1).id(), 1000);

    // Friends are asked for by text ids under FbProfiles, but the answer comes as Profiles. The
    // echoed id, 5 here and 77 above, tells the client which request it belongs to.
    Corvex::Protocol::UniquePage friends;
    friends.set_id(5);
    friends.add_items("social-1");
    client->SendMessage(Messages::FbProfiles, Body(friends));
    const auto none = client->Until(OpCode::SessionMessage, Messages::Profiles);
    ASSERT_TRUE(none);
    EXPECT_EQ(Velmora::Protocol::ProfilePage::Parse(Text(none->body)).id(), 5);

    TestClient again(server->Ports().game);
    again.SendLogin(SignIn(server->Ports().http, "push"));
    const auto stored = again.Until(OpCode::SessionMessage, Messages::PushSettings);
    ASSERT_TRUE(stored);
    const auto settings = Velmora::Protocol::PushSettings::Parse(Text(stored->body));
    ASSERT_EQ(settings.disable_size(), 2);
    EXPECT_EQ(settings.disable(1), "Sailrace");
}

TEST_F(SessionPushTest, AnswersTheDropCalculatorAndCheatsOnADevelopmentServer) {
    Velmora::Protocol::Command command;
    // This command changes no balance to look at; its outcome travels as JSON text in the one
    // parameter of the result, named after the command.
    command.set_id("calcDrops");
    client->SendMessage(Messages::Cheat, Body(command));
    const auto result = client->Until(OpCode::SessionMessage, Corvex::Messages::Result);
    ASSERT_TRUE(result);
    const auto parsed = Corvex::Protocol::Result::Parse(Text(result->body));
    EXPECT_EQ(parsed.request(), Messages::Cheat);
    ASSERT_EQ(parsed.params_size(), 1);
    EXPECT_EQ(parsed.params(0).name(), "calcDrops");
    EXPECT_TRUE(nlohmann::json::parse(parsed.params(0).value()).is_object());

    // The message object is reused with a new id. The 5000 added to the starting 300 gives the
    // 5300 checked below.
    command.set_id("addMoney");
    command.set_value(5000);
    client->SendMessage(Messages::Cheat, Body(command));
    const auto changed = client->Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(changed);
    EXPECT_EQ(Velmora::Protocol::GameProfile::Parse(Text(changed->body)).Money(), 5300);
}

// A plain TEST, because the fixture switches the development flag on.
TEST(Cheats, AreRefusedWithoutDev) {
    TempDir data, content;
    auto server = LocalServer::Start(TestOptions(data, content));
    TestClient client(server->Ports().game);
    client.SendLogin(SignIn(server->Ports().http, "honest"));
    // GetData ends the login push, so the login's own GameProfile has gone by before the cheat is
    // sent.
    ASSERT_TRUE(client.Until(OpCode::SessionMessage, Corvex::Messages::GetData));
    Velmora::Protocol::Command command;
    command.set_id("addMoney");
    command.set_value(5000);
    client.SendMessage(Messages::Cheat, Body(command));
    const auto result = client.Until(OpCode::SessionMessage, Corvex::Messages::Result);
    ASSERT_TRUE(result);
    EXPECT_EQ(Corvex::Protocol::Result::Parse(Text(result->body)).code(), 1);
    // Absence can only be shown by waiting for a limited time; here no changed profile may follow
    // the refusal within 300 ms.
    EXPECT_FALSE(client.Until(OpCode::SessionMessage, Messages::GameProfile, 300ms));
}

}  // namespace
}  // namespace sr::server::test
