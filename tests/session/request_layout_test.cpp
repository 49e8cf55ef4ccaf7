/*
 * Calls the game's static request methods on a logged-in client and compares the bytes that reach
 * the server with a hex string written out by hand. A table pairs each call with its expected
 * frame, and one loop sends the rows in order over the same connection. Because the frames pile up
 * on the server, a row's frame is recognised as the newest one there.
 */
#include <functional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "meta/pets/pet_manager.h"
#include "meta/quests/quest_manager.h"
#include "net/client_fixture.h"
#include "session/game_manager.h"
#include "session/invite_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"

namespace Corvex::test {
namespace {

using sr::GameManager;

// The separator depends on whether anything has been written yet, so the bytes 0x30 and 0x02 give
// "30 02" with no space at either end.
std::string Hex(const Bytes& bytes) {
    std::string out;
    for (std::uint8_t b : bytes) out += fmt::format("{}{:02X}", out.empty() ? "" : " ", b);
    return out;
}

using GameRequests = ClientTest;

// Every kind of body that the game's requests carry after their 2-byte id, as the server reads them: nothing, one
// byte, a big-endian int32 or int64, text without a length, or a message.
TEST_F(GameRequests, CarryTheBodyKindOfTheirId) {
    LogIn();
    struct Row {
        const char* request;
        std::function<void()> send;
        const char* frame;  // opcode, message id, body
    };
    // Several rows come in pairs, because a body that is left out differs from a zero one:
    // Complete(-1) ends after the id while Complete(0) adds 00, and Event(true) adds 00 where
    // Event(false) adds nothing. Numbers are sent at full width, so 258 becomes 00 00 01 02. In
    // the last row 0A opens field 1 of a message and 0B is the length, 11, of "revengeStep".
    const Row rows[] = {
        {"own profile", [] { sr::ProfileService::Request(0); }, "30 20 02"},
        {"another's profile", [] { sr::ProfileService::Request(0x0102030405060708); },
         "30 20 02 01 02 03 04 05 06 07 08"},
        {"spin at bet 3", [] { GameManager::SlotMachineGenerate(3); }, "30 20 08 03"},
        {"claim the spin", [] { GameManager::SlotMachineAcquire(); }, "30 20 09"},
        {"hit the engine", [] { GameManager::Attack(-1); }, "30 20 21"},
        {"hit room item 2", [] { GameManager::Attack(2); }, "30 20 21 02"},
        {"end the robbery", [] { GameManager::Robbery(); }, "30 20 23"},
        {"apply the event card", [] { GameManager::Event(false); }, "30 20 25"},
        {"re-roll the event card", [] { GameManager::Event(true); }, "30 20 25 00"},
        {"revenge", [] { GameManager::Revenge(std::int64_t{-2}); }, "30 20 22 FF FF FF FF FF FF FF FE"},
        {"open a chest", [] { GameManager::OpenChest(std::string("Ёж")); }, "30 20 15 D0 81 D0 B6"},
        {"daily coins", [] { GameManager::AcquireDailyMoney(); }, "30 20 41"},
        {"the crew's gift", [] { GameManager::AcquireInteractivePrize(); }, "30 20 8A"},
        {"upgrade room piece 258", [] { sr::ShipManager::UpgradeRoom(258); }, "30 20 12 00 00 01 02"},
        {"grade without a quest", [] { sr::ShipManager::Complete(-1); }, "30 20 70"},
        {"grade quest 0", [] { sr::ShipManager::Complete(0); }, "30 20 70 00"},
        {"complete a quest", [] { sr::QuestManager::Complete("q1"); }, "30 20 36 71 31"},
        {"select a pet", [] { sr::PetManager::Select("doggy"); }, "30 20 90 64 6F 67 67 79"},
        {"claim a friend", [] { sr::InviteManager::Activate(5); }, "30 20 54 00 00 00 00 00 00 00 05"},
        {"write to support", [] { sr::ProfileService::ContactUs("hi"); }, "30 20 50 68 69"},
        {"the revenge step", [] { GameManager::RevengeStep(); }, "30 20 F0 0A 0B 72 65 76 65 6E 67 65 53 74 65 70"},
    };
    for (const Row& row : rows) {
        // The count is taken before sending, so that growth proves a new frame has arrived. The
        // ASSERT must stop the test on a timeout, or back() would compare the previous row's
        // frame.
        const std::size_t before = _server.Frames().size();
        row.send();
        ASSERT_TRUE(FramesUntil([&] { return _server.Frames().size() > before; })) << row.request;
        EXPECT_EQ(Hex(_server.Frames().back()), row.frame) << row.request;
    }
}

}  // namespace
}  // namespace Corvex::test
