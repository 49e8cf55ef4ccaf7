/*
 * Covers turning a sheet query's answer into cells, then a whole download against a local HTTP
 * server. The download test starts with a cached copy of two worksheets, lets one request succeed
 * and the other fail, and checks both the values read back and the file on disk. The server
 * answers on its own thread, while the result arrives when the test runs the main thread's queue.
 */
#include "config/tabulon/sheet_download.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>

#include "base/files.h"
#include "config/tabulon/api.h"
#include "real_http.h"
#include "temp_folder.h"

namespace sr::Tabulon {
namespace {

TEST(SheetDownload, FillsCellsInAnswerOrderAndMarksEmptyOnes) {
    SpreadsheetData data;
    // Cells are numbered by row and column from 1, and the "cols" entries are not cells. In the
    // second row the cell without "v" takes no column, so the null lands in "2:1" and 0.5 in
    // "2:2".
    ASSERT_TRUE(SheetDownload::FillSpreadsheetWithData(
        data, 3,
        R"(callback({"table": {"cols": [{"v": "skip"}], "rows": [{"c": [{"v": "a"}, null, {"v": 2}]}, {"c": [{"f": "no v"}, {"v": null}, {"v": 0.5}]}]}}))"));
    const auto& cells = data._worksheets[3];
    EXPECT_EQ(cells.at("1:1"), "a");
    EXPECT_EQ(cells.at("1:2"), "null");
    EXPECT_EQ(cells.at("1:3"), "2");
    EXPECT_EQ(cells.at("2:1"), "null");  // the cell without "v" moved nothing
    EXPECT_EQ(cells.at("2:2"), "0.5");
    // Text without a call around it is refused with false, whereas a call whose JSON lacks the
    // expected table throws.
    EXPECT_FALSE(SheetDownload::FillSpreadsheetWithData(data, 3, "no call at all"));
    EXPECT_THROW(SheetDownload::FillSpreadsheetWithData(data, 3, R"(f({"t": {"rows": 5}}))"), std::runtime_error);
}

TEST(SheetDownload, ReplacesAWorksheetOnlyAfterAGoodAnswerAndKeepsTheOthers) {
    test::TempFolder folder;
    SetAppDataFolder(folder.Path() / "assets");
    SetDataFolder(folder.Path() / "data");
    // Both worksheets are cached beforehand, so the test can see "old" replaced while "kept"
    // survives its failed request.
    folder.Write("assets/Cache/SoundVolume",
                 "t\n"
                 R"({"0": {"1:1": "old"}, "7": {"1:1": "kept"}})");

    httplib::Server server;
    int queries = 0;
    server.Get("/exec", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
    server.Get("/query", [&](const httplib::Request& request, httplib::Response& response) {
        ++queries;
        if (request.get_param_value("gid") == "0") {
            response.set_content(R"(x({"table": {"rows": [{"c": [{"v": "new"}]}]}}))", "text/plain");
        } else {
            response.status = 500;
        }
    });
    // Each connection closes after one request, so no idle one lingers when the server stops.
    server.set_keep_alive_max_count(1);
    // The system picks a free port, so binding has to come before the addresses are built from it.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    Settings settings;
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    settings.SCRIPT_URL_START = base + "/exec?key=";
    settings.SPREADSHEET_URL_START = base + "/query?tq=&key=";
    DocTemplate doc;
    doc.name = "SoundVolume";
    doc.key = "k";
    doc._worksheets = {{"Sheet1", 0}, {"Other", 7}};
    settings.docs.push_back(doc);
    Settings::SetInstance(settings);
    test::UsePlatformClient();

    bool done = false;
    bool allFetched = true;
    SheetDownload::RetivePublicSheetData(doc, false, [&](bool all) {
        done = true;
        allFetched = all;
    });
    // The callback runs from the queue pumped here, on this thread, so `done` can be a plain bool.
    test::RunUntil([&] { return done; });
    // Stop and join come before the assertion because a failed ASSERT returns at once, and
    // destroying a thread that is still joinable ends the process. The join also makes it sound to
    // read `queries`, which the server thread changes.
    server.stop();
    thread.join();
    ASSERT_TRUE(done);
    EXPECT_FALSE(allFetched) << "worksheet 7 failed";
    EXPECT_EQ(queries, 2);
    EXPECT_EQ(API::GetValue<std::string>("SoundVolume", Cell("A1"), 0), "new");
    EXPECT_EQ(API::GetValue<std::string>("SoundVolume", Cell("A1"), 7), "kept");
    const auto file = ReadFile(Settings::GetCachePath("SoundVolume"));
    ASSERT_TRUE(file);
    // The searched text has no spaces, so it also depends on the cache being written as compact
    // JSON.
    EXPECT_NE(file->find(R"("7":{"1:1":"kept"})"), std::string::npos);
    EXPECT_NE(file->find(R"("0":{"1:1":"new"})"), std::string::npos);
    // The document gets its creation time even though one worksheet failed.
    EXPECT_FALSE(Settings::Instance().GetDocByName("SoundVolume")->_creationTime.empty());
}

}  // namespace
}  // namespace sr::Tabulon
