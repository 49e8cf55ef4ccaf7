/*
 * Checks the JSON reader and writer, then the two text encodings beside them. Parsed nodes keep
 * the order of their members and the kind of each number, and the writer must preserve both, so
 * that text survives a round trip. Bad input is reported through the result instead of an
 * exception.
 */
#include "base/json.h"

#include <gtest/gtest.h>

namespace sr {
namespace {

TEST(Json, KeepsMemberOrderAndTellsNumberKinds) {
    // The numbers sit on the edges of the kinds: 2147483648 is one above the largest 32-bit
    // integer, while -2147483648 is the smallest and still fits.
    const auto parse = ParseJson(R"({"z":1,"a":2147483648,"m":1.0,"e":1e2,"n":null,"neg":-2147483648,"s":"x"})");
    ASSERT_TRUE(parse.Ok()) << parse.error;
    std::vector<std::string> keys;
    for (const auto& [key, value] : parse.root->items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "e", "n", "neg", "s"}));

    const std::vector<std::pair<std::string, JsonKind>> kinds = {{"z", JsonKind::Int32},   {"a", JsonKind::Int64},
                                                                 {"m", JsonKind::Double},  {"e", JsonKind::Double},
                                                                 {"neg", JsonKind::Int32}, {"s", JsonKind::String}};
    for (const auto& [key, kind] : kinds) EXPECT_EQ(KindOf((*parse.root)[key]), kind) << key;
    EXPECT_EQ(AsInt64(Member(parse.root, "a").get()), 2147483648LL);
    EXPECT_EQ(AsInt32(Member(parse.root, "a").get()), std::nullopt);
    EXPECT_EQ(AsInt32(Member(parse.root, "m").get()), std::nullopt);  // 1.0 is a double, not an int
    // Widening is allowed: an Int32 node also reads as 64 bits.
    EXPECT_EQ(AsInt64(Member(parse.root, "z").get()), 1);

    // A JSON null is a member without a node, unlike a missing member.
    EXPECT_TRUE(HasMember(*parse.root, "n"));
    EXPECT_FALSE(HasMember(*parse.root, "missing"));
    EXPECT_EQ(Member(parse.root, "n"), nullptr);
    EXPECT_EQ(Member(parse.root, "missing"), nullptr);
}

TEST(Json, NodesOutliveTheParseAndExactInt64Survives) {
    JsonNode inner;
    {
        auto parse = ParseJson(R"({"list":[{"id":9223372036854775807}]})");
        // The node is taken out while the parse result is about to end, so it must keep its own
        // data alive.
        inner = Element(Member(parse.root, "list"), 0);
    }
    ASSERT_NE(inner, nullptr);
    // A double would round this number, as it holds integers exactly only up to 2 to the power 53.
    EXPECT_EQ(AsInt64(Member(inner, "id").get()), INT64_MAX);
    EXPECT_EQ(WriteJson(*inner), R"({"id":9223372036854775807})");
}

TEST(Json, BadTextGivesAnErrorInsteadOfThrowing) {
    // The last case nests 100000 arrays, which must end in an error too and not exhaust the stack.
    // The message below prints only its first ten characters.
    for (const std::string& bad :
         {std::string("{\"a\":"), std::string("[1,]"), std::string(""), std::string("nul"), std::string(100000, '[')}) {
        const auto parse = ParseJson(bad);
        EXPECT_FALSE(parse.Ok()) << bad.substr(0, 10);
        EXPECT_FALSE(parse.error.empty());
    }
}

TEST(Json, WriterIsCompactPureAsciiWithLowerCaseEscapes) {
    Json doc;
    doc["b"] = "q\"\\/\b\f\n\r\t\x01\x7f";
    // The ship lies beyond 16 bits, so it is written as two surrogate escapes.
    doc["a"] = "Ёж \u00e9 🚢";
    doc["n"] = Json::array({1, -2, 0.5, 1.0, nullptr, true});
    const std::string text = WriteJson(doc);
    EXPECT_EQ(
        text,
        R"({"b":"q\"\\/\b\f\n\r\t\u0001\u007f","a":"\u0401\u0436 \u00e9 \ud83d\udea2","n":[1,-2,0.5,1.0,null,true]})");
    for (char c : text) EXPECT_TRUE(c >= 32 && c <= 126);
    const auto back = ParseJson(text);
    ASSERT_TRUE(back.Ok());
    EXPECT_EQ(*back.root, doc);
}

TEST(Json, Base64UrlAndFormEscaping) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(Base64UrlEncode(bytes), text);
        const auto decoded = Base64UrlDecode(text);
        ASSERT_TRUE(decoded) << text;
        EXPECT_EQ(std::string(decoded->begin(), decoded->end()), bytes);
    }
    // Padding is accepted though never written. A + is outside the alphabet, and a single
    // character carries six bits, too few for a byte.
    EXPECT_EQ(Base64UrlDecode("Zg=="), (std::vector<std::uint8_t>{'f'}));
    EXPECT_FALSE(Base64UrlDecode("Zm9v+"));
    EXPECT_FALSE(Base64UrlDecode("Z"));
    // Form rules turn a space into +, escape ~ and leave * alone; é becomes its two UTF-8 bytes.
    EXPECT_EQ(UrlFormEscape("a b+c&d=é~*"), "a+b%2Bc%26d%3D%C3%A9%7E*");
}

}  // namespace
}  // namespace sr
