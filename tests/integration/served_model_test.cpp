/*
 * Fetches the model from a running server, loads it with the client's own parser and checks that
 * the parser found a record for the chest links it visits. After the list sizes, the test walks
 * the raw JSON and the parsed records side by side: index `i` must mean the same entry in both, so
 * the parser has to keep the document's order. `Links` collects the failures instead of stopping
 * at the first, so one run names all the broken links it met.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "server_process.h"

namespace sr::test {
namespace {

/// Each chest link the document writes and the record the parser linked it to; a name for every one left null.
class Links {
public:
    // A key the document leaves out is no error and is not counted; a key that is present must
    // have a non-null record, whatever its value. The pointer is `const void*` so that links to
    // different record types fit. It shows that something was linked, not that it was the right
    // record.
    void Check(const std::string& where, const Json& node, std::string_view key, const void* linked) {
        if (!node.is_object() || !node.contains(key)) return;
        ++written;
        if (!linked) unresolved.push_back(where + "." + std::string(key) + " = " + node.at(key).dump());
    }
    // Counts the links found in the document, resolved or not, so that the test can tell a clean
    // result from one where no key matched.
    int written = 0;
    std::vector<std::string> unresolved;
};

// Follows a chain of quests, and the path grows with it: the third quest of the first chain is
// reported as `quests[0].next.next`. It ends where either the document or the record has no next
// quest.
void CheckQuest(Links& links, const std::string& where, const Json& node, const MQuest& quest) {
    links.Check(where, node, "chest", quest.Chest);
    links.Check(where, node, "reward", quest.Reward);
    if (node.contains("next") && quest.Next) CheckQuest(links, where + ".next", node.at("next"), *quest.Next);
}

TEST(ServedModel, TheClientsParserLoadsTheServedDocumentWithEveryLinkResolved) {
    const auto folder = std::filesystem::temp_directory_path() / ("served-model-" + std::to_string(::getpid()));
    // The folder is cleared but not created, so the server starts on a path that does not exist
    // yet.
    std::filesystem::remove_all(folder);
    ServerProcess server(folder);
    ASSERT_TRUE(server.Serving());

    httplib::Client http("127.0.0.1", server.http);
    const auto answer = http.Get("/model");
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->status, 200);
    const std::string etag = answer->get_header_value("ETag");
    ASSERT_FALSE(etag.empty());
    // The tag is sent back exactly as received. As the document has not changed, the server must
    // answer 304 with an empty body and not send the model again.
    const auto again = http.Get("/model", {{"If-None-Match", etag}});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->status, 304);
    EXPECT_TRUE(again->body.empty());

    const Json document = Json::parse(answer->body);
    ASSERT_TRUE(GameModel::LoadModel(document));
    const MProject& p = *GameModel::Project;
    const Json& project = document.at("project");

    // The exact numbers are tied to the served content: a fifteenth room there means changing the
    // 14 here. Lists checked for a minimum or for not being empty may grow freely.
    EXPECT_EQ(p.Rooms.size(), 14u);
    for (const auto& room : p.Rooms) {
        EXPECT_EQ(room->Upgrades.size(), 5u) << room->Id;
        for (const auto& piece : room->Upgrades) EXPECT_EQ(piece->Data.size(), 5u) << room->Id;
        EXPECT_EQ(room->WallUpgrade.Data.size(), 5u) << room->Id;
    }
    EXPECT_GE(p.Ships.size(), 2u);
    EXPECT_TRUE(p.Default());
    EXPECT_EQ(p.Leagues.size(), 10u);
    EXPECT_EQ(p.Tournaments.size(), 2u);
    EXPECT_EQ(p.Pets.size(), 3u);
    EXPECT_EQ(p.Events.size(), 12u);
    EXPECT_EQ(p.Collections.size(), p.Rooms.size());
    for (const auto& set : p.Collections) EXPECT_EQ(set->Items.size(), 9u) << "room " << set->Room;
    EXPECT_FALSE(p.DropResults.empty());
    EXPECT_FALSE(p.Quests.empty());
    EXPECT_FALSE(p.BonusWheel.empty());
    EXPECT_EQ(p.DailyBonus.size(), 7u);
    EXPECT_FALSE(p.Shop.empty());
    EXPECT_FALSE(p.Promos.empty());
    EXPECT_FALSE(p.MainTutorial.empty());

    Links links;
    // The loops run over the parsed lists and reach into the document with `at`, which throws when
    // the document has no such entry, so a mismatch cannot pass unnoticed.
    for (std::size_t i = 0; i < p.Rooms.size(); ++i) {
        const Json& node = project.at("rooms").at(i);
        const std::string where = "rooms[" + std::to_string(i) + "]";
        links.Check(where, node, "upgradePrize", p.Rooms[i]->UpgradePrize);
        for (std::size_t u = 0; u < p.Rooms[i]->Upgrades.size(); ++u) {
            links.Check(where + ".upgrades[" + std::to_string(u) + "]", node.at("upgrades").at(u), "prize",
                        p.Rooms[i]->Upgrades[u]->Prize);
        }
        links.Check(where + ".wallUpgrade", node.at("wallUpgrade"), "prize", p.Rooms[i]->WallUpgrade.Prize);
    }
    for (std::size_t i = 0; i < p.Ships.size(); ++i) {
        links.Check("ships[" + std::to_string(i) + "].engineUpgrade", project.at("ships").at(i).at("engineUpgrade"),
                    "prize", p.Ships[i]->EngineUpgrade.Prize);
    }
    for (std::size_t i = 0; i < p.Quests.size(); ++i) {
        CheckQuest(links, "quests[" + std::to_string(i) + "]", project.at("quests").at(i), *p.Quests[i]);
    }
    for (std::size_t i = 0; i < p.RewardManias.size(); ++i) {
        links.Check("rewardMania[" + std::to_string(i) + "]", project.at("rewardMania").at(i), "prize",
                    p.RewardManias[i]->Prize);
    }
    for (std::size_t i = 0; i < p.Leagues.size(); ++i) {
        const Json& node = project.at("leagues").at(i);
        const MLeague& league = *p.Leagues[i];
        const std::string where = "leagues[" + std::to_string(i) + "]";
        links.Check(where, node, "chest", league.Chest);
        links.Check(where, node, "firstPlace", league.FirstPlace);
        links.Check(where, node, "secondPlace", league.SecondPlace);
        links.Check(where, node, "thirdPlace", league.ThirdPlace);
    }
    // The document calls this link `chest` while the record's field is `Prize`; the same goes for
    // the collections below.
    for (std::size_t i = 0; i < p.DailyBonus.size(); ++i) {
        links.Check("dailyBonus[" + std::to_string(i) + "]", project.at("dailyBonus").at(i), "chest",
                    p.DailyBonus[i]->Prize);
    }
    for (std::size_t i = 0; i < p.Collections.size(); ++i) {
        links.Check("collections[" + std::to_string(i) + "]", project.at("collections").at(i), "chest",
                    p.Collections[i]->Prize);
    }
    // Links sit two levels deep here, so both indexes go into the path, as in
    // `tournamentSteps[0].steps[2].prize`.
    for (std::size_t i = 0; i < p.TournamentSteps.size(); ++i) {
        const auto& ladder = *p.TournamentSteps[i];
        for (std::size_t s = 0; s < ladder.Steps.size(); ++s) {
            links.Check("tournamentSteps[" + std::to_string(i) + "].steps[" + std::to_string(s) + "]",
                        project.at("tournamentSteps").at(i).at("steps").at(s), "prize", ladder.Steps[s]->Prize);
        }
    }
    // A tournament holds a list of chests, one per prize place, so its length is checked and these
    // do not add to `written`.
    for (const auto& tournament : p.Tournaments) {
        EXPECT_EQ(tournament->Chests.size(), std::size_t(MTournament::kPrizePlaces)) << tournament->Id;
    }
    // An empty `unresolved` proves nothing if no link was looked at. With 14 rooms, at least 15
    // links must have been written.
    EXPECT_GT(links.written, int(p.Rooms.size()));
    EXPECT_TRUE(links.unresolved.empty()) << testing::PrintToString(links.unresolved);
    std::printf("served model: %d chest links, all resolved; %zu rooms, %zu chests, %zu drop rows\n", links.written,
                p.Rooms.size(), p.Chests.size(), p.DropResults.size());
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sr::test
