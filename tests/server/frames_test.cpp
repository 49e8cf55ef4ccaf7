/*
 * Checks the wire format from both sides: the builders turn ids and bodies into bytes, and
 * FrameCutter turns a stream of bytes back into frames without their length prefix. A cutter keeps
 * unfinished bytes between Feed calls, so each stream needs its own.
 */
#include "server/frames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace sr::server {
namespace {

using testing::ElementsAre;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST(FrameCutter, CutsTheSameFramesWhereverTheStreamIsSplit) {
    const Bytes token = {0x10, 0x01, 'a', 'b', 'c'};
    // The three zero bytes are a frame of length 0, which yields nothing in the expected list.
    const Bytes stream = Concat({Frame(OpCode::Ping),
                                 {0, 0, 0},
                                 SessionFrame(8200, Bytes{0x02}),
                                 Frame(OpCode::LoginRequest, Bytes(token.begin() + 1, token.end()))});
    // Id 8200 is 0x2008, hence the bytes 0x20 and 0x08 after the opcode 0x30.
    const std::vector<Bytes> expected = {{0x01}, {0x30, 0x20, 0x08, 0x02}, token};

    // Every split into two reads, and a read per byte.
    for (std::size_t split = 0; split <= stream.size(); ++split) {
        FrameCutter cutter(1024);
        auto frames = cutter.Feed(std::span(stream).first(split));
        for (auto& f : cutter.Feed(std::span(stream).subspan(split))) frames.push_back(f);
        EXPECT_EQ(frames, expected) << "split at " << split;
        EXPECT_EQ(cutter.Pending(), 0u);
    }
    FrameCutter bytewise(1024);
    std::vector<Bytes> frames;
    for (auto b : stream) {
        for (auto& f : bytewise.Feed(std::span(&b, 1))) frames.push_back(f);
    }
    EXPECT_EQ(frames, expected);
}

TEST(FrameCutter, BreaksOnAFrameLongerThanTheLimit) {
    FrameCutter cutter(16);
    // The length bytes 00 01 00 mean 256, over the limit of 16, so the cutter breaks without
    // waiting for the body. The ping ahead of it still comes out.
    const Bytes huge = {0x00, 0x01, 0x00, 0x30};
    EXPECT_TRUE(cutter.Feed(Concat({Frame(OpCode::Ping), huge})).size() == 1);
    EXPECT_TRUE(cutter.Broken());
    EXPECT_TRUE(cutter.Feed(Frame(OpCode::Ping)).empty());
}

TEST(Frames, BuildBigEndianLengthsIdsAndBodies) {
    // Length 5 counts one opcode byte, two id bytes and two body bytes, but not the prefix itself.
    EXPECT_THAT(SessionFrame(8200, Bytes{0, 0}), ElementsAre(0x00, 0x00, 0x05, 0x30, 0x20, 0x08, 0x00, 0x00));
    EXPECT_THAT(SessionFrame(6), ElementsAre(0x00, 0x00, 0x03, 0x30, 0x00, 0x06));
    EXPECT_THAT(Int32Body(-2), ElementsAre(0xFF, 0xFF, 0xFF, 0xFE));
    EXPECT_EQ(ReadInt32(Int32Body(123456789)), 123456789);
    EXPECT_EQ(ReadInt64(Int64Body(-5)), -5);
    EXPECT_EQ(ReadInt32(Bytes{1, 2, 3}), std::nullopt);
    EXPECT_EQ(ReadByte(Bytes{}), std::nullopt);
    // The id has two bytes, so 0x10000 is the first value that does not fit.
    EXPECT_THROW(SessionFrame(0x10000), std::out_of_range);
}

}  // namespace
}  // namespace sr::server
