/*
 * Checks that files are replaced whole or not at all, using real files in a temporary folder. The
 * failures are real too: one test lowers the process's file size limit and another kills a child
 * process while it writes. After each of them the target file must hold one complete version.
 */
#include "base/files.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace sr {
namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
protected:
    void SetUp() override {
        _folder = fs::temp_directory_path() / ("sailrace-files-" + std::to_string(::getpid()));
        fs::remove_all(_folder);
        ASSERT_TRUE(MakeFolder(_folder));
    }
    void TearDown() override { fs::remove_all(_folder); }

    [[nodiscard]] std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(_folder), fs::directory_iterator()));
    }

    fs::path _folder;
};

TEST_F(Files, WritesReadsAndKeepsSecretsToTheOwner) {
    const fs::path file = _folder / "prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, "first"));
    // The length is explicit because the text contains a zero byte, where a plain C string would
    // end after three characters.
    ASSERT_TRUE(WriteFileAtomic(file, std::string("sec\0ret", 7), {.ownerOnly = true}));
    EXPECT_EQ(ReadFile(file), std::string("sec\0ret", 7));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions. The file already existed, so
    // ownerOnly must hold for a replacement as well.
    EXPECT_EQ(info.st_mode & 0777, 0600U);
    EXPECT_EQ(EntryCount(), 1U);  // no temporary left beside it

    std::string error;
    EXPECT_FALSE(ReadFile(_folder / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    SetDataFolder(_folder / "data");
    ASSERT_TRUE(EnsureDataFolder());
    ASSERT_EQ(::stat(DataFolder().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700U);
    SetDataFolder({});
    const auto result = WriteFileAtomic(_folder / "no-such-folder" / "x", "data");
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("no-such-folder"), std::string::npos);
}

TEST_F(Files, AFailedWriteLeavesTheOldFileWhole) {
    const fs::path file = _folder / "save.json";
    ASSERT_TRUE(WriteFileAtomic(file, "old contents"));
    // A file size limit makes the write fail half-way, even for a user whom permissions do not stop.
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Sixteen bytes fall far short of the 4096 written below. Only the soft limit changes, so the
    // process may raise it again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto result = WriteFileAtomic(file, std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &previous);
    EXPECT_FALSE(result);
    EXPECT_EQ(ReadFile(file), "old contents");
    EXPECT_EQ(EntryCount(), 1U);
}

TEST_F(Files, AKilledWriterNeverLeavesAPartialFile) {
    const fs::path file = _folder / "save.json";
    // Both texts have the same length, so a mixture would show in the contents even when the size
    // is right.
    const std::string a(256 * 1024, 'a');
    const std::string b(256 * 1024, 'b');
    ASSERT_TRUE(WriteFileAtomic(file, a));
    for (int round = 0; round < 5; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child never leaves this loop, so it cannot run on into the parent's checks; the
            // kill ends it.
            for (int i = 0;; ++i) (void)WriteFileAtomic(file, i % 2 ? a : b);
        }
        // The waits run from 20 to 48 milliseconds, so that the kills land at different points of
        // a write.
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + 7 * round));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // Read only once the child has been reaped, when nothing can still be writing.
        const auto contents = ReadFile(file);
        ASSERT_TRUE(contents);
        EXPECT_TRUE(*contents == a || *contents == b) << "a file of " << contents->size() << " bytes";
    }
}

}  // namespace
}  // namespace sr
