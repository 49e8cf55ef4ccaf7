#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/event.h"
#include "base/observable.h"
#include "base/reactive.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class MChest;
class MShip;
class MShipRoom;
class MShipUpgrade;

namespace Protocol = Velmora::Protocol;

/// A room piece whose upgrade the server acknowledged, and the state number it shows now (`current` + 1).
struct UpgradeData {
    int Index = 0;
    int Level = 0;
    friend bool operator==(const UpgradeData&, const UpgradeData&) = default;
};

/// The player's home ship as the server pushes it, and the rules of buying its upgrades.
///
/// The ship is made of rooms rebuilt one after another; the current room has five pieces and a wall, the whole
/// ship an engine, and each climbs through the levels of its configuration record. The server decides every
/// level, damage and room switch. This manager publishes the last ship, sends the upgrade and grade requests,
/// turns their results into upgrade commands, and answers whether an upgrade may be offered and at what price.
///
/// A ship that does not fit the configuration (unknown ship id, a room outside the list, more pieces than the
/// room has or levels beyond a record) is logged and dropped: the last good state stays. The state lives for the
/// whole run and survives disconnects.
class ShipManager : public Corvex::MessageHandler {
public:
    using ShipPtr = std::shared_ptr<Protocol::Ship>;

    // --- State, from the last accepted ship ---------------------------------------------------------------------
    static ShipPtr Data;
    static const MShip* Model;
    static const MShipRoom* RoomModel;
    static Reactive<int> CurrentRoom;
    /// The last ship; nothing before the first, and a ship equal to the held one notifies nobody.
    static Reactive<ShipPtr> RxData;

    static Command<int> OnCompleteRoom;
    static Command<UpgradeData> OnUpgradePiece;
    /// The wall's or the engine's state number after an acknowledged upgrade.
    static Command<int> OnUpgradeWall;
    static Command<int> OnUpgradeEngine;

    // --- Requests; the caller asks the matching rule first --------------------------------------------------------
    static void UpgradeEngine();
    static void UpgradeWall();
    static void UpgradeRoom(int piece);
    /// Claims a finished piece's grade; -1 sends the request without a piece.
    static void Complete(int index);

    // --- Rules ----------------------------------------------------------------------------------------------------
    [[nodiscard]] static bool CanUpgrade(const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade,
                                         bool useFreeUpgrades);
    [[nodiscard]] static bool CanUpgradeEngine();
    [[nodiscard]] static bool CanUpgradeWall();
    [[nodiscard]] static bool CanUpgradeRoom(int piece);
    /// The cheapest full price among the pieces' next levels; 0 when none can be raised. The wall is left out.
    [[nodiscard]] static std::int64_t FindMinUpgradePrice();
    /// The dearest full price among the pieces' and the wall's next levels; 0 when none can be raised.
    [[nodiscard]] static std::int64_t FindMaxUpgradePrice();
    /// The price of the next level as a card shows it: halved for a repair; 0 at the top level.
    [[nodiscard]] static std::int64_t NextPrice(const Protocol::ShipUpgrade& state, const MShipUpgrade& upgrade);
    [[nodiscard]] static bool CanComplete(int index);
    [[nodiscard]] static bool CheckComplete();
    /// Any piece or the engine damaged; the wall does not count.
    [[nodiscard]] static bool IsDamaged();
    [[nodiscard]] static int Stars();
    [[nodiscard]] static int GetStars(const Protocol::ShipUpgrade& state);
    /// The configured chest of the first pending room prize of the profile; none without one.
    [[nodiscard]] static MChest* RoomUpgradePrize();
    [[nodiscard]] static Observable<MChest*> RxRoomUpgradePrize();

    // --- Message handling, public so that the stand-alone rules can be fed in tests --------------------------------
    /// Applies a pushed ship; false (and nothing changed) when it does not fit the configuration.
    static bool HandleShip(ShipPtr ship);
    static void HandleCompleteRoom(const Corvex::Bytes& body);
    static void HandleResult(int request, int code, const Corvex::Params& params);

protected:
    /// Tells the game state the cheapest next upgrade, which prices the ad-funded coin offer.
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnResult(int request, int code, const Corvex::Params& params) override;
};

}  // namespace sr
