#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "config/records/enum_names.h"

namespace sr {

// The enumerations of the configuration document. Their texts are read with `EnumText`.

/// What a reward item gives.
enum class ItemType : int {
    Money = 0,
    Energy = 1,
    Shield = 2,
    Fuel = 3,
    Boost = 4,
    FreeUpgrades = 5,
    Ship = 6,
    Wind = 7,
    Repair = 8,
    Offer = 9,
    Smuggling = 10,
    EnergyLimit = 11,
    Avatar = 12,
    TourCoin = 13,
    Reroll = 14,
    Coupon = 15,
    OneDayVip = 16,
    Card = 17,
    Food = 18,
    Xp = 19,
    BonusWheel = 20,
    SailracePoint = 21,
};
template <>
struct EnumNames<ItemType> {
    static constexpr std::array<std::pair<std::string_view, int>, 22> kNames{{
        {"Money", 0},        {"Energy", 1},         {"Shield", 2},  {"Fuel", 3},      {"Boost", 4},
        {"FreeUpgrades", 5}, {"Ship", 6},           {"Wind", 7},    {"Repair", 8},    {"Offer", 9},
        {"Smuggling", 10},   {"EnergyLimit", 11},   {"Avatar", 12}, {"TourCoin", 13}, {"Reroll", 14},
        {"Coupon", 15},      {"OneDayVip", 16},     {"Card", 17},   {"Food", 18},     {"Xp", 19},
        {"BonusWheel", 20},  {"SailracePoint", 21},
    }};
};

/// The sea events of the event cards.
enum class EventType : int {
    Boost = 0,
    Crash = 1,
    Repair = 2,
    Storm = 3,
    Wind = 4,
    Hole = 5,
    Treasure = 6,
    Pirates = 7,
    Privateer = 8,
    Smuggling = 9,
    Fire = 10,
    Offer = 11,
};
template <>
struct EnumNames<EventType> {
    static constexpr std::array<std::pair<std::string_view, int>, 12> kNames{{
        {"Boost", 0},
        {"Crash", 1},
        {"Repair", 2},
        {"Storm", 3},
        {"Wind", 4},
        {"Hole", 5},
        {"Treasure", 6},
        {"Pirates", 7},
        {"Privateer", 8},
        {"Smuggling", 9},
        {"Fire", 10},
        {"Offer", 11},
    }};
};

/// What a quest step counts. There is no 5.
enum class GameMetric : int {
    Distance = 0,
    AttackOpponents = 1,
    AttackOpponent = 2,
    AttackOpponentEngine = 3,
    Speed = 4,
    Upgrade = 6,
    UpgradeEngine = 7,
    BoostEvent = 8,
    WindEvent = 9,
    Money = 10,
    Robbery = 11,
    Attack = 12,
    SpendEnergy = 13,
    Event = 14,
    Fuel = 15,
    RepairEvent = 16,
    TreasureEvent = 17,
    RobberyOpponent = 18,
    RobberyOpponents = 19,
    Shield = 20,
    Unknown = 100,
};
template <>
struct EnumNames<GameMetric> {
    static constexpr std::array<std::pair<std::string_view, int>, 21> kNames{{
        {"Distance", 0},
        {"AttackOpponents", 1},
        {"AttackOpponent", 2},
        {"AttackOpponentEngine", 3},
        {"Speed", 4},
        {"Upgrade", 6},
        {"UpgradeEngine", 7},
        {"BoostEvent", 8},
        {"WindEvent", 9},
        {"Money", 10},
        {"Robbery", 11},
        {"Attack", 12},
        {"SpendEnergy", 13},
        {"Event", 14},
        {"Fuel", 15},
        {"RepairEvent", 16},
        {"TreasureEvent", 17},
        {"RobberyOpponent", 18},
        {"RobberyOpponents", 19},
        {"Shield", 20},
        {"Unknown", 100},
    }};
};

/// What an offer gives.
enum class OfferType : int {
    Money = 0,
    Energy = 1,
    Chest = 2,
    Ship = 3,
    Reroll = 4,
    BonusWheel = 5,
};
template <>
struct EnumNames<OfferType> {
    static constexpr std::array<std::pair<std::string_view, int>, 6> kNames{{
        {"Money", 0},
        {"Energy", 1},
        {"Chest", 2},
        {"Ship", 3},
        {"Reroll", 4},
        {"BonusWheel", 5},
    }};
};

/// How a limited offer is limited.
enum class LimitType : int {
    Daily = 0,
    Unique = 1,
};
template <>
struct EnumNames<LimitType> {
    static constexpr std::array<std::pair<std::string_view, int>, 2> kNames{{
        {"Daily", 0},
        {"Unique", 1},
    }};
};

/// What earns tournament coins.
enum class RuleType : int {
    Coin = 0,
    AttackSuccess = 1,
    AttackShielded = 2,
    RobberyPart = 3,
    RobberyPerfect = 4,
    Shield = 5,
    Bottle = 6,
    Fuel = 7,
    Build = 8,
    TourCoin = 9,
    CoinPack = 10,
};
template <>
struct EnumNames<RuleType> {
    static constexpr std::array<std::pair<std::string_view, int>, 11> kNames{{
        {"Coin", 0},
        {"AttackSuccess", 1},
        {"AttackShielded", 2},
        {"RobberyPart", 3},
        {"RobberyPerfect", 4},
        {"Shield", 5},
        {"Bottle", 6},
        {"Fuel", 7},
        {"Build", 8},
        {"TourCoin", 9},
        {"CoinPack", 10},
    }};
};

/// The symbols of the slot machine and the kinds of spin result.
enum class SlotType : int {
    Coin = 0,
    Energy = 1,
    Shield = 2,
    Robbery = 3,
    Attack = 4,
    Fuel = 5,
    Event = 6,
    TourCoin = 7,
    CoinPack = 8,
    None = 100,
};
template <>
struct EnumNames<SlotType> {
    static constexpr std::array<std::pair<std::string_view, int>, 10> kNames{{
        {"Coin", 0},
        {"Energy", 1},
        {"Shield", 2},
        {"Robbery", 3},
        {"Attack", 4},
        {"Fuel", 5},
        {"Event", 6},
        {"TourCoin", 7},
        {"CoinPack", 8},
        {"None", 100},
    }};
};

/// The race leagues, with the same numbers as on the wire; the names double as chest ids and text keys.
enum class League : int {
    Losers = 0,
    IronLeague = 1,
    CopperLeague = 2,
    SteelLeague = 3,
    SilverLeague = 4,
    GoldLeague = 5,
    PlatinumLeague = 6,
    DiamondLeague = 7,
    AllStarLeague = 8,
    UniverseChampions = 9,
};
template <>
struct EnumNames<League> {
    static constexpr std::array<std::pair<std::string_view, int>, 10> kNames{{
        {"Losers", 0},
        {"IronLeague", 1},
        {"CopperLeague", 2},
        {"SteelLeague", 3},
        {"SilverLeague", 4},
        {"GoldLeague", 5},
        {"PlatinumLeague", 6},
        {"DiamondLeague", 7},
        {"AllStarLeague", 8},
        {"UniverseChampions", 9},
    }};
};

}  // namespace sr
