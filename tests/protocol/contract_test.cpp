/*
 * Checks what the rest of the program may rely on in the generated message classes: equality,
 * merging, shared ownership, names, descriptors and the tables of message ids. Messages are
 * compared by content, and that is also what decides whether a Reactive value notifies its
 * subscribers. Parts of a received message are handed out as pointers that own the whole of it, so
 * they can be kept and edited after the original pointer is gone. The numbers and positions
 * checked near the end pin the schema's layout and need updating when the schema changes on
 * purpose.
 */
#include <set>

#include <gmock/gmock.h>
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include "base/reactive.h"
#include "protocol/core.pb.h"
#include "protocol/message_ids.h"
#include "protocol/sailrace.pb.h"
#include "protocol/shared.h"
#include "protocol/uxlog.pb.h"

namespace sr {
namespace {

namespace Protocol = Velmora::Protocol;
namespace Core = Corvex::Protocol;
namespace UxLog = Corvex::UxLog::Protocol;

template <class M>
std::string Encode(const M& message) {
    std::string out;
    message.WriteTo(out);
    return out;
}

// Sets a text, a number, a sub-message and a repeated element, so that comparing two samples
// covers each of these kinds. Every call builds a separate object.
Protocol::Ship SampleShip() {
    Protocol::Ship ship;
    ship.SetId("ship_default");
    ship.SetSailrace(42);
    ship.MutableWallUpgrade()->SetCurrent(2);
    ship.RoomUpgrades().Add()->SetIsDamaged(true);
    return ship;
}

TEST(MessageContract, EqualByContentWithEqualHashes) {
    const Protocol::Ship a = SampleShip();
    Protocol::Ship b = SampleShip();
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    const Protocol::Ship clone = a.Clone();
    EXPECT_EQ(clone, a);

    b.RoomUpgrades()[0].SetCurrent(1);
    EXPECT_NE(a, b);
    b = SampleShip();
    // The call alone creates the sub-message, without any field being set in it.
    b.MutableEngineUpgrade();  // absent and present-but-empty differ
    EXPECT_NE(a, b);
    // 0x78 is field 15 with wire type 0 (15 * 8 + 0), followed by the value 1. Parsing keeps it
    // although the class has no such field, so the two ships differ.
    b = Protocol::Ship::Parse(Encode(a) + std::string("\x78\x01", 2));  // an unknown field counts as well
    EXPECT_NE(a, b);
}

TEST(MessageContract, AReactiveValueTreatsAnEqualNewMessageAsNoChange) {
    Reactive<std::shared_ptr<Protocol::GameProfile>> data;
    Scope scope;
    int notices = 0;
    data.Subscribe(scope, [&](const auto&) { ++notices; });
    auto first = std::make_shared<Protocol::GameProfile>();
    first->SetEnergy(5);
    data.Set(first);
    // A different pointer to equal content: the comparison looks at the messages and not at the
    // addresses, so the only notice is the one for `first`.
    data.Set(std::make_shared<Protocol::GameProfile>(*first));
    EXPECT_EQ(notices, 1);
    // The change is made on a copy. Editing `first` would also change the message that the value
    // already holds, and Set would then find nothing new.
    auto second = std::make_shared<Protocol::GameProfile>(*first);
    second->SetEnergy(6);
    data.Set(second);
    EXPECT_EQ(notices, 2);
}

TEST(MessageContract, MergeLeavesSetValuesToDefaultsOfTheOther) {
    Protocol::ShipUpgrade mine;
    mine.SetIsDamaged(true);
    mine.SetCurrent(3);
    Protocol::ShipUpgrade other;
    other.SetIsComplete(true);
    // `other` has IsDamaged at false and Current at 0, and defaults are not carried over. A merge
    // can therefore never set a field back to false or 0.
    mine.MergeFrom(other);
    EXPECT_TRUE(mine.IsDamaged());
    EXPECT_EQ(mine.Current(), 3);
    EXPECT_TRUE(mine.IsComplete());
}

TEST(MessageContract, PartsShareTheReceivedMessageAndEditItInPlace) {
    Protocol::Sailrace race;
    for (int i = 0; i < 3; ++i) race.Ships().Add()->SetDistance(10 * i);
    std::string body;
    race.WriteTo(body);

    auto received = Protocol::Sailrace::ParseShared(body);
    // Each pointer refers to one ship inside the message but shares ownership of the whole
    // message, so nothing is copied and an edit through it shows in the original.
    auto ships = protocol::ShareEach(received, received->Ships());
    ASSERT_EQ(ships.size(), 3U);
    // Shares through ships[2], which is itself a share, so ownership still leads back to the whole
    // race.
    auto target = protocol::Share(ships[2], *ships[2]->MutableTarget());
    std::weak_ptr<Protocol::Sailrace> whole = received;
    received.reset();
    ASSERT_FALSE(whole.expired());  // the parts keep the message alive
    ships[1]->SetPlace(1);
    target->MutableProfile()->SetPoints(99);
    auto again = whole.lock();
    EXPECT_EQ(again->Ships()[1].Place(), 1);
    EXPECT_EQ(again->Ships()[2].Target().Profile().Points(), 99);
    // All three kinds of owner have to go before the message is freed: the ship pointers, the
    // target, and the lock taken above to look inside.
    ships.clear();
    target.reset();
    again.reset();
    EXPECT_TRUE(whole.expired());
}

TEST(MessageContract, EnumerationsUseTheGameNamesAndTextFormTheSchemaNames) {
    EXPECT_EQ(Protocol::Name(Protocol::NewsType::NtAttack), "NtAttack");
    EXPECT_EQ(Protocol::Name(Protocol::League::UniverseChampions), "UniverseChampions");
    EXPECT_EQ(Protocol::Name(Protocol::AttackType::AtFuel), "AtFuel");
    // A number without a name is given as its digits, so the text never comes out empty. Parsing a
    // name below is case-sensitive.
    EXPECT_EQ(Protocol::Name(static_cast<Protocol::League>(42)), "42");
    EXPECT_EQ(UxLog::Name(UxLog::DeviceType::Web), "Web");
    Protocol::League league{};
    EXPECT_TRUE(Protocol::TryParse("GoldLeague", league));
    EXPECT_EQ(league, Protocol::League::GoldLeague);
    EXPECT_FALSE(Protocol::TryParse("goldleague", league));

    Protocol::Profile profile;
    profile.SetId(5);
    profile.SetSocialId("fb1");
    profile.SetLeague(Protocol::League::IronLeague);
    // Fields left at their default are omitted, and the id is quoted because protobuf's JSON form
    // writes 64-bit integers as strings. The enumeration appears under its schema name, as
    // NT_DEFEND below shows more clearly against NtDefend.
    EXPECT_EQ(profile.ToString(), R"({"id":"5","socialId":"fb1","league":"IronLeague"})");
    Protocol::NewsItem news;
    news.SetType(Protocol::NewsType::NtDefend);
    EXPECT_EQ(news.ToString(), R"({"type":"NT_DEFEND"})");
}

TEST(MessageContract, DescriptorsFollowTheDeclarationOrder) {
    const auto* game = Protocol::SailraceReflection::Descriptor();
    EXPECT_EQ(game->name(), "sailrace.proto");
    EXPECT_EQ(game->message_type_count(), 39);
    EXPECT_EQ(game->message_type(0), Protocol::Profile::Descriptor());
    // Positions count from 0, so 38 is the last of the 39 messages. Inserting or moving a message
    // in the schema shifts every position after it.
    EXPECT_EQ(game->message_type(38), Protocol::AdsControl::Descriptor());
    EXPECT_EQ(game->message_type(16), Protocol::SailraceShip::Descriptor());
    ASSERT_EQ(game->enum_type_count(), 4);
    EXPECT_EQ(game->enum_type(3)->name(), "AttackType");
    const auto* core = Core::CoreReflection::Descriptor();
    EXPECT_EQ(core->message_type_count(), 9);
    EXPECT_EQ(core->message_type(6), Core::Page::Descriptor());
    EXPECT_EQ(UxLog::UxlogReflection::Descriptor()->message_type(0), UxLog::DeviceId::Descriptor());
    // Field numbers are what goes over the wire, so a changed number here means that data written
    // earlier is no longer understood.
    EXPECT_EQ(Protocol::GameProfile::TimeFreeAddedSpinFieldNumber, 6);
    EXPECT_EQ(Protocol::Ship::SailraceFieldNumber, 8);
    EXPECT_EQ(Core::Page::ItemsFieldNumber, 2);
}

TEST(MessageIds, TablesHoldEveryIdOnceExceptTheTwoSharedPairs) {
    const auto game = protocol::GameMessageNames();
    const auto core = protocol::CoreMessageNames();
    EXPECT_EQ(game.size(), 59U);
    std::set<std::string_view> names;
    std::multiset<int> ids;
    for (const auto& m : game) {
        // The set drops repeated names, so its size equals the table's only if no name occurs
        // twice. The multiset keeps repeated ids so that they can be counted.
        names.insert(m.name);
        ids.insert(m.id);
        EXPECT_TRUE(m.id == 26 || m.id == 27 || (m.id > 0x2000 && m.id <= 0x20FF)) << m.name;
    }
    EXPECT_EQ(names.size(), game.size());
    // Two ids belong to two names each, so the 59 names share 57 different ids. A third shared id
    // would fail here.
    for (int id : ids) EXPECT_EQ(ids.count(id), id == 8240 || id == 8336 ? 2U : 1U) << id;
    // Core and game messages must not overlap, or an id alone would not tell which message it
    // stands for.
    for (const auto& m : core) EXPECT_EQ(ids.count(m.id), 0U) << m.name;
    EXPECT_EQ(Velmora::Protocol::Messages::SailraceJoin, Velmora::Protocol::Messages::Sailrace);
    EXPECT_EQ(Corvex::Messages::CompleteJoin, 6);
    // This id is one of the shared ones, and the lookup settles on a single name for it. An id
    // missing from the table gives an empty name.
    EXPECT_EQ(protocol::GameMessageName(8336), "Pets");
    EXPECT_EQ(protocol::GameMessageName(5), "");
}

}  // namespace
}  // namespace sr
