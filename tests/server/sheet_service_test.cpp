/*
 * Checks how tab-separated text becomes the answer of a spreadsheet query, first by calling the
 * conversion directly and then over HTTP against files in temporary folders. The answer is JSON
 * wrapped in a function call, which the Table helper takes off so that both tests can compare rows
 * and cells.
 */
#include "server/sheet_service.h"

#include <fstream>

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server_fixture.h"

namespace sr::server::test {
namespace {

// The table inside the answer's call, as the spreadsheet reader takes it.
nlohmann::json Table(const std::string& answer) {
    // The first opening and the last closing parenthesis belong to the call, so those inside cells
    // do no harm. For f({}) they stand at 1 and 4, and the two characters between are parsed.
    // Without a proper pair the result is null, which has no rows.
    const auto open = answer.find('(');
    const auto close = answer.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return nullptr;
    return nlohmann::json::parse(answer.substr(open + 1, close - open - 1))["table"];
}

TEST(SheetService, AnswersEachLineAsARowWithEmptyCellsNull) {
    const std::string answer = SheetService::Answer("ID Clip\tVolume\r\nclick\t0.60\nodd )(\t\n");
    EXPECT_EQ(answer.find('\n'), std::string::npos) << "one line, as the reader's pattern needs";
    const auto rows = Table(answer)["rows"];
    ASSERT_EQ(rows.size(), 3u);
    // The heading line is a row like the others. It is the one ending in \r\n, so "Volume"
    // compares equal only if the carriage return was removed.
    EXPECT_EQ(rows[0]["c"], nlohmann::json::parse(R"([{"v": "ID Clip"}, {"v": "Volume"}])"));
    EXPECT_EQ(rows[1]["c"][1]["v"], "0.60") << "the carriage return is no part of the cell";
    // The tab at the end of the line opens a second, empty cell, which must stay in the row as
    // null to keep the columns aligned.
    EXPECT_EQ(rows[2]["c"], nlohmann::json::parse(R"([{"v": "odd )("}, null])"));
}

TEST(SheetService, ServesTheSheetsOfItsFolderOverHttpAndNothingElse) {
    TempDir data, content, sheets;
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the server starts.
    std::ofstream(sheets.Path() / "sound-volume.tsv") << "ID Clip\tVolume\nclick\t0.25\n";
    std::ofstream(sheets.Path() / "sound-volume.2.tsv") << "second\n";
    std::ofstream(content.Path() / "secret.tsv") << "not a sheet\n";
    auto options = TestOptions(data, content);
    options.sheetDir = sheets.Path();
    auto server = LocalServer::Start(options);
    httplib::Client http("127.0.0.1", server->Ports().http);

    const auto sheet = http.Get("/sheets/query?tq=&key=sound-volume&gid=0");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->status, 200);
    EXPECT_EQ(Table(sheet->body)["rows"][1]["c"][1]["v"], "0.25");
    // A gid other than 0 is part of the file name: gid 2 reads sound-volume.2.tsv, while gid 0
    // reads the name without a number.
    const auto second = http.Get("/sheets/query?tq=&key=sound-volume&gid=2");
    ASSERT_TRUE(second && second->status == 200);
    EXPECT_EQ(Table(second->body)["rows"][0]["c"][0]["v"], "second");

    const auto publish = http.Get("/sheets/publish?key=sound-volume&sheetid=0");
    ASSERT_TRUE(publish);
    EXPECT_EQ(publish->status, 200);
    // In turn: an unknown key, a gid with no file, a key leading out of the folder, a negative
    // gid, no gid and no key.
    for (const char* query : {"key=missing&gid=0", "key=sound-volume&gid=1", "key=../secret&gid=0",
                              "key=sound-volume&gid=-1", "key=sound-volume", "gid=0"}) {
        const auto refused = http.Get(std::string("/sheets/query?tq=&") + query);
        // This only asserts that a response arrived; a 404 is a response too.
        ASSERT_TRUE(refused) << query;
        EXPECT_EQ(refused->status, 404) << query;
    }
}

}  // namespace
}  // namespace sr::server::test
