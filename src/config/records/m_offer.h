#pragma once

#include <chrono>
#include <string>

#include "config/records/game_enums.h"
#include "config/records/m_identifiable.h"

namespace sr {

class MChest;
class MShip;

/// Every offer: what it gives and how much.
class MOffer : public MIdentifiable {
public:
    explicit MOffer(const Json& node);

    OfferType Type = OfferType::Money;
    int Count = 0;
    std::string TypeId;  // the chest id or ship id the offer gives

    [[nodiscard]] MChest* Chest() const;
    [[nodiscard]] MShip* Ship() const;
};

/// An offer sold for real money through the platform store.
class MPurchase : public MOffer {
public:
    explicit MPurchase(const Json& node);

    std::string Apple;
    std::string Google;
    float Price = 0;

    /// The id used with the platform store.
    [[nodiscard]] const std::string& StoreSpecificId() const { return Google; }
};

/// An offer that is shown for a while and may come back.
class MTrigger : public MPurchase {
public:
    explicit MTrigger(const Json& node);

    std::chrono::minutes ActionTime{0};
    std::chrono::minutes RestartTime{0};
    int TriggerTimeout = 0;  // minutes
};

class MSubscription : public MTrigger {
public:
    explicit MSubscription(const Json& node);

    int AddSpins = 0;
    int AttackRobberyPrize = 0;
    int FreeSpinsBoost = 0;
    int DailyMoney = 0;
    int Fuel = 0;
    int Shield = 0;
    int Period = 0;
};

/// An entry of the shop. A sale entry is a twin whose id has ".special" before the last ".".
class MShopOffer : public MPurchase {
public:
    explicit MShopOffer(const Json& node);

    [[nodiscard]] bool IsSpecialOffer() const { return Id.find("special") != std::string::npos; }
    [[nodiscard]] bool IsOfferOffer() const { return Id.find("offer") != std::string::npos; }

    MShopOffer* Special = nullptr;
    /// Percent more that this twin gives than its plain offer.
    float Bonus = 0;
};

class MPromo : public MTrigger {
public:
    explicit MPromo(const Json& node);

    std::chrono::minutes Cooldown{0};
    bool IsUnique = false;  // "cooldown" -1: once bought, never again
    std::string Group;
    std::string Background;
    std::string Icon;
    int Priority = 0;
    int EnergyValue = 0;
    int Discount = 0;
};

class MLimitedOffer : public MOffer {
public:
    explicit MLimitedOffer(const Json& node);

    sr::LimitType LimitType = sr::LimitType::Daily;
    int LimitCount = 0;
};

/// An offer bought with coins.
class MSoftOffer : public MOffer {
public:
    explicit MSoftOffer(const Json& node);

    int Price = 0;
};

}  // namespace sr
