#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/records/game_enums.h"
#include "config/records/m_bet.h"
#include "config/records/m_bonus_wheel.h"
#include "config/records/m_chest.h"
#include "config/records/m_collection_set.h"
#include "config/records/m_daily_bonus.h"
#include "config/records/m_dropped_result.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_offer.h"
#include "config/records/m_pet.h"
#include "config/records/m_quest.h"
#include "config/records/m_ship.h"
#include "config/records/m_tournament.h"
#include "config/records/m_tutorial.h"

namespace sr {

template <class T>
using Records = std::vector<std::unique_ptr<T>>;

/// The game's content and balance: every record of the configuration document's "project" object, with the look-ups
/// the features use. Look-ups give the first match in list order, or null.
class MProject : public Record {
public:
    static constexpr int MaxViewRooms = 13;

    /// Builds every record; links between records are registered as late links and run by the model index.
    explicit MProject(const Json& project);

    int FreeAddedSpinPrize = 0;
    std::chrono::minutes FreeAddedSpinPeriod{0};
    int SucceedAttackPrize = 0;
    int ShieldAttackPrize = 0;
    int Boost = 0;
    int FuelTime = 0;
    int SailraceTutorActivation = 0;
    int TournamentActivation = 0;
    int BonusWheelActivation = 0;
    int BonusWheelPremiumMultiplier = 0;
    std::optional<std::string> Version;  // "androidVersion"

    Records<MShip> Ships;
    Records<MDroppedResult> DropResults;
    Records<MEvent> Events;
    Records<MChest> Chests;
    Records<MQuest> Quests;
    Records<MQuestGroup> QuestGroups;
    Records<MRewardMania> RewardManias;
    Records<MShipRoom> Rooms;
    Records<MSubscription> Subscriptions;
    Records<MShopOffer> Shop;
    Records<MPromo> Promos;  // highest price first
    Records<MLimitedOffer> Limited;
    Records<MSoftOffer> Soft;
    Records<MLeague> Leagues;
    Records<MBet> Bet;
    Records<MTournament> Tournaments;
    Records<MTournamentSteps> TournamentSteps;
    Records<MDailyBonus> DailyBonus;
    Records<MCollectionSet> Collections;
    Records<MPet> Pets;
    Records<MPetLevel> PetsLevel;
    Records<MBonusWheel> BonusWheel;
    MLimitedOffer* DynamicOffer = nullptr;
    MLimitedOffer* AdsMoneyOffer = nullptr;
    MLimitedOffer* AdsEnergyOffer = nullptr;
    Records<MTutorial> MainTutorial;
    Records<MTutorial> SailraceTutorial;
    Records<MInteractiveCabinTrigger> InteractiveCabinTriggers;
    Records<MCabinResource> CabinResources;

    /// Every step of every quest chain: chains in document order, each deepest step first.
    std::vector<MQuest*> AllQuests;

    [[nodiscard]] MShip* Ship(std::string_view id) const;
    [[nodiscard]] MShip* Default() const { return Ship("ship_default"); }
    [[nodiscard]] MChest* Chest(std::string_view id) const;
    [[nodiscard]] MChest* Chest(int model) const;
    [[nodiscard]] MChest* Chest(sr::League league) const;
    [[nodiscard]] MChest* InviteChest() const { return Chest("Chest.InviteFriends"); }
    [[nodiscard]] MChest* ConnectChest() const { return Chest("Chest.fbconnect_0"); }
    [[nodiscard]] MEvent* Event(EventType type) const;
    [[nodiscard]] MQuest* Quest(std::string_view id) const;
    [[nodiscard]] MQuestGroup* QuestGroup(std::string_view id) const;
    [[nodiscard]] MRewardMania* RewardMania(std::string_view id) const;
    [[nodiscard]] MShopOffer* ShopOffer(std::string_view id) const;
    [[nodiscard]] MSubscription* Subscription(std::string_view id) const;
    [[nodiscard]] MTournament* Tournament(std::string_view id) const;
    [[nodiscard]] MPet* Pet(std::string_view id) const;
    [[nodiscard]] MLimitedOffer* LimitedOffer(std::string_view id) const;
    [[nodiscard]] MLeague* League(sr::League type) const;
    [[nodiscard]] MCollectionSet* Collection(int room) const;
    [[nodiscard]] MCollectionItem* Card(int id) const;
    [[nodiscard]] MPetLevel* PetLevel(int level) const;
    [[nodiscard]] int TutorialStep(std::string_view id) const;
    [[nodiscard]] std::vector<MShopOffer*> ShopOffers(OfferType type, bool special) const;
    [[nodiscard]] std::vector<MShopOffer*> Rerolls() const;
    [[nodiscard]] std::vector<MShopOffer*> BonusWheels() const;
    /// 1, 2, 3 and the bets of the first bracket that holds the energy.
    [[nodiscard]] std::vector<int> Bets(int energy) const;
    /// The rooms on the home-ship map: at most one per art slot, the room at the position last. Fewer rooms than
    /// the map holds give all of them; a position past the list counts as the last room.
    [[nodiscard]] std::vector<MShipRoom*> CurrentRooms(int position) const;
};

}  // namespace sr
