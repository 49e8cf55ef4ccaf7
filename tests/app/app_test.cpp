/*
 * Checks how command line arguments become game options, without starting the game. ParseOptions
 * reports through its result: options when the game should run, otherwise an exit code with text
 * in either error or out.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/options.h"
#include "engine/render/png_file.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/screen.h"

namespace sr {
namespace {

TEST(Options, ReadsTheGamesOptionsAndRefusesBadOnesInOneLine) {
    const auto good = ParseOptions({"sailrace", "--server", "tcp://127.0.0.1:1139", "--base-url",
                                    "http://127.0.0.1:8080", "--data-dir", "/tmp/d", "--dev", "--invite", "abc"});
    // Stops the test here on failure, since the lines below dereference the options.
    ASSERT_TRUE(good.options);
    EXPECT_EQ(good.options->server, "tcp://127.0.0.1:1139");
    EXPECT_EQ(good.options->baseUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(good.options->dataDir, "/tmp/d");
    EXPECT_EQ(good.options->invite, "abc");
    EXPECT_TRUE(good.options->dev);

    for (const auto& bad : std::vector<std::vector<std::string>>{{"sailrace", "--nonsense"},
                                                                 {"sailrace", "--server"},
                                                                 {"sailrace", "--server", "127.0.0.1:1139"},
                                                                 {"sailrace", "--base-url", "http://x"},
                                                                 {"sailrace", "stray"}}) {
        const auto parsed = ParseOptions(bad);
        EXPECT_FALSE(parsed.options) << bad.back();
        EXPECT_EQ(parsed.exitCode, 1) << bad.back();
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.error.starts_with("sailrace: ")) << parsed.error;
    }
    // These also yield no options, yet exit with 0 and put their text in out. A caller must
    // therefore read exitCode to tell a refusal from an answered request.
    for (const char* flag : {"--help", "--version"}) {
        const auto parsed = ParseOptions({"sailrace", flag});
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_NE(parsed.out.find("sailrace"), std::string::npos);
    }
}

}  // namespace
}  // namespace sr
