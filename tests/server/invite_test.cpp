#include <gtest/gtest.h>

#include "base/json.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using namespace std::chrono_literals;
using Velmora::Protocol::Messages;

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

/// A signed-in player past the login push, with the list of joined friends that push carried.
struct Player {
    std::unique_ptr<TestClient> client;
    std::int64_t id = 0;
    std::string socialId;
    std::vector<std::int64_t> friendsAtLogin;
};

std::vector<std::int64_t> Friends(const Received& frame) {
    const auto list = Velmora::Protocol::InviteFriends::Parse(Text(frame.body));
    return {list.items().begin(), list.items().end()};
}

class InviteTest : public testing::Test {
protected:
    void SetUp() override {
        auto options = TestOptions(data, scratch);
        options.contentDir = SAILRACE_CONTENT_DIR;
        server = LocalServer::Start(options);
    }

    Player Join(const std::string& identity) {
        Player player;
        player.client = std::make_unique<TestClient>(server->Ports().game);
        player.client->SendLogin(SignIn(server->Ports().http, identity));
        EXPECT_TRUE(player.client->Until(OpCode::LoginSuccess));
        while (auto frame = player.client->Next(2s)) {
            if (frame->messageId == Messages::InviteFriends) player.friendsAtLogin = Friends(*frame);
            if (frame->messageId == Messages::Profile) {
                const auto own = Velmora::Protocol::Profile::Parse(Text(frame->body));
                player.id = own.id();
                player.socialId = own.socialid();
            }
            if (frame->messageId == Corvex::Messages::GetData) break;
        }
        return player;
    }

    TempDir data, scratch;
    std::unique_ptr<LocalServer> server;
};

TEST_F(InviteTest, TheInviterHearsOfEachFriendOnceAndClaimsOneChestForEach) {
    Player inviter = Join("inviter");
    Player first = Join("first-friend");
    EXPECT_TRUE(inviter.friendsAtLogin.empty());

    first.client->SendMessage(Messages::InviteAccept, Int64Body(inviter.id));
    auto list = inviter.client->Until(OpCode::SessionMessage, Messages::InviteFriends);
    ASSERT_TRUE(list) << "an inviter in play hears of the friend at once";
    EXPECT_EQ(Friends(*list), std::vector<std::int64_t>{first.id});

    // A second accept of the same friend, a player naming themselves, and one naming nobody are all ignored;
    // that last player may still name a real inviter afterwards.
    first.client->SendMessage(Messages::InviteAccept, Int64Body(inviter.id));
    Player second = Join("second-friend");
    second.client->SendMessage(Messages::InviteAccept, Int64Body(second.id));
    second.client->SendMessage(Messages::InviteAccept, Int64Body(987654321));
    second.client->SendMessage(Messages::InviteAccept, Int64Body(inviter.id));
    list = inviter.client->Until(OpCode::SessionMessage, Messages::InviteFriends);
    ASSERT_TRUE(list);
    EXPECT_EQ(Friends(*list), (std::vector<std::int64_t>{first.id, second.id}));

    inviter.client->SendMessage(Messages::InviteActivate, Int64Body(first.id));
    const auto chest = inviter.client->Until(OpCode::SessionMessage, Messages::OpenChest);
    ASSERT_TRUE(chest) << "the claim is answered by the opened reward chest";
    EXPECT_EQ(Velmora::Protocol::Chest::Parse(Text(chest->body)).id(), "Chest.InviteFriends");
    EXPECT_TRUE(inviter.client->Until(OpCode::SessionMessage, Messages::GameProfile));

    // A friend already claimed, or never invited, pays nothing.
    inviter.client->SendMessage(Messages::InviteActivate, Int64Body(first.id));
    inviter.client->SendMessage(Messages::InviteActivate, Int64Body(987654321));
    EXPECT_FALSE(inviter.client->Until(OpCode::SessionMessage, Messages::OpenChest, 500ms));

    // The shortened list comes with the next login.
    inviter.client.reset();
    const Player again = Join("inviter");
    EXPECT_EQ(again.friendsAtLogin, std::vector<std::int64_t>{second.id});
}

TEST_F(InviteTest, AnInviterAwayHearsOfTheFriendAtTheNextLogin) {
    Player inviter = Join("away");
    const std::int64_t id = inviter.id;
    inviter.client.reset();
    Player joined = Join("newcomer");
    joined.client->SendMessage(Messages::InviteAccept, Int64Body(id));
    // The accept has no answer of its own: a profile request behind it shows it was handled.
    joined.client->SendMessage(Messages::Profile);
    ASSERT_TRUE(joined.client->Until(OpCode::SessionMessage, Messages::Profile));
    EXPECT_EQ(Join("away").friendsAtLogin, std::vector<std::int64_t>{joined.id});
}

// An identity token as the sign-in service writes it: its claims between two dots.
std::string IdentityToken(const std::string& claims) {
    return "header." + Base64UrlEncode(claims) + ".signature";
}

TEST_F(InviteTest, ASocialAccountLinkedToTheIdentityReachesTheProfile) {
    const Player guest = Join(IdentityToken(R"({"user_id":"linking","anonymous":true})"));
    EXPECT_EQ(guest.socialId, "");
    const Player linked = Join(IdentityToken(R"({"user_id":"linking","anonymous":false,"social":"net-77"})"));
    EXPECT_EQ(linked.id, guest.id) << "the same identity stays the same player";
    EXPECT_EQ(linked.socialId, "net-77");
    // The account stays when a later token says nothing of it; only a logout from the network ends it.
    EXPECT_EQ(Join(IdentityToken(R"({"user_id":"linking"})")).socialId, "net-77");
}

}  // namespace
}  // namespace sr::server::test
