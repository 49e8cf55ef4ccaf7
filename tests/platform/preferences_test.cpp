/*
 * Runs Preferences against real files in a temporary folder, checking typed values, durability,
 * file permissions, the shared device store and the error for a path that can't be opened.
 * Durability is tested by opening the same path again after the earlier store was closed or its
 * process killed. What the second store reads must therefore have come from disk.
 */
#include "platform/preferences.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sr {
namespace {

// The store's folder lies below a parent named after the process id and the test, so test
// processes running side by side don't meet. The data folder isn't created here: tests that need
// it beforehand make it, and the others leave that to Preferences.
class PreferencesTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() /
                  ("prefs-test-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name()) /
                  "data";
        // Process ids are reused, so an earlier run that ended before TearDown may have left a
        // folder of the same name.
        std::filesystem::remove_all(_folder.parent_path());
    }
    void TearDown() override { std::filesystem::remove_all(_folder.parent_path()); }

    std::filesystem::path File() const { return _folder / "preferences.db"; }
    std::filesystem::path _folder;
};

TEST_F(PreferencesTest, KeepsEachKindAndReadsOtherKindsAsTheDefault) {
    Preferences prefs(File());
    // The two long keys share 700 characters and differ by one more at the end, so a store that
    // cut or partly compared keys would mix up their values.
    const std::string longKey(700, 'k');
    prefs.SetText("name", "Кэп \"Morgan\"");
    // This value lies outside the 32-bit range, which ends near -2.1 billion, so it comes back
    // intact only if 64 bits are kept throughout.
    prefs.SetInt("coins", -9'000'000'000LL);
    prefs.SetFloat("volume", 0.25);
    prefs.SetText(longKey, "long");
    prefs.SetText(longKey + "x", "longer");

    EXPECT_EQ(prefs.GetText("name"), "Кэп \"Morgan\"");
    EXPECT_EQ(prefs.GetInt("coins"), -9'000'000'000LL);
    EXPECT_DOUBLE_EQ(prefs.GetFloat("volume"), 0.25);
    EXPECT_EQ(prefs.GetText(longKey), "long");
    EXPECT_EQ(prefs.GetText(longKey + "x"), "longer");

    EXPECT_EQ(prefs.GetText("missing"), "");
    EXPECT_EQ(prefs.GetText("missing", "fallback"), "fallback");
    // A value stored as another kind isn't converted: "name" holds text, so reading it as a number
    // gives the caller's default, 7.
    EXPECT_EQ(prefs.GetInt("name", 7), 7);
    EXPECT_DOUBLE_EQ(prefs.GetFloat("coins", 1.5), 1.5);
    EXPECT_EQ(prefs.GetText("coins", "none"), "none");

    prefs.SetInt("name", 3);  // a key changes kind when set again
    EXPECT_EQ(prefs.GetInt("name"), 3);
    EXPECT_EQ(prefs.GetText("name"), "");

    EXPECT_TRUE(prefs.Has("volume"));
    prefs.Delete("volume");
    EXPECT_FALSE(prefs.Has("volume"));
    EXPECT_FALSE(prefs.Has("missing"));
    prefs.ClearAll();
    EXPECT_FALSE(prefs.Has("coins"));
    EXPECT_FALSE(prefs.Has(longKey));
}

TEST_F(PreferencesTest, SurvivesReopeningAndAKilledProcess) {
    {
        // The block closes this store before the fork, so the child doesn't inherit an open one
        // and each process opens its own.
        Preferences prefs(File());
        prefs.SetText("kept", "yes");
        prefs.SetText("deleted", "soon");
        prefs.Delete("deleted");
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // SIGKILL can't be caught, so no destructor or exit handler runs in the child. Whatever the
    // parent reads afterwards had been written by the calls themselves.
    if (child == 0) {
        Preferences prefs(File());
        prefs.SetText("saved", "before the kill");
        prefs.Save();
        prefs.SetInt("unsaved", 42);  // committed by the set alone
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Had the child reached _exit, it would count as a normal exit; this confirms that it really
    // died by the signal.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    Preferences reopened(File());
    EXPECT_EQ(reopened.GetText("kept"), "yes");
    EXPECT_FALSE(reopened.Has("deleted"));
    EXPECT_EQ(reopened.GetText("saved"), "before the kill");
    EXPECT_EQ(reopened.GetInt("unsaved"), 42);
}

TEST_F(PreferencesTest, OnlyItsOwnerCanReadTheStore) {
    std::filesystem::create_directories(_folder);
    ::chmod(_folder.c_str(), 0755);  // a folder that exists already is restricted too
    Preferences prefs(File());
    prefs.SetText("_s_token", "secret");
    prefs.Save();
    auto modeOf = [](const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Masking with 0777 drops the file type bits that st_mode also carries and leaves the
        // permissions.
        return info.st_mode & 0777;
    };
    EXPECT_EQ(modeOf(_folder), 0700u);
    // The store is still open here, so the loop also covers any companion files it keeps beside
    // the main one.
    for (const auto& entry : std::filesystem::directory_iterator(_folder)) {
        EXPECT_EQ(modeOf(entry.path()), 0600u) << entry.path();
    }
}

TEST_F(PreferencesTest, DeviceStoreOpensInTheChosenFolder) {
    Preferences::UseFolder(_folder);
    Preferences::Device().SetText("language", "ru");
    Preferences::UseFolder(_folder);  // closes and saves
    EXPECT_EQ(Preferences::Device().GetText("language"), "ru");
    EXPECT_EQ(Preferences::Device().File(), File());
}

TEST_F(PreferencesTest, AnUnusableFileIsAClearError) {
    std::filesystem::create_directories(File());  // a folder where the file should be
    try {
        Preferences prefs(File());
        FAIL() << "opened a folder as a store";
    } catch (const std::runtime_error& error) {
        // The message has to name the path, so that whoever reads the error knows which file
        // couldn't be opened.
        EXPECT_NE(std::string(error.what()).find(File().string()), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace sr
