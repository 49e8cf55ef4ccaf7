/*
 * Pins the exact bytes the message classes write and how they read bodies that are unusual,
 * unknown or broken. Most tests build a message, encode it and compare it with bytes listed by
 * hand, or parse such bytes and look at the fields. Encode also checks on each call that
 * CalculateSize agrees with what was written. The last test hands a body to protoc, so the
 * encoding is judged by a second implementation and not only by its own parser.
 */
#include <cstdio>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "protocol/core.pb.h"
#include "protocol/sailrace.pb.h"
#include "protocol/uxlog.pb.h"

namespace sr {
namespace {

namespace Protocol = Velmora::Protocol;
namespace Core = Corvex::Protocol;
namespace UxLog = Corvex::UxLog::Protocol;

// Takes numbers so that a body can hold zero bytes, at which a plain string literal would end.
// Values above 127 keep their eight bits in the cast to char.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

template <class M>
std::string Encode(const M& message) {
    std::string out;
    message.WriteTo(out);
    // A size that disagrees with the output would matter for nested messages, whose length is
    // written ahead of their content.
    EXPECT_EQ(static_cast<std::size_t>(message.CalculateSize()), out.size());
    return out;
}

TEST(Encoding, WritesTheWireBytesOfTheSchema) {
    Protocol::PushSettings push;
    push.Disable().Add("Attack");
    push.Disable().Add("Sailrace");
    Core::Page page;
    page.SetId(5);
    page.Items().Add(1);
    page.Items().Add(2);
    Core::UniquePage unique;
    unique.Items().Add("a");
    unique.Items().Add("b");
    Protocol::GameProfile bonus;
    bonus.SetDailyBonus(1);
    Protocol::SailraceShip ship;
    ship.MutableTarget();  // present but empty
    Protocol::Tournament tournament;
    tournament.SetOwnerPoints(std::int64_t{1} << 31);
    UxLog::DeviceId device;
    device.SetType(UxLog::DeviceType::Android);
    device.SetId("d");
    device.SetLocale("ru");
    device.SetPushToken("t");

    // A tag is the field number times 8 plus the wire type: 10 is field 1 with type 2, a length
    // followed by that many bytes. Repeated texts get a tag each.
    EXPECT_EQ(Encode(push), Bytes({10, 6}) + "Attack" + Bytes({10, 8}) + "Sailrace");
    // Repeated numbers are packed: 18 is field 2 with type 2, then the length 2 and both values,
    // under a single tag.
    EXPECT_EQ(Encode(page), Bytes({8, 5, 18, 2, 1, 2}));
    EXPECT_EQ(Encode(unique), Bytes({18, 1, 97, 18, 1, 98}));
    // Field 16 is the first whose tag no longer fits one byte: 16 * 8 = 128 is written as 128, 1,
    // and the last 1 is the value.
    EXPECT_EQ(Encode(bonus), Bytes({128, 1, 1}));
    // A sub-message that is present but empty still writes its tag and a length of 0, which is how
    // the reader can tell it from an absent one.
    EXPECT_EQ(Encode(ship), Bytes({0x0A, 0}));
    // Each varint byte carries seven bits, lowest first. Four bytes of 0x80 skip 28 zero bits, and
    // 0x08 sets bit 3 of the next group, which makes bit 31.
    EXPECT_EQ(Encode(tournament), Bytes({0x10, 0x80, 0x80, 0x80, 0x80, 0x08}));
    // The bytes start at field 2: Android is the enumeration's zero value, and a default is not
    // written.
    EXPECT_EQ(Encode(device), Bytes({0x12, 1, 'd', 0x1A, 2, 'r', 'u', 0x22, 1, 't'}));
    EXPECT_EQ(Encode(Protocol::BonusWheelControl()), "");
    EXPECT_EQ(Encode(Core::Page()), "");

    Protocol::Command command;
    command.SetValue(-5);
    // A negative number is extended to 64 bits before it is written, and 64 bits in groups of
    // seven take ten bytes however small the number is.
    const std::string negative = Encode(command);
    EXPECT_EQ(negative.size(), 11U);  // tag and a ten-byte varint
    EXPECT_EQ(Protocol::Command::Parse(negative).Value(), -5);
}

TEST(Encoding, RoundTripsRepresentativeMessages) {
    Protocol::GameProfile profile;
    profile.SetEnergy(120);
    // Larger than 32 bits can hold, so a value cut short on the way would show. The text below
    // does the same for letters of more than one byte.
    profile.SetMoney(9'000'000'000LL);
    profile.SetTutorial("Ёлка");
    profile.SetLeague(Protocol::League::GoldLeague);
    profile.SetInMainTutorial(true);
    profile.Chests().Add("RoomUpgradePrize.cabin1");
    auto* news = profile.News().Add();
    news->SetType(Protocol::NewsType::NtRobbery);
    news->SetValue(500);
    profile.MutableSubscription()->SetId("vip");

    Protocol::Sailrace race;
    race.SetId(77);
    for (int place = 1; place <= 8; ++place) {
        auto* s = race.Ships().Add();
        s->SetPlace(place);
        s->MutableTarget()->MutableProfile()->SetName("Captain " + std::to_string(place));
    }
    const auto profileBack = Protocol::GameProfile::Parse(Encode(profile));
    const auto raceBack = Protocol::Sailrace::Parse(Encode(race));
    EXPECT_EQ(profileBack, profile);
    EXPECT_EQ(raceBack, race);
    EXPECT_EQ(profileBack.News()[0].Type(), Protocol::NewsType::NtRobbery);
    // Places start at 1 and positions at 0, so the last ship, at position 7, is Captain 8.
    EXPECT_EQ(raceBack.Ships()[7].Target().Profile().Name(), "Captain 8");
    EXPECT_TRUE(profileBack.HasSubscription());
    EXPECT_FALSE(profileBack.HasTournamentControl());
    EXPECT_EQ(profileBack.TournamentControl().Coins(), 0);  // absent reads as the default message
}

TEST(Encoding, ReadsLikeTheSchemaSaysAndKeepsWhatItDoesNotKnow) {
    // Unknown field 15 (varint 9) and field 1 of Command sent as a varint, which the class does not take.
    const std::string odd = Bytes({0x78, 9, 0x08, 3, 0x10, 4});
    const auto command = Protocol::Command::Parse(odd);
    // Field 1 is a text, so a varint sent under its number is not converted; it is set aside with
    // the unknown fields and the id stays empty.
    EXPECT_EQ(command.Id(), "");
    EXPECT_EQ(command.Value(), 4);
    EXPECT_EQ(Encode(command), Bytes({0x10, 4, 0x78, 9, 0x08, 3}));  // known first, the rest after

    // Unpacked ids read as packed and are written packed; a scalar twice takes the last.
    const auto page = Core::Page::Parse(Bytes({0x10, 1, 0x10, 2, 0x08, 5, 0x08, 6}));
    // 0x10 is field 2 as a single varint, once per item, where the packed form uses 18. Readers
    // have to accept both forms.
    EXPECT_THAT(page.Items(), testing::ElementsAre(1, 2));
    EXPECT_EQ(page.Id(), 6);
    EXPECT_EQ(Encode(page), Bytes({8, 6, 18, 2, 1, 2}));

    // A sub-message twice is the merge of both records.
    const auto target = Protocol::Target::Parse(Bytes({0x0A, 2, 0x08, 7, 0x0A, 2, 0x28, 3}));
    // The first record holds only field 1 (0x08, 7) and the second only field 5 (0x28, 3).
    // Replacing the profile instead of merging would lose the id.
    EXPECT_EQ(target.Profile().Id(), 7);
    EXPECT_EQ(target.Profile().Shields(), 3);

    // Open enumerations keep a number without a name, and name it by its digits.
    const auto device = UxLog::DeviceId::Parse(Bytes({0x08, 7}));
    EXPECT_EQ(static_cast<int>(device.Type()), 7);
    EXPECT_EQ(Encode(device), Bytes({0x08, 7}));
    EXPECT_EQ(UxLog::DeviceId::Parse(Bytes({0x08, 1})).Type(), UxLog::DeviceType::Ios);
}

TEST(Encoding, InvalidBodiesThrowAndHandNothingOn) {
    // 0x0F is field 1 with type 7, which does not exist. In the last body 0xC3 opens a two-byte
    // character, but 0x28 is not a valid second byte.
    const std::vector<std::string> invalid = {
        Bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}),  // varint of 11 bytes
        Bytes({0x0A, 5, 'a'}),                                                            // length past the end
        Bytes({0x0F, 0}),                                                                 // wire type 7
        Bytes({0x00, 0}),                                                                 // field number 0
        Bytes({0x0A, 2, 0xC3, 0x28}),                                                     // text that is not UTF-8
    };
    for (const auto& body : invalid) {
        // The bodies hold unprintable bytes, so PrintToString escapes them to show which one was
        // accepted.
        EXPECT_THROW((void)Protocol::Command::Parse(body), protocol::ProtocolError) << testing::PrintToString(body);
    }
}

TEST(Encoding, ProtocDecodesWhatTheClassesWrite) {
    Protocol::GameProfile profile;
    profile.SetEnergy(12);
    profile.SetPoints(3);
    profile.Chests().Add("Chest.Quest1");
    const std::string input = testing::TempDir() + "profile.bin";
    const std::string output = testing::TempDir() + "profile.txt";
    {
        // The stream must be closed before protoc starts, or its last bytes might still be in the
        // buffer; the block's end does that.
        std::ofstream out(input, std::ios::binary);
        out << Encode(profile);
    }
    // The tool's path and the schema folder come from macros set by the build. The command goes
    // through the shell, which handles the redirections from and to the two files.
    const std::string command = std::string(SAILRACE_PROTOC) + " --proto_path=" + SAILRACE_SCHEMA_DIR +
                                " --decode=sailrace.GameProfile sailrace.proto < " + input + " > " + output;
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(output);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // protoc prints fields by their number, so the chests come before the points although they
    // were added last.
    EXPECT_EQ(text, "energy: 12\nchests: \"Chest.Quest1\"\npoints: 3\n");
    std::remove(input.c_str());
    std::remove(output.c_str());
}

}  // namespace
}  // namespace sr
