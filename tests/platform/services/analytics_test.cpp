/*
 * Checks the JSON lines that the local analytics, attribution and crash services write to an
 * EventFile. The services in a test share one file, so their records stand in call order and can
 * be found by position. One test fills a small file past its bound, and the other looks at what
 * the records contain.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "base/files.h"
#include "platform/local/local_attribution.h"
#include "platform/local/local_crash_reporting.h"
#include "platform/local/local_platform_analytics.h"
#include "platform/local/local_product_analytics.h"
#include "services_fixture.h"

namespace sr {
namespace {

// A line that doesn't parse fails the test but is left out of the result, so the remaining lines
// can still be compared. A file that can't be opened gives an empty list.
std::vector<Json> Lines(const std::filesystem::path& path) {
    std::vector<Json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        auto parsed = ParseJson(line);
        EXPECT_TRUE(parsed.Ok()) << line;
        if (parsed.Ok()) lines.push_back(*parsed.root);
    }
    return lines;
}

using AnalyticsTest = ServicesTest;

TEST_F(AnalyticsTest, TheFileStaysWithinItsBoundAndKeepsTheNewestLines) {
    // Six hundred records can't fit into 2000 bytes, so older lines must give way many times while
    // the loop checks the size after each pair.
    constexpr std::uintmax_t kLimit = 2000;
    EventFile file("analytics.jsonl", kLimit);
    LocalProductAnalytics product(file);
    LocalPlatformAnalytics platform(file);
    product.Init("key");
    for (int i = 0; i < 300; ++i) {
        product.LogEvent("spin", {{"n", i}});
        platform.LogEvent("spin", {{"n", std::int64_t{i}}, {"bet", 1.5}, {"page", std::string("slot")}});
        EXPECT_LE(std::filesystem::file_size(file.Path()), kLimit);
    }
    // The 6000-character text alone exceeds the bound. A short marker is written in its place, so
    // the last "spin" record is the second line from the end.
    product.LogEvent("huge", {{"text", std::string(3 * kLimit, 'x')}});
    EXPECT_LE(std::filesystem::file_size(file.Path()), kLimit);
    EXPECT_LE(std::filesystem::file_size(file.OlderPath()), kLimit);

    auto lines = Lines(file.Path());
    // Without two lines, size() - 2 would wrap around to a huge index.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back()["dropped"], "record too large");
    const Json& last = lines[lines.size() - 2];
    EXPECT_EQ(last["service"], "platform");
    EXPECT_EQ(last["parameters"], Json::parse(R"({"n":299,"bet":1.5,"page":"slot"})"));
    EXPECT_FALSE(Lines(file.OlderPath()).empty());
}

TEST_F(AnalyticsTest, WritesNoKeyOrTokenAndCountsAddedProperties) {
    EventFile file("analytics.jsonl");
    LocalProductAnalytics product(file);
    LocalAttribution attribution(file);
    product.LogEvent("before init", Json());  // the service drops it, as the real one would
    product.Init("project-secret-key");
    product.AddUserProperty("1_invitefrnd", 1);
    product.AddUserProperty("1_invitefrnd", 2);
    attribution.SetPushToken("device-secret-token");
    LocalCrashReporting(file).SetCustomKey("Server", "Dev");

    auto text = ReadFile(file.Path());
    ASSERT_TRUE(text);
    // Both the project key and the push token contain "secret", so one search of the raw text
    // finds either, under whatever field it might appear.
    EXPECT_THAT(*text, testing::Not(testing::HasSubstr("secret")));
    EXPECT_THAT(*text, testing::Not(testing::HasSubstr("before init")));
    auto lines = Lines(file.Path());
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2]["total"], 3);
    EXPECT_EQ(lines[4]["service"], "crash");
}

}  // namespace
}  // namespace sr
