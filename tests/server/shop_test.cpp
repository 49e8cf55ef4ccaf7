/*
 * Buys from the shop of a local server running on the game's content and checks the coins, chests,
 * subscriptions and video rewards that come back. The fixture signs in as "buyer" and reads past
 * the login push, so that later waits meet answers and not login messages. Purchases go through
 * Ask, which collects the result and the profile that follows it; an opened chest comes after
 * these two and is awaited by the test itself. Amounts are counted from a new player's 300 coins.
 */
#include <gtest/gtest.h>

#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

using Velmora::Protocol::Messages;

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

class ShopTest : public testing::Test {
protected:
    void SetUp() override {
        auto options = TestOptions(data, scratch);
        options.contentDir = SAILRACE_CONTENT_DIR;
        server = LocalServer::Start(options);
        client = std::make_unique<TestClient>(server->Ports().game);
        client->SendLogin(SignIn(server->Ports().http, "buyer"));
        // GetData is the last login message. Stopping earlier could leave login frames in the
        // stream to be taken for the answer to a purchase.
        ASSERT_TRUE(client->Until(OpCode::SessionMessage, Corvex::Messages::GetData));
    }
    struct Answer {
        // The server answers 0 for done and 1 for refused, so -1 marks an answer that never
        // arrived.
        int code = -1;
        std::string id;
        Velmora::Protocol::GameProfile state;
    };
    // Sends one request and reads its two answers in the order the server gives them, Result and
    // then GameProfile. If either is missing, the default answer with code -1 goes back and the
    // caller's check of the code fails.
    Answer Ask(int messageId, const Bytes& body) {
        client->SendMessage(messageId, body);
        Answer answer;
        const auto result = client->Until(OpCode::SessionMessage, Corvex::Messages::Result);
        const auto state = client->Until(OpCode::SessionMessage, Messages::GameProfile);
        if (!result || !state) return answer;
        const auto parsed = Corvex::Protocol::Result::Parse(Text(result->body));
        answer.code = parsed.code();
        // The offer's name comes as a parameter called "id"; without one the field stays empty.
        for (const auto& p : parsed.params()) {
            if (p.name() == "id") answer.id = p.value();
        }
        answer.state = Velmora::Protocol::GameProfile::Parse(Text(state->body));
        return answer;
    }
    Answer Buy(const std::string& offer, const std::string& transaction) {
        Velmora::Protocol::Purchase purchase;
        purchase.set_offerid(offer);
        purchase.set_transactionid(transaction);
        const std::string body = purchase.SerializeAsString();
        return Ask(Messages::Buy, Bytes(body.begin(), body.end()));
    }
    TempDir data, scratch;
    std::unique_ptr<LocalServer> server;
    std::unique_ptr<TestClient> client;
};

// The transaction id decides whether a purchase is new. The second "tx-1" gets code 0 like the
// first, so the client can treat it as settled, but the balance stays at 5300.
TEST_F(ShopTest, CreditsAStoreTransactionOnceAndNamesTheOfferInEveryAnswer) {
    const auto first = Buy("com.marlowind.soft.1", "tx-1");
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.id, "com.marlowind.soft.1");
    EXPECT_EQ(first.state.Money(), 300 + 5000);
    const auto again = Buy("com.marlowind.soft.1", "tx-1");
    EXPECT_EQ(again.code, 0) << "a re-sent purchase is settled";
    EXPECT_EQ(again.state.Money(), 300 + 5000) << "and not paid twice";

    // One unknown offer and one known offer without a transaction id. Both are refused, and the
    // answer still names the offer so the client knows which purchase failed.
    for (const auto& [offer, transaction] :
         {std::pair{"no.such.offer", "tx-2"}, std::pair{"com.marlowind.soft.1", ""}}) {
        const auto refused = Buy(offer, transaction);
        EXPECT_EQ(refused.code, 1) << offer;
        EXPECT_EQ(refused.id, offer);
        EXPECT_EQ(refused.state.Money(), 5300);
    }
}

TEST_F(ShopTest, APurchaseSentAgainAfterALostAnswerShowsItsChestOnceMore) {
    const auto pack = Buy("com.marlowind.pet.1", "tx-pet");
    ASSERT_EQ(pack.code, 0);
    // The chest arrives after the result and profile that Buy has read, so it is fetched
    // separately.
    const auto first = client->Until(OpCode::SessionMessage, Messages::OpenChest);
    ASSERT_TRUE(first);
    const auto shown = Velmora::Protocol::Chest::Parse(Text(first->body));

    // The answer was lost with the connection: the client sends the purchase again and gets the same chest.
    const auto again = Buy("com.marlowind.pet.1", "tx-pet");
    EXPECT_EQ(again.code, 0);
    EXPECT_EQ(again.state.Money(), pack.state.Money()) << "nothing is paid twice";
    const auto repeat = client->Until(OpCode::SessionMessage, Messages::OpenChest);
    ASSERT_TRUE(repeat);
    const auto repeated = Velmora::Protocol::Chest::Parse(Text(repeat->body));
    // The same id and number of items show that the stored chest is sent again.
    EXPECT_EQ(repeated.id(), shown.id());
    EXPECT_EQ(repeated.items_size(), shown.items_size());

    const auto third = Buy("com.marlowind.pet.1", "tx-pet");
    EXPECT_EQ(third.code, 0);
    EXPECT_FALSE(client->Until(OpCode::SessionMessage, Messages::OpenChest, std::chrono::milliseconds(500)))
        << "the chest is shown again once only";
}

