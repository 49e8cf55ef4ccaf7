#pragma once

#include <cstdint>
#include <span>
#include <string_view>

/// The 16-bit ids that travel in front of every session message body. The game's own lie in 26, 27 and blocks of 16
/// from 0x2000 by feature; two pairs share a number, the request form and the state the server sends back
/// (`Sailrace` and `SailraceJoin`, `Pets` and `PetSelect`).
namespace Velmora::Protocol {

struct Messages {
    static constexpr int DeviceId = 26;
    static constexpr int PushSettings = 27;
    static constexpr int GameProfile = 8193;
    static constexpr int Profile = 8194;
    static constexpr int ChangeProfile = 8195;
    static constexpr int Profiles = 8196;
    static constexpr int FbProfiles = 8197;
    static constexpr int SlotMachineGenerate = 8200;
    static constexpr int SlotMachineAcquire = 8201;
    static constexpr int Ship = 8208;
    static constexpr int UpgradeEngine = 8209;
    static constexpr int UpgradeRoom = 8210;
    static constexpr int UpgradeWall = 8211;
    static constexpr int CompleteRoom = 8212;
    static constexpr int OpenChest = 8213;
    static constexpr int Target = 8224;
    static constexpr int Attack = 8225;
    static constexpr int Revenge = 8226;
    static constexpr int Robbery = 8227;
    static constexpr int Grab = 8228;
    static constexpr int Event = 8229;
    static constexpr int Targets = 8230;
    static constexpr int FbTargets = 8231;
    static constexpr int Sailrace = 8240;
    static constexpr int SailraceJoin = 8240;
    static constexpr int SailraceComplete = 8241;
    static constexpr int SailraceLeaders = 8242;
    static constexpr int SailraceHistory = 8243;
    static constexpr int SailraceControl = 8244;
    static constexpr int Quests = 8245;
    static constexpr int QuestComplete = 8246;
    static constexpr int AcquireDailyMoney = 8257;
    static constexpr int AcquireFacebookConnect = 8258;
    static constexpr int Buy = 8261;
    static constexpr int BuyLimited = 8262;
    static constexpr int BuySoft = 8263;
    static constexpr int ContactUs = 8272;
    static constexpr int InviteFriends = 8274;
    static constexpr int InviteAccept = 8275;
    static constexpr int InviteActivate = 8276;
    static constexpr int Tournament = 8288;
    static constexpr int TournamentCompleteStep = 8289;
    static constexpr int Grade = 8304;
    static constexpr int Collection = 8320;
    static constexpr int CollectionComplete = 8321;
    static constexpr int BonusWheel = 8323;
    static constexpr int BonusWheelGenerate = 8324;
    static constexpr int BonusWheelAcquire = 8325;
    static constexpr int Ads = 8327;
    static constexpr int AcquireMoneyAd = 8328;
    static constexpr int AcquireEnergyAd = 8329;
    static constexpr int InteractivePrize = 8330;
    static constexpr int Pets = 8336;
    static constexpr int PetSelect = 8336;
    static constexpr int PetActive = 8337;
    static constexpr int PetActiveFree = 8338;
    static constexpr int PetUpgrade = 8339;
    static constexpr int Command = 8432;
    static constexpr int Cheat = 8447;
};

}  // namespace Velmora::Protocol

/// The network library's own ids. 1, 5 and 6 are handled by the client itself and never reach a message handler.
namespace Corvex {

struct Messages {
    static constexpr int Result = 1;
    static constexpr int Join = 2;
    static constexpr int Leave = 3;
    static constexpr int ChannelRoute = 5;
    static constexpr int CompleteJoin = 6;
    static constexpr int Message = 9;
    static constexpr int Profile = 10;
    static constexpr int ProfileDelete = 12;
    static constexpr int GetData = 14;
    static constexpr int SetData = 15;
    static constexpr int Achievements = 16;
    static constexpr int AchievementComplete = 17;
    static constexpr int AchievementUpdate = 18;
    static constexpr int CommonUser = 256;
};

}  // namespace Corvex

namespace sr::protocol {

struct MessageName {
    int id = 0;
    std::string_view name;
};

/// Every name of both tables, in table order (a shared number appears under each of its names).
[[nodiscard]] std::span<const MessageName> GameMessageNames();
[[nodiscard]] std::span<const MessageName> CoreMessageNames();
/// The first name of a game id, for log lines; empty for an id that is not the game's.
[[nodiscard]] std::string_view GameMessageName(int id);

}  // namespace sr::protocol
