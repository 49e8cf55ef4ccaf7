/*
 * Holds two fixed tables that pair message ids with their names, one for the game and one for the
 * network library, and hands them out as spans. The lookup by id searches the game's table alone,
 * from the top, so the order of its rows decides which name a shared number gets.
 */
#include "protocol/message_ids.h"

#include <array>

namespace sr::protocol {
namespace {

using Game = Velmora::Protocol::Messages;
using Core = Corvex::Messages;

// Sailrace must stay above SailraceJoin and Pets above PetSelect, because the first row with a
// number wins the lookup. The size is written out: a row too many does not compile, while a row
// too few leaves an entry with id 0 and an empty name at the end, so change the count together
// with the rows.
constexpr std::array<MessageName, 59> kGame = {{
    {Game::DeviceId, "DeviceId"},
    {Game::PushSettings, "PushSettings"},
    {Game::GameProfile, "GameProfile"},
    {Game::Profile, "Profile"},
    {Game::ChangeProfile, "ChangeProfile"},
    {Game::Profiles, "Profiles"},
    {Game::FbProfiles, "FbProfiles"},
    {Game::SlotMachineGenerate, "SlotMachineGenerate"},
    {Game::SlotMachineAcquire, "SlotMachineAcquire"},
    {Game::Ship, "Ship"},
    {Game::UpgradeEngine, "UpgradeEngine"},
    {Game::UpgradeRoom, "UpgradeRoom"},
    {Game::UpgradeWall, "UpgradeWall"},
    {Game::CompleteRoom, "CompleteRoom"},
    {Game::OpenChest, "OpenChest"},
    {Game::Target, "Target"},
    {Game::Attack, "Attack"},
    {Game::Revenge, "Revenge"},
    {Game::Robbery, "Robbery"},
    {Game::Grab, "Grab"},
    {Game::Event, "Event"},
    {Game::Targets, "Targets"},
    {Game::FbTargets, "FbTargets"},
    {Game::Sailrace, "Sailrace"},
    {Game::SailraceJoin, "SailraceJoin"},
    {Game::SailraceComplete, "SailraceComplete"},
    {Game::SailraceLeaders, "SailraceLeaders"},
    {Game::SailraceHistory, "SailraceHistory"},
    {Game::SailraceControl, "SailraceControl"},
    {Game::Quests, "Quests"},
    {Game::QuestComplete, "QuestComplete"},
    {Game::AcquireDailyMoney, "AcquireDailyMoney"},
    {Game::AcquireFacebookConnect, "AcquireFacebookConnect"},
    {Game::Buy, "Buy"},
    {Game::BuyLimited, "BuyLimited"},
    {Game::BuySoft, "BuySoft"},
    {Game::ContactUs, "ContactUs"},
    {Game::InviteFriends, "InviteFriends"},
    {Game::InviteAccept, "InviteAccept"},
    {Game::InviteActivate, "InviteActivate"},
    {Game::Tournament, "Tournament"},
    {Game::TournamentCompleteStep, "TournamentCompleteStep"},
    {Game::Grade, "Grade"},
    {Game::Collection, "Collection"},
    {Game::CollectionComplete, "CollectionComplete"},
    {Game::BonusWheel, "BonusWheel"},
    {Game::BonusWheelGenerate, "BonusWheelGenerate"},
    {Game::BonusWheelAcquire, "BonusWheelAcquire"},
    {Game::Ads, "Ads"},
    {Game::AcquireMoneyAd, "AcquireMoneyAd"},
    {Game::AcquireEnergyAd, "AcquireEnergyAd"},
    {Game::InteractivePrize, "InteractivePrize"},
    {Game::Pets, "Pets"},
    {Game::PetSelect, "PetSelect"},
    {Game::PetActive, "PetActive"},
    {Game::PetActiveFree, "PetActiveFree"},
    {Game::PetUpgrade, "PetUpgrade"},
    {Game::Command, "Command"},
    {Game::Cheat, "Cheat"},
}};

// Kept apart from the game's table because names repeat across the two: Profile is 10 here and
// 8194 there.
constexpr std::array<MessageName, 14> kCore = {{
    {Core::Result, "Result"},
    {Core::Join, "Join"},
    {Core::Leave, "Leave"},
    {Core::ChannelRoute, "ChannelRoute"},
    {Core::CompleteJoin, "CompleteJoin"},
    {Core::Message, "Message"},
    {Core::Profile, "Profile"},
    {Core::ProfileDelete, "ProfileDelete"},
    {Core::GetData, "GetData"},
    {Core::SetData, "SetData"},
    {Core::Achievements, "Achievements"},
    {Core::AchievementComplete, "AchievementComplete"},
    {Core::AchievementUpdate, "AchievementUpdate"},
    {Core::CommonUser, "CommonUser"},
}};

}  // namespace

// The span points into a table with static storage, so it stays valid for the whole run and the
// caller owns nothing.
std::span<const MessageName> GameMessageNames() {
    return kGame;
}

std::span<const MessageName> CoreMessageNames() {
    return kCore;
}

// 8240 gives "Sailrace", never "SailraceJoin"; 10 is an id of the other table and gives an empty
// view.
std::string_view GameMessageName(int id) {
    for (const auto& entry : kGame) {
        if (entry.id == id) return entry.name;
    }
    return {};
}

}  // namespace sr::protocol
