/*
 * Runs servers on temporary folders and checks over HTTP what a client sees: the content document,
 * sign-in and profiles, and how a server claims its data folder and ports. The HTTP tests start a
 * LocalServer, connect to the port it reports and compare the answers. The tag and content tests
 * need no server and call ContentDocument::Load on folders they fill themselves. Folders are
 * declared before the server that uses them, so they outlive it.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include "server/content_document.h"
#include "server/server_folder.h"
#include "server_fixture.h"

namespace sr::server::test {
namespace {

TEST(HttpModel, ServesTheMergedDocumentWithAStrongTagAnd304WhenItMatches) {
    TempDir data, content;
    auto server = LocalServer::Start(TestOptions(data, content));
    httplib::Client http("127.0.0.1", server->Ports().http);

    const auto first = http.Get("/model");
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200);
    const std::string etag = first->get_header_value("ETag");
    ASSERT_GE(etag.size(), 3u);
    EXPECT_EQ(etag.front(), '"');
    EXPECT_NE(etag.rfind("W/", 0), 0u) << "the tag must be strong";
    const auto document = nlohmann::json::parse(first->body);
    EXPECT_EQ(document["project"]["dropResults"].size(), 4u);
    EXPECT_EQ(document["project"]["freeAddedSpinPrize"], 5);
    EXPECT_EQ(document["localization"][0]["Hello"], "Ahoy");

    struct Case {
        std::string ifNoneMatch;
        int status;
    };
    // A match needs one equal tag in the list, or the star; the weak form of the same tag counts
    // as different here and brings the whole body again.
    for (const auto& c : {Case{etag, 304}, Case{"\"other\", " + etag, 304}, Case{"*", 304}, Case{"\"other\"", 200},
                          Case{"W/" + etag, 200}}) {
        const auto answer = http.Get("/model", {{"If-None-Match", c.ifNoneMatch}});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, c.status) << c.ifNoneMatch;
        EXPECT_EQ(answer->get_header_value("ETag"), etag);
        if (c.status == 304) {
            EXPECT_TRUE(answer->body.empty());
        }
        if (c.status == 200) {
            EXPECT_EQ(answer->body, first->body);
        }
    }
}

TEST(HttpModel, TheTagFollowsTheContent) {
    TempDir a, b;
    WriteContent(a.Path());
    WriteContent(b.Path());
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads the folder. This file is the only thing written to b and not to a.
    std::ofstream(b.Path() / "more.json") << R"({"boost": 3})";
    EXPECT_NE(ContentDocument::Load(a.Path()).ETag(), ContentDocument::Load(b.Path()).ETag());
    EXPECT_EQ(ContentDocument::Load(a.Path()).ETag(), ContentDocument::Load(a.Path()).ETag());
}

TEST(Content, AMissingFolderOrAClashIsOneClearError) {
    TempDir dir;
    try {
        ContentDocument::Load(dir.Path() / "nowhere");
        FAIL();
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("does not exist"), std::string::npos) << e.what();
    }
    // Both files hold the same key with an equal value, and that is still a clash.
    std::ofstream(dir.Path() / "a.json") << R"({"rooms": []})";
    std::ofstream(dir.Path() / "b.json") << R"({"rooms": []})";
    EXPECT_THROW(ContentDocument::Load(dir.Path()), ContentError);
    // Opening b.json again truncates it, so the clash is gone and the broken JSON alone must cause
    // the error.
    std::ofstream(dir.Path() / "b.json") << R"({"ships": [)";
    EXPECT_THROW(ContentDocument::Load(dir.Path()), ContentError);
}

TEST(HttpAuth, GivesAFreshTokenForTheSamePlayerAndRefusesBadBodies) {
    TempDir data, content;
    auto server = LocalServer::Start(TestOptions(data, content));
    httplib::Client http("127.0.0.1", server->Ports().http);
    const std::string body = R"({"type":"firebase","accessToken":"user-a","displayName":"Ann"})";
    const auto first = http.Post("/auth", body, "application/json");
    const auto second = http.Post("/auth", body, "application/json");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->status, 200);
    EXPECT_NE(first->body, second->body) << "an equal token would leave the client waiting";
    EXPECT_EQ(std::count(first->body.begin(), first->body.end(), '.'), 2);

    // The first player of a fresh data folder has id 1000, and the name comes from the sign-in
    // body.
    const auto profile = http.Get("/profile?id=1000");
    ASSERT_TRUE(profile);
    EXPECT_EQ(nlohmann::json::parse(profile->body),
              (nlohmann::json{{"name", "Ann"}, {"avatar", "avatar-1"}, {"social", ""}}));
    EXPECT_EQ(http.Get("/profile?id=99999")->status, 404);
    const auto bot = http.Get("/profile?id=1");
    ASSERT_TRUE(bot);
    EXPECT_EQ(bot->status, 200) << "bots have public profiles too";
    EXPECT_EQ(http.Get("/profile?id=abc")->status, 400);

    for (const std::string bad :
         {"", "not json", "[]", R"({"type":"firebase"})", R"({"accessToken":""})", R"({"accessToken":5})"}) {
        const auto answer = http.Post("/auth", bad, "application/json");
        ASSERT_TRUE(answer);
        EXPECT_TRUE(answer->status == 400 || answer->status == 403) << bad << " gave " << answer->status;
    }
}

TEST(HttpAuth, KeepsTheSigningKeyOwnerOnly) {
    TempDir data, content;
    { auto server = LocalServer::Start(TestOptions(data, content)); }
    const auto key = data.Path() / "server" / "signing.key";
    ASSERT_TRUE(std::filesystem::exists(key));
    const auto perms = std::filesystem::status(key).permissions();
    // Masking with all keeps the nine read, write and execute bits and drops the set-id and sticky
    // bits, so the comparison means mode 0600.
    EXPECT_EQ(perms & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(LocalServer, RefusesASecondServerOnTheSameDataFolder) {
    TempDir data, content;
    auto server = LocalServer::Start(TestOptions(data, content));
    try {
        LocalServer::Start(TestOptions(data, content));
        FAIL();
    } catch (const FolderBusy& e) {
        const std::string line = e.what();
        EXPECT_EQ(line.find('\n'), std::string::npos);
        EXPECT_NE(line.find(data.Path().string()), std::string::npos) << line;
    }
}

TEST(LocalServer, MovesOffATakenPortAndComesBackToIt) {
    TempDir data, content;
    auto blocker = LocalServer::Start(TestOptions(data, content));
    const auto taken = blocker->Ports();

    // A folder of its own keeps this server from failing with FolderBusy, so the ports are the
    // only conflict.
    TempDir data2;
    auto options = TestOptions(data2, content);
    options.port = taken.game;
    options.httpPort = taken.http;
    ServerPorts moved;
    {
        // The end of the scope stops this server, which frees its ports and data2 for the next
        // start.
        auto server = LocalServer::Start(options);
        moved = server->Ports();
        EXPECT_NE(moved.game, taken.game);
        EXPECT_NE(moved.http, taken.http);
    }
    // The blocker still holds the wanted ports and the options are unchanged, so equal ports mean
    // the earlier fallback was used again, not a new one drawn.
    auto again = LocalServer::Start(options);
    EXPECT_EQ(again->Ports().game, moved.game);
    EXPECT_EQ(again->Ports().http, moved.http);

    options.takeFreePorts = false;
    // The running server still holds data2; a third folder leaves the taken ports as the reason
    // for the throw.
    TempDir data3;
    options.dataDir = data3.Path();
    EXPECT_THROW(LocalServer::Start(options), std::runtime_error);
}

}  // namespace
}  // namespace sr::server::test
