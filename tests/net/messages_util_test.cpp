/*
 * Fixes the bytes of outgoing payloads and frames, the limits at which building and reading throw,
 * and how a result's parameters are found. The builders nest: a payload starts with a two-byte id,
 * a session or channel message wraps it behind an opcode, and Frame puts a three-byte length in
 * front.
 */
#include "net/messages_util.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "net/result_util.h"
#include "protocol/core.pb.h"

namespace Corvex {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(MessagesUtil, BuildsPayloadsAndFramesByteForByte) {
    struct Case {
        const char* what;
        Bytes built;
        Bytes expected;
    };
    // In the session case, id 6 becomes 00 06, the opcode 30 goes before it, and the three bytes
    // get the length 00 00 03. In the channel case the channel's id carries its own two-byte
    // count, 00 02, so the reader knows where the payload begins. Text has neither count nor
    // terminator: it runs to the end.
    const Case cases[] = {
        {"string", MessagesUtil::BuildString(8213, "abc"), {0x20, 0x15, 0x61, 0x62, 0x63}},
        {"int", MessagesUtil::BuildInt(8321, 1), {0x20, 0x81, 0, 0, 0, 1}},
        {"negative int", MessagesUtil::BuildInt(2, -2), {0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"long", MessagesUtil::BuildLong(8243, 1), {0x20, 0x33, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"bare id", MessagesUtil::Build(8201), {0x20, 0x09}},
        {"login frame", MessagesUtil::Frame(MessagesUtil::LoginRequest("")), {0, 0, 2, 0x10, 0x01}},
        {"login token", MessagesUtil::LoginRequest("t"), {0x10, 0x01, 't'}},
        {"session", MessagesUtil::Frame(MessagesUtil::SessionMessage(MessagesUtil::Build(6))), {0, 0, 3, 0x30, 0, 6}},
        {"channel", MessagesUtil::ChannelMessage({0x0A, 0xFF}, MessagesUtil::Build(3)), {0x52, 0, 2, 0x0A, 0xFF, 0, 3}},
        {"ping pong logout",
         [] {
             Bytes all = MessagesUtil::Ping();
             for (auto b : MessagesUtil::Pong()) all.push_back(b);
             for (auto b : MessagesUtil::LogoutRequest()) all.push_back(b);
             return all;
         }(),
         {0x01, 0x02, 0x40}},
        {"object event", MessagesUtil::BuildObjectEvent(2, 5, 0), {0x00, 0x02, 0x10, 0x05}},
    };
    for (const auto& c : cases) EXPECT_THAT(c.built, ElementsAreArray(c.expected)) << c.what;
    // The expected values are those of a little-endian host, where the conversion swaps the bytes.
    EXPECT_EQ(Converter::GetBigEndian(std::uint16_t{0x2008}), 0x0820);
    EXPECT_EQ(Converter::GetBigEndian(std::int32_t{1}), 0x01000000);
}

TEST(MessagesUtil, RefusesWhatDoesNotFitAndReadsOnlyWhatIsThere) {
    // An id has two unsigned bytes, so 65535 is the last that fits and a negative one is refused
    // too.
    EXPECT_THROW(MessagesUtil::Build(65536), FrameError);
    EXPECT_THROW(MessagesUtil::BuildInt(-1, 0), FrameError);
    EXPECT_NO_THROW(MessagesUtil::Build(65535));
    EXPECT_THROW(MessagesUtil::Frame(Bytes(kMaxFrameBody + 1)), FrameError);
    EXPECT_EQ(MessagesUtil::Frame(Bytes(kMaxFrameBody)).size(), kMaxFrameBody + 3);

    // 01 02 is 256 + 2; the fifth byte is left unread.
    EXPECT_EQ(MessagesUtil::ReadInt({0x00, 0x00, 0x01, 0x02, 0xFF}), 258);
    EXPECT_EQ(MessagesUtil::ReadInt({0xFF, 0xFF, 0xFF, 0xFF}), -1);
    EXPECT_EQ(MessagesUtil::ReadLong({0, 0, 0, 0, 0, 0, 0, 7}), 7);
    EXPECT_THROW(MessagesUtil::ReadInt({0x00, 0x01, 0x02}), FrameError);
    EXPECT_THROW(MessagesUtil::ReadLong({}), FrameError);

    const Bytes lengthThenText = {0x00, 0x05, 'h', 'i'};
    ByteReader reader(lengthThenText);
    EXPECT_EQ(reader.ReadShort(), 5);
    // ReadString takes all that is left, here two bytes, whatever the 5 read before it says.
    EXPECT_EQ(reader.ReadString(), "hi");
    EXPECT_THROW(reader.ReadByte(), FrameError);
}

TEST(ResultUtil, ReadsTheFirstParameterOfAName) {
    Protocol::Result result;
    result.SetRequest(8200);
    for (const auto& [name, value] : {std::pair{"id", "a"}, {"id", "b"}, {"offer", ""}}) {
        auto& param = *result.Params().Add();
        param.SetName(name);
        param.SetValue(value);
    }
    EXPECT_EQ(ResultUtil::Param(result, "id"), "a");
    EXPECT_EQ(ResultUtil::Id(result), "a");
    EXPECT_EQ(ResultUtil::Param(result, "none"), std::nullopt);
    // An empty value still counts as a present key.
    EXPECT_TRUE(ResultUtil::ContainsKey(result, "offer"));
    // Check matches the second "id" as well, while Param and Id return the first.
    EXPECT_TRUE(ResultUtil::Check(result, 8200, "b"));
    EXPECT_FALSE(ResultUtil::Check(result, 8201, "a"));
    result.Params()[0].SetValue("42");
    EXPECT_TRUE(ResultUtil::Check(result, 8200, std::int64_t{42}));
    // The value 42 is still there, but both "id" entries are renamed, so the match has to fail.
    result.Params()[0].SetName("other");
    result.Params()[1].SetName("other");
    EXPECT_FALSE(ResultUtil::Check(result, 8200, std::int64_t{42})) << "no parameter named id";
}

TEST(MessagesUtil, AnObjectEventCarriesTheChannelAsItsContext) {
    const Bytes payload = MessagesUtil::BuildObjectEvent(2, 77, 0);
    ASSERT_GE(payload.size(), 2u);
    // The first two bytes are the message id; the protobuf body starts after them.
    const auto event = Protocol::ObjectEvent::Parse(std::string(payload.begin() + 2, payload.end()));
    EXPECT_EQ(event.Context(), 77);
    // A zero is left out of the bytes, as in the table's object event, which holds only 10 05
    // after its id; parsing gives the default back.
    EXPECT_EQ(event.Task(), 0);
}

}  // namespace
}  // namespace Corvex
