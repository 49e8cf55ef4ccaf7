/*
 * Runs the whole way of a volume sheet: a file in the server's sheet folder, an HTTP download
 * started from the developer menu, the volumes in SoundVolumeManager and the cache file for the
 * next run. A test writes a sheet, calls Reload and compares the volumes and the cache. The end of
 * a download is seen through the log, so the texts matched in SetUp have to agree with what the
 * menu logs. Settings, folders and the volume manager are shared by the process, so SetUp points
 * them at a fresh folder.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/files.h"
#include "base/log.h"
#include "config/build/build_config_loader.h"
#include "config/build/user_settings.h"
#include "config/tabulon/settings.h"
#include "config/www_util.h"
#include "engine/engine_fixture.h"
#include "expect_log.h"
#include "server/local_server.h"
#include "ui/dev/developer_menu.h"
#include "ui/sound/sound_database.h"

namespace sr::testing {
namespace {

constexpr const char* kDoc = "SoundVolume";

/// A development build whose developer menu downloads the volume sheet from the local server's stand-in of the
/// spreadsheet service, with the endpoints the shipped settings leave empty, as local play sets them.
class VolumeDownloadTest : public EngineTest {
protected:
    void SetUp() override {
        // Process id and test name make the folder unique, so test processes running side by side
        // do not share files.
        _folder =
            std::filesystem::temp_directory_path() / ("volume-download-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        Write("assets/settings/UserConfig.json", R"({"DevelopmentBuild": true})");
        // The cache is one line of text followed by JSON cells keyed "row:column". Row 1 holds the
        // headings, so "2:1" and "2:2" give click the volume 0.6.
        Write("assets/Cache/SoundVolume.txt",
              "shipped\n"
              R"({"0": {"1:1": "ID Clip", "1:2": "Volume",
                                                                    "2:1": "click", "2:2": "0.6"}})");
        SetAppDataFolder(_folder / "assets");
        SetDataFolder(_folder / "data");
        ASSERT_TRUE(Util::User());
        Util::User()->DevelopmentBuild = true;

        server::ServerOptions options;
        // Port 0 lets the system pick a free port; the one chosen for HTTP is read back below for
        // the settings.
        options.port = 0;
        options.httpPort = 0;
        options.dataDir = _folder / "server";
        options.contentDir = SAILRACE_CONTENT_DIR;
        options.sheetDir = _folder / "sheets";
        _server = server::LocalServer::Start(options);

        Tabulon::Settings settings;
        Tabulon::DocTemplate doc;
        doc.name = kDoc;
        // The key is also the file name the tests write, sheets/sound-volume.tsv.
        doc.key = "sound-volume";
        doc._worksheets = {{"Sheet1", 0}};
        settings.docs.push_back(doc);
        settings.UseGameServer("http://127.0.0.1:" + std::to_string(_server->Ports().http));
        Tabulon::Settings::SetInstance(settings);
        WWWUtil::Http = nullptr;

        _menu = &LiveRoot("Dev").Add<DeveloperMenu>();
        // Both endings raise `_finished`, and `_kept` counts the ones that left the volumes alone.
        // Reload can thus wait for either, and a test can tell which it was.
        Log::Captured().Subscribe(_scope, [this](const LogLine& line) {
            const bool kept = line.text.find("sound volumes stay as they were") != std::string::npos;
            if (kept) ++_kept;
            if (kept || line.text.find("Sound volumes read again") != std::string::npos) ++_finished;
        });
    }
    void TearDown() override {
        // The engine goes down first, while the folders it was pointed at still exist.
        EngineTest::TearDown();
        std::filesystem::remove_all(_folder);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::create_directories((_folder / relative).parent_path());
        std::ofstream(_folder / relative, std::ios::binary) << text;
    }
    /// Taps "ReloadVolumes" and runs frames until the menu has logged how the download ended.
    void Reload() {
        // The count is taken before the tap, so an ending logged during the call itself is noticed
        // too.
        const int before = _finished;
        _menu->UpdateTabulon();
        // The server answers in real time, so the loop sleeps between frames: 500 rounds of 5 ms
        // give it at least 2.5 s.
        for (int i = 0; i < 500 && _finished == before; ++i) {
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GT(_finished, before) << "the download never ended";
    }
    // Asks the manager anew on each call, so a test sees the value after the latest download.
    static float Click() { return SoundVolumeManager::Instance().GetVolume("click"); }

    std::filesystem::path _folder;
    std::unique_ptr<server::LocalServer> _server;
    DeveloperMenu* _menu = nullptr;
    Scope _scope;
    int _finished = 0;
    int _kept = 0;
};

TEST_F(VolumeDownloadTest, AChangedSheetIsHeardAtOnceAndKeptForTheNextRun) {
    EXPECT_FLOAT_EQ(Click(), 0.6f) << "the shipped cache";
    Write("sheets/sound-volume.tsv", "ID Clip\tVolume\nclick\t0.25\nbell\t0.5\n");
    Reload();
    EXPECT_FLOAT_EQ(Click(), 0.25f);
    EXPECT_FLOAT_EQ(SoundVolumeManager::Instance().GetVolume("bell"), 0.5f);
    const auto cache = ReadFile(Tabulon::Settings::GetCachePath(kDoc));
    ASSERT_TRUE(cache) << "the download is the cache of the next run";
    // Row 2, column 2 is click's volume. The text is matched without spaces, so this also depends
    // on the cache being written as compact JSON.
    EXPECT_NE(cache->find(R"("2:2":"0.25")"), std::string::npos) << *cache;
}

TEST_F(VolumeDownloadTest, ABadSheetKeepsTheVolumesAndTheCacheAsTheyWere) {
    // A good download first, so that 0.25 can be told from the shipped 0.6: a fault must keep the
    // latest good sheet, not fall back to the shipped one.
    Write("sheets/sound-volume.tsv", "ID Clip\tVolume\nclick\t0.25\n");
    Reload();
    ASSERT_FLOAT_EQ(Click(), 0.25f);
    const auto good = ReadFile(Tabulon::Settings::GetCachePath(kDoc));
    ASSERT_TRUE(good);

    struct Bad {
        const char* sheet;  // none: the service has no such sheet
        const char* error;  // the line that names the fault
    };
    // In order: a volume that is text, unknown headings, a clip with an empty volume, and no sheet
    // at all. Where a volume is readable it is 0.9, which would show if part of a bad sheet were
    // taken over.
    const Bad bads[] = {
        {"ID Clip\tVolume\nclick\tloud\n", "is no number"},
        {"Clip\tLoudness\nclick\t0.9\n", "cannot be read"},
        {"ID Clip\tVolume\nclick\t\nbell\t0.9\n", "fewer volumes than clips"},
        {nullptr, nullptr},
    };
    for (const auto& bad : bads) {
        if (bad.sheet) {
            Write("sheets/sound-volume.tsv", bad.sheet);
        } else {
            std::filesystem::remove(_folder / "sheets/sound-volume.tsv");
        }
        // Set up before Reload so that it sees the download's lines. The missing sheet logs no
        // error, so it gets a text that matches nothing and a count of 0.
        ExpectLoggedErrors fault({bad.error ? bad.error : "no such line"});
        const int kept = _kept;
        Reload();
        EXPECT_EQ(fault.Count(), bad.error ? 1 : 0) << (bad.sheet ? bad.sheet : "missing");
        EXPECT_EQ(_kept, kept + 1) << "the menu tells that the volumes stay";
        EXPECT_FLOAT_EQ(Click(), 0.25f) << (bad.sheet ? bad.sheet : "missing");
        EXPECT_EQ(ReadFile(Tabulon::Settings::GetCachePath(kDoc)), good) << "the next run keeps the good sheet too";
        // Reading the configuration again has to succeed, which it could not do from a bad sheet
        // left behind.
        EXPECT_TRUE(SoundVolumeManager::Instance().SetFromConfig()) << "and so does this one";
    }
}

}  // namespace
}  // namespace sr::testing
