/*
 * Checks typed reads from one shared constant JSON object: which kinds each reader accepts, what a
 * missing member yields, how lists and objects are walked, and how a value keeps its own kind. The
 * tests rely on the exact members of that object, so changing one shifts expectations in several
 * tests. A member of the wrong kind is expected to throw JsonReadError from the typed readers,
 * while a missing one falls back to the default or leaves the callback uncalled.
 */
#include "config/json_data_util.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

// 5000000000 is above the 32-bit limit of 2147483647, which separates Int from Long. 5.0 keeps its
// decimal point, so it counts as a real number and both integer readers refuse it.
const Json kNode = Json::parse(R"({
    "small": 5, "big": 5000000000, "real": 5.0, "quarter": 0.25, "two": 2, "text": "a", "flag": true,
    "nothing": null, "list": [2], "object": {"a": 1, "b": [2]}, "empty": {}, "none": []
})");

TEST(JsonDataUtil, ReadsOnlyTheKindsEachTypeAccepts) {
    struct Case {
        const char* key;
        bool asInt, asLong, asFloat, asBool, asText;
    };
    const Case cases[] = {
        {"small", true, true, true, false, false},      {"big", false, true, false, false, false},
        {"real", false, false, true, false, false},     {"quarter", false, false, true, false, false},
        {"text", false, false, false, false, true},     {"flag", false, false, false, true, false},
        {"nothing", false, false, false, false, false}, {"list", false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Only JsonReadError counts as a refusal. Another exception type escapes the lambda and
        // fails the test instead of passing as "not accepted".
        auto reads = [&](auto read) {
            try {
                read();
                return true;
            } catch (const JsonReadError&) {
                return false;
            }
        };
        EXPECT_EQ(reads([&] { JsonDataUtil::Int(kNode, c.key, 0); }), c.asInt) << c.key;
        EXPECT_EQ(reads([&] { JsonDataUtil::Long(kNode, c.key, 0); }), c.asLong) << c.key;
        EXPECT_EQ(reads([&] { JsonDataUtil::Float(kNode, c.key, 0); }), c.asFloat) << c.key;
        EXPECT_EQ(reads([&] { JsonDataUtil::Bool(kNode, c.key, false); }), c.asBool) << c.key;
        EXPECT_EQ(reads([&] { JsonDataUtil::String(kNode, c.key); }), c.asText) << c.key;
    }
    EXPECT_EQ(JsonDataUtil::Long(kNode, "big", 0), 5'000'000'000);
    EXPECT_FLOAT_EQ(JsonDataUtil::Float(kNode, "two", 0), 2.0f);
    EXPECT_FLOAT_EQ(JsonDataUtil::Float(kNode, "quarter", 0), 0.25f);
}

TEST(JsonDataUtil, MissingMembersGiveTheDefaultAndCallNobody) {
    EXPECT_EQ(JsonDataUtil::Int(kNode, "absent", 7), 7);
    EXPECT_EQ(JsonDataUtil::String(kNode, "absent", "x"), "x");
    EXPECT_EQ(JsonDataUtil::Int(nullptr, "small", 3), 3);
    int calls = 0;
    // "absent" must leave the counter at 0 and "small" then adds its value 5. A stray first call
    // would make the sum 6.
    JsonDataUtil::Int(&kNode, "absent", [&](int) { ++calls; });
    JsonDataUtil::Int(&kNode, "small", [&](int v) { calls += v; });
    EXPECT_EQ(calls, 5);
    // An array in place of the object is a wrong kind, not a missing member, so the default 0 is
    // not returned.
    const Json array = Json::array({1});
    EXPECT_THROW(JsonDataUtil::Int(array, "small", 0), JsonReadError);
}

TEST(JsonDataUtil, ForEachWalksArraysAndTurnsObjectMembersIntoPairs) {
    std::vector<Json> seen;
    JsonDataUtil::ForEach(&kNode, "object", [&](const Json& pair) { seen.push_back(pair); });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], Json::parse(R"({"id": "a", "value": 1})"));
    EXPECT_EQ(seen[1], Json::parse(R"({"id": "b", "value": [2]})"));
    int calls = 0;
    // None of these five keys may call back, not even the number "small", which is skipped without
    // an error. "list" then adds its single element, so a total of 2 covers both halves.
    for (const char* key : {"empty", "none", "small", "nothing", "absent"}) {
        JsonDataUtil::ForEach(&kNode, key, [&](const Json&) { ++calls; });
    }
    JsonDataUtil::ForEach(&kNode, "list", [&](const Json& v) { calls += v.get<int>(); });
    EXPECT_EQ(calls, 2);
}

TEST(JsonDataUtil, ValueGivesTheMembersOwnKind) {
    using V = JsonDataUtil::AnyValue;
    EXPECT_EQ(std::get<int>(JsonDataUtil::Value(&kNode, "small", V{})), 5);
    EXPECT_EQ(std::get<std::int64_t>(JsonDataUtil::Value(&kNode, "big", V{})), 5'000'000'000);
    // A list comes back as the given default, whereas an object comes back as a pointer to its
    // node and null throws.
    EXPECT_EQ(std::get<std::string>(JsonDataUtil::Value(&kNode, "list", V{std::string("d")})), "d");
    EXPECT_EQ(std::get<const Json*>(JsonDataUtil::Value(&kNode, "object", V{}))->size(), 2u);
    EXPECT_THROW(JsonDataUtil::Value(&kNode, "nothing", V{}), JsonReadError);
    EXPECT_EQ(JsonDataUtil::Pos(&kNode, {1, 2, 3}).z, 3.0f);
}

}  // namespace
}  // namespace sr
