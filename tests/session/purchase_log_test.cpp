/*
 * Follows a purchase from the buy call to its answer, with the stored log as the safety net
 * between them. A purchase is logged with its receipt when it is made and leaves the log when an
 * answer for its offer arrives. What is still logged at the next join is sent again, and its
 * answer is then reported as a recovery. The tests raise join, drop and answers by hand, so each
 * order can be set exactly.
 */
#include "session/purchase_log.h"

#include <gmock/gmock.h>

#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "expect_log.h"
#include "platform/preferences.h"
#include "protocol/message_ids.h"
#include "session/game_manager.h"
#include "session_state_fixture.h"

namespace sr::testing {
namespace {

using Messages = Velmora::Protocol::Messages;
using ::testing::ElementsAre;

class PurchaseTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        LiveRoot("Managers").Add<GameManager>();
        Frames(1);
    }
    // The payload is JSON text inside JSON, so it is written to a string first and escaped by the
    // outer call.
    static std::string Receipt(const std::string& transaction) {
        return WriteJson(Json{{"Store", "Local"},
                              {"TransactionID", transaction},
                              {"Payload", WriteJson(Json{{"Json", "{}"}, {"Signature", "sig"}})}});
    }
    // Goes through PurchaseLog::Read and keeps the log's order, so a test sees which receipt is
    // left and not just how many.
    static std::vector<std::string> LoggedReceipts() {
        std::vector<std::string> out;
        for (const auto& item : PurchaseLog::Read()) out.push_back(item.Offer + ":" + item.Receipt);
        return out;
    }
};

TEST_F(PurchaseTest, EachAnswerSettlesOnlyTheOldestOpenPurchaseOfItsOffer) {
    const MPurchase& offer = *GameModel::Project->ShopOffer("energy.2");
    std::vector<std::string> answers;
    GameManager::Buy(offer, Receipt("t1"), false).Subscribe(_scope, [&](bool ok) {
        answers.push_back(std::string("first:") + (ok ? "ok" : "refused"));
    });
    GameManager::Buy(offer, Receipt("t2"), false).Subscribe(_scope, [&](bool ok) {
        answers.push_back(std::string("second:") + (ok ? "ok" : "refused"));
    });
    EXPECT_EQ(PurchaseLog::Read().size(), 2u);

    // An answer names the offer but not the transaction, so with two open purchases of energy.2
    // the order decides. This refusal belongs to t1 and takes its receipt out of the log; t2 stays
    // for the next answer.
    Result(Messages::Buy, 1, {{"id", "energy.2"}});
    EXPECT_THAT(answers, ElementsAre("first:refused"));
    EXPECT_THAT(LoggedReceipts(), ElementsAre("energy.2:" + Receipt("t2")));

    Result(Messages::Buy, 0, {{"id", "energy.2"}});
    EXPECT_THAT(answers, ElementsAre("first:refused", "second:ok"));
    EXPECT_FALSE(Preferences::Device().Has(PurchaseLog::Key)) << "an empty log deletes its key";
}

TEST_F(PurchaseTest, AtEachJoinTheLogIsSentAgainWithPaidPromosKeptAndUnknownOffersDropped) {
    PurchaseLog::Items = {{"promo.pack", Receipt("p")}, {"gone.offer", Receipt("g")}, {"energy.2", Receipt("e")}};
    PurchaseLog::Store();
    // Emptied after storing, so what the join sends must come from the device, as after a restart.
    PurchaseLog::Items.clear();

    Corvex::Client::OnCompleteJoin.Raise();
    // gone.offer is not in the model and leaves the log at once. The other two stay until their
    // own answers arrive.
    EXPECT_THAT(LoggedReceipts(), ElementsAre("promo.pack:" + Receipt("p"), "energy.2:" + Receipt("e")));

    // The same purchase logged again stays one entry; the answers of the recoveries empty the log.
    PurchaseLog::Log("energy.2", Receipt("e"));
    EXPECT_EQ(PurchaseLog::Items.size(), 2u);
    Result(Messages::Buy, 0, {{"id", "promo.pack"}});
    Result(Messages::Buy, 0, {{"id", "energy.2"}});
    EXPECT_TRUE(PurchaseLog::Read().empty());
}

TEST_F(PurchaseTest, APurchaseWhoseAnswerWentWithTheConnectionIsSettledAndPlayedByItsRecoveryOnce) {
    const MPurchase& offer = *GameModel::Project->ShopOffer("energy.2");
    // Bought just before the drop was noticed (the drop ends it), or just after (it went nowhere and stays open).
    for (const bool noticedFirst : {false, true}) {
        std::vector<bool> answers;
        GameManager::Buy(offer, Receipt("t1"), false).Subscribe(_scope, [&](bool ok) { answers.push_back(ok); });
        // In the first pass the signal ends the open purchase. In the second pass nothing is
        // raised, so the purchase is still waiting when the join comes.
        if (!noticedFirst) Corvex::Client::OnDisconnect.Raise();
        std::vector<const MPurchase*> recovered;
        Subscription heard = GameManager::OnPurchaseRecovered.Subscribe(
            _scope, [&](const MPurchase* purchase) { recovered.push_back(purchase); });
        Corvex::Client::OnCompleteJoin.Raise();
        Result(Messages::Buy, 0, {{"id", "energy.2"}});
        EXPECT_TRUE(answers.empty()) << "not played as a fresh purchase, drop noticed first: " << noticedFirst;
        // Compares pointers: the recovery hands out the model's own record, exactly once.
        EXPECT_THAT(recovered, ElementsAre(&offer)) << "drop noticed first: " << noticedFirst;
        EXPECT_TRUE(PurchaseLog::Read().empty());
        // Nothing of it is left waiting to take the next purchase's answer.
        std::vector<bool> next;
        GameManager::Buy(offer, Receipt("t2"), false).Subscribe(_scope, [&](bool ok) { next.push_back(ok); });
        Result(Messages::Buy, 0, {{"id", "energy.2"}});
        // If the lost purchase were still waiting, it would take this answer as the oldest one and
        // `next` would stay empty.
        EXPECT_THAT(next, ElementsAre(true)) << "drop noticed first: " << noticedFirst;
        // The scope outlives the loop pass, but the handler refers to this pass's `recovered`, so
        // it is ended here.
        heard.Dispose();
        // Ends the session, so the next pass starts with nothing open.
        Corvex::Client::OnDisconnect.Raise();
    }
}

TEST_F(PurchaseTest, AStoredLogThatIsNoLogIsDroppedWithAnError) {
    // This is valid JSON whose Items is a number, so it parses and fails only when read as a list.
    Preferences::Device().SetText(PurchaseLog::Key, "{\"Items\": 5}");
    // Must exist before the join, since that is when the log is read and the error written.
    ExpectLoggedErrors expected({"purchase log"});
    Corvex::Client::OnCompleteJoin.Raise();
    EXPECT_EQ(expected.Count(), 1);
    EXPECT_FALSE(Preferences::Device().Has(PurchaseLog::Key));
}

}  // namespace
}  // namespace sr::testing
