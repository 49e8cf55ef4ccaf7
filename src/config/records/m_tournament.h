#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/m_identifiable.h"

namespace sr {

class MChest;

/// What earns tournament coins, and how many.
class MTournamentRule : public Record {
public:
    explicit MTournamentRule(const Json& node);

    int Prize = 0;
    RuleType Type = RuleType::Coin;
};

/// A tournament: its coin rules and the prize chests of places 1 to 10.
class MTournament : public MIdentifiable {
public:
    static constexpr int kPrizePlaces = 10;

    /// Every tournament needs a TourCoin rule; without one the load stops.
    explicit MTournament(const Json& node);

    std::vector<std::unique_ptr<MTournamentRule>> Rules;
    int CoinsValue = 0;  // the prize of the first TourCoin rule
    std::vector<MChest*> Chests;

    /// The id of the prize chest of a place: the tournament's id, ".", the place.
    [[nodiscard]] std::string ChestId(int place) const { return Id + "." + std::to_string(place); }
};

/// One rung of a tournament's step ladder.
class MTournamentStep : public Record {
public:
    explicit MTournamentStep(const Json& node);

    int Value = 0;
    bool Final = false;
    MChest* Prize = nullptr;
    int Index = 0;
};

class MTournamentSteps : public MIdentifiable {
public:
    explicit MTournamentSteps(const Json& node);

    std::vector<std::unique_ptr<MTournamentStep>> Steps;
};

}  // namespace sr