TEST_F(ShopTest, SellsCoinPricedChestsOnlyToThoseWhoCanPay) {
    // BuySoft takes the bare offer name as text, where Buy takes a Purchase message with a
    // transaction id. The 300 starting coins do not cover the price.
    const auto poor = Ask(Messages::BuySoft, TextBody("Shop.Chest.Wood"));
    EXPECT_EQ(poor.code, 1);
    ASSERT_TRUE(server->SetCoins(6000));
    // Setting the coins makes the server send a profile. Reading it here keeps it apart from the
    // profile that answers the purchase.
    ASSERT_TRUE(client->Until(OpCode::SessionMessage, Messages::GameProfile));
    const auto bought = Ask(Messages::BuySoft, TextBody("Shop.Chest.Wood"));
    EXPECT_EQ(bought.code, 0);
    // A floor and not an exact sum: at least 1000 of the 6000 coins must be there after the chest
    // is bought and opened.
    EXPECT_GE(bought.state.Money(), 1000);
    EXPECT_EQ(bought.state.chests_size(), 0) << "the bought chest is opened at once";
    const auto chest = client->Until(OpCode::SessionMessage, Messages::OpenChest);
    ASSERT_TRUE(chest) << "and shown unasked";
    EXPECT_EQ(Velmora::Protocol::Chest::Parse(Text(chest->body)).id(), "Chest.ShopChest.wood");

    // The classic chest tab asks to open the chest it bought; that chest has been shown, so nothing comes back,
    // where an empty chest would take the place of the one on the screen.
    client->SendMessage(Messages::OpenChest, TextBody("Chest.ShopChest.wood"));
    EXPECT_FALSE(client->Until(OpCode::SessionMessage, Messages::OpenChest, std::chrono::milliseconds(500)));
}

TEST_F(ShopTest, OpensAChestOfferAtOnceAndRunsASubscriptionForItsPeriod) {
    const auto pack = Buy("com.marlowind.pet.1", "tx-pet");
    EXPECT_EQ(pack.code, 0);
    EXPECT_EQ(pack.state.chests_size(), 0);
    const auto chest = client->Until(OpCode::SessionMessage, Messages::OpenChest);
    ASSERT_TRUE(chest);
    EXPECT_EQ(Velmora::Protocol::Chest::Parse(Text(chest->body)).id(), "Chest.Pet.pack1");

    // Taken before the subscription starts, so the 20 extra energy can be measured against it.
    const int limit = pack.state.EnergyLimit();
    const auto vip = Buy("com.marlowind.premium.0", "tx-vip");
    EXPECT_EQ(vip.code, 0);
    ASSERT_TRUE(vip.state.has_subscription());
    EXPECT_EQ(vip.state.Subscription().Id(), "com.marlowind.premium.0");
    EXPECT_EQ(vip.state.Subscription().DailyMoneyTime(), 0) << "the first daily coins are ready";
    // ExpireAt is the time left in milliseconds, not a date: seven days are 604,800,000, with a
    // minute allowed for the time the test takes.
    EXPECT_NEAR(static_cast<double>(vip.state.Subscription().ExpireAt()), 7 * 24 * 3600e3, 60e3);
    EXPECT_EQ(vip.state.EnergyLimit(), limit + 20);

    // Read after the subscription was bought, so the difference below is the daily payment alone.
    const std::int64_t before = vip.state.Money();
    client->SendMessage(Messages::AcquireDailyMoney);
    const auto paid = client->Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(paid);
    const auto state = Velmora::Protocol::GameProfile::Parse(Text(paid->body));
    EXPECT_EQ(state.Money(), before + 5000);
    EXPECT_GT(state.Subscription().DailyMoneyTime(), 0) << "the next ones come tomorrow";
}

TEST_F(ShopTest, PaysEachWatchedVideoUntilTheDailyCountIsUsed) {
    // If no frame comes, an empty message stands in, whose amounts read as 0.
    auto ads = [&] {
        const auto frame = client->Until(OpCode::SessionMessage, Messages::Ads);
        return frame ? Velmora::Protocol::AdsControl::Parse(Text(frame->body)) : Velmora::Protocol::AdsControl();
    };
    // The login's announcement has already gone by; a watched video renews it.
    int energy = -1;
    // The first round has nothing to compare with and only records the energy; rounds two to five
    // must each add 10. A new player begins at the limit of 50, so these gains go past it. After
    // the fifth video the offer drops from 10 to 0.
    for (int watched = 1; watched <= 5; ++watched) {
        client->SendMessage(Messages::AcquireEnergyAd);
        const auto profile = client->Until(OpCode::SessionMessage, Messages::GameProfile);
        ASSERT_TRUE(profile) << watched;
        const int now = Velmora::Protocol::GameProfile::Parse(Text(profile->body)).Energy();
        if (energy >= 0) {
            EXPECT_EQ(now, energy + 10) << watched;
        }
        energy = now;
        EXPECT_EQ(ads().Energy(), watched < 5 ? 10 : 0) << watched;
    }
    // Both requests go out before anything is read. A profile sent for the sixth energy video
    // would arrive first and still show 300 coins, so finding 2300 in the next one also shows that
    // the sixth went unanswered by a profile.
    client->SendMessage(Messages::AcquireEnergyAd);
    client->SendMessage(Messages::AcquireMoneyAd);
    const auto coins = client->Until(OpCode::SessionMessage, Messages::GameProfile);
    ASSERT_TRUE(coins);
    const auto state = Velmora::Protocol::GameProfile::Parse(Text(coins->body));
    EXPECT_EQ(state.Energy(), energy) << "a sixth energy video gives nothing";
    EXPECT_EQ(state.Money(), 300 + 2000);
    // One coin video does not use up its own daily count, so the next is still offered at 2000.
    EXPECT_EQ(ads().Money(), 2000);
}

}  // namespace
}  // namespace sr::server::test
