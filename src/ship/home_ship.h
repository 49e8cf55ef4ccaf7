#pragma once

#include "base/event.h"

namespace sr {

/// The home-ship screen's way of buying: the cards ask here, the rules of the ship decide, and either the request
/// goes to the server or the no-money offer opens. A refused upgrade sends nothing.
class HomeShip {
public:
    /// Raised just before an upgrade request is sent; the tutorials listen.
    static Event<> OnUpgrade;
    /// Raised when the rules refuse an upgrade; the shop opens its no-money offer.
    static Event<> OnNoMoney;
    /// Executed when an attack's view of the target ship turns to its cabin; the attack tutorial listens.
    static Command<> OnRoomSelected;

    static void BuyEngineUpgrade();
    /// 0 to 4 buy a room piece, anything above 4 the wall.
    static void BuyRoomUpgrade(int index);
};

}  // namespace sr
