#include <filesystem>
#include <string>

#include <gmock/gmock.h>

#include "base/files.h"
#include "platform/local/state_file.h"
#include "scenes/startup/game_start.h"
#include "ui/social/rate_us_view.h"

namespace sr {
namespace {

using testing::StartsWith;

// The desktop's remote settings come from a file the developer puts in the data folder; the stand-ins hand them to
// what reads them for as long as they live, and the built-in default holds again afterwards.
TEST(LocalServices, HandTheSupportMailTheRemoteAddressWhileTheyLive) {
    const auto folder = std::filesystem::temp_directory_path() / "sailrace-local-services-test";
    std::filesystem::remove_all(folder);
    SetDataFolder(folder);
    ASSERT_TRUE(MakeFolder(StateFile::Folder()));
    ASSERT_TRUE(
        WriteFileAtomic(StateFile::Folder() / "remote_settings.json", R"({"Settings.EMail": "crew@harbour.example"})"));
    {
        startup::LocalServices services;
        EXPECT_THAT(UISendEMail::MailLink("", ""), StartsWith("mailto:crew@harbour.example?"));
    }
    EXPECT_THAT(UISendEMail::MailLink("", ""), StartsWith("mailto:support@sailrace.example?"));
    SetDataFolder({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace sr
