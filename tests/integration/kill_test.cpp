#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/json.h"
#include "client_session.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "server_process.h"

namespace sr::test {
namespace {

using Velmora::Protocol::Messages;

// The coin pack every purchase here buys, and what it credits.
constexpr const char* kOffer = "com.marlowind.soft.1";
constexpr std::int64_t kPack = 5000;
// Kills in a default run; SAILRACE_KILLS asks for more (the long run).
constexpr int kDefaultKills = 12;
constexpr int kMostInBurst = 8;
constexpr int kLongestWaitMicros = 20000;

int Kills() {
    const char* asked = std::getenv("SAILRACE_KILLS");
    const int n = asked ? std::atoi(asked) : 0;
    return n > 0 ? n : kDefaultKills;
}

std::string_view Text(const Bytes& body) {
    return {reinterpret_cast<const char*>(body.data()), body.size()};
}

void SendPurchase(const std::string& transaction) {
    Velmora::Protocol::Purchase purchase;
    purchase.SetOfferId(kOffer);
    purchase.SetTransactionId(transaction);
    purchase.SetReceipt("{}");
    Corvex::Client::Send(Messages::Buy, purchase);
}

void SendSetting(int n) {
    Corvex::Protocol::StorageData stored;
    stored.SetKey("prefs");
    stored.SetValue(R"({"n":)" + std::to_string(n) + "}");
    Corvex::Client::Send(Corvex::Messages::SetData, stored);
}

/// What the player has been told is done, and what was sent but not answered when the server died.
struct Ledger {
    int transactions = 0;           // distinct purchases ever sent
    std::vector<std::string> open;  // sent, no answer heard
    std::int64_t startMoney = -1;   // before the first purchase
    int settingConfirmed = 0;       // the newest setting sent before an answered purchase
    int settingSent = 0;
    int inFlight = 0;  // unanswered at a kill, over the whole run
};

TEST(KilledServer, AtRandomMomentsNoConfirmedCoinOrSettingIsLostOrDoubled) {
    const auto folder = std::filesystem::temp_directory_path() / ("kills-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::mt19937 random(20261229);
    const std::vector<std::string> extra{"--profile", "new", "--seed", "5"};
    Ledger ledger;
    const int kills = Kills();
    for (int round = 0; round <= kills; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ServerProcess server(folder / "data", extra);
        ASSERT_TRUE(server.Serving()) << "the server did not come back on its data folder";
        ClientSession session(folder / "preferences.db", server.game, server.http);
        if (round == 0) {
            const auto token = session.SignIn("kill-test");
            ASSERT_TRUE(token);
            ASSERT_TRUE(session.LogIn(*token));
        } else {
            ASSERT_TRUE(session.LogIn()) << "the saved token no longer opens a session";
        }
        const auto profile = session.Await(Messages::GameProfile);
        ASSERT_TRUE(profile);
        const auto prefs = session.Await(Corvex::Messages::GetData);
        ASSERT_TRUE(prefs) << "the stored settings come after login";
        const std::int64_t money = Velmora::Protocol::GameProfile::Parse(Text(profile->body)).money();
        if (ledger.startMoney < 0) ledger.startMoney = money;

        // What was answered before the kill is there; what was in flight is there once or not at all.
        const std::int64_t expected = ledger.startMoney + kPack * ledger.transactions;
        const std::int64_t missing = expected - money;
        ASSERT_GE(missing, 0) << "a purchase was credited twice";
        ASSERT_EQ(missing % kPack, 0) << "a purchase was credited in part";
        ASSERT_LE(missing / kPack, std::int64_t(ledger.open.size())) << "an answered purchase was lost";
        const auto stored = Corvex::Protocol::StorageData::Parse(Text(prefs->body));
        if (ledger.settingSent > 0) {
            // Nothing stored yet is fine while no setting was confirmed; the check below says so otherwise.
            const Json settings = stored.value().empty() ? Json::object() : Json::parse(stored.value(), nullptr, false);
            ASSERT_TRUE(settings.is_object()) << stored.value();
            const int n = settings.value("n", 0);
            EXPECT_GE(n, ledger.settingConfirmed) << "a confirmed setting was lost";
            EXPECT_LE(n, ledger.settingSent);
        }

        // The client's purchase log sends the unanswered ones again: each is credited exactly once.
        const std::size_t before = session.All().size();
        for (const auto& transaction : ledger.open) SendPurchase(transaction);
        for (std::size_t i = 0; i < ledger.open.size(); ++i) {
            const auto result = session.AwaitResult(Messages::Buy);
            ASSERT_TRUE(result);
            ASSERT_EQ(result->code, 0);
        }
        ledger.open.clear();
        if (before != session.All().size()) {
            ASSERT_TRUE(session.FramesUntil([&] {
                const auto latest = session.Latest(Messages::GameProfile);
                return latest && Velmora::Protocol::GameProfile::Parse(Text(latest->body)).money() == expected;
            })) << "the purchases sent again are not credited exactly once";
        }
        if (round == kills) break;

        // A burst of purchases and settings, then SIGKILL at a random moment while they are handled.
        const int burst = 1 + int(random() % kMostInBurst);
        std::vector<std::pair<std::string, int>> sent;  // transaction, setting sent before it
        for (int i = 0; i < burst; ++i) {
            SendSetting(++ledger.settingSent);
            const std::string transaction = "kill-" + std::to_string(round) + "-" + std::to_string(i);
            SendPurchase(transaction);
            sent.emplace_back(transaction, ledger.settingSent);
            ++ledger.transactions;
        }
        const std::size_t mark = session.All().size();
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % kLongestWaitMicros);
        while (std::chrono::steady_clock::now() < until) session.Frame();
        server.Kill();
        for (int i = 0; i < 50; ++i) session.Frame();  // what was already on the wire is still heard

        // Answers come in the order sent: the first ones answered are the confirmed ones.
        std::size_t answered = 0;
        const auto& heard = session.All();
        for (std::size_t i = mark; i < heard.size(); ++i) {
            if (heard[i].request == Messages::Buy && heard[i].code == 0) ++answered;
        }
        ASSERT_LE(answered, sent.size());
        if (answered > 0) ledger.settingConfirmed = sent[answered - 1].second;
        for (std::size_t i = answered; i < sent.size(); ++i) ledger.open.push_back(sent[i].first);
        ledger.inFlight += int(ledger.open.size());
    }
    std::printf("%d kills, %d purchases (%d unanswered at a kill), none lost or doubled\n", kills, ledger.transactions,
                ledger.inFlight);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sr::test
