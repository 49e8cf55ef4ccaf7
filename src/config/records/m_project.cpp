/*
 * Builds the content records from one JSON object and answers look-ups over them. The constructor
 * reads each list into owned records and then picks three limited offers by id. Pointers between
 * records are filled afterwards by the late links that the records register, so those pointers and
 * AllQuests are not ready when the constructor returns. The look-ups scan the lists one by one and
 * hand out pointers that the lists still own.
 */
#include "config/records/m_project.h"

#include <algorithm>

namespace sr {

namespace {

// With duplicates the earlier record wins, so the order of a list matters to its look-ups.
template <class T, class Pred>
T* First(const Records<T>& list, Pred pred) {
    for (const auto& item : list) {
        if (pred(*item)) return item.get();
    }
    return nullptr;
}

template <class T>
T* ById(const Records<T>& list, std::string_view id) {
    return First(list, [&](const T& r) { return r.Id == id; });
}

}  // namespace

MProject::MProject(const Json& p)
    : FreeAddedSpinPrize(JsonDataUtil::Int(&p, "freeAddedSpinPrize", 0)),
      FreeAddedSpinPeriod(record::Minutes(p, "freeAddedSpinPeriod")),
      SucceedAttackPrize(JsonDataUtil::Int(&p, "succeedAttackPrize", 0)),
      ShieldAttackPrize(JsonDataUtil::Int(&p, "shieldAttackPrize", 0)),
      Boost(JsonDataUtil::Int(&p, "boost", 0)),
      FuelTime(JsonDataUtil::Int(&p, "fuelTime", 0)),
      SailraceTutorActivation(JsonDataUtil::Int(&p, "sailraceTutorActivation", 0)),
      TournamentActivation(JsonDataUtil::Int(&p, "tournamentActivation", 0)),
      BonusWheelActivation(JsonDataUtil::Int(&p, "bonusWheelActivation", 0)),
      BonusWheelPremiumMultiplier(JsonDataUtil::Int(&p, "bonusWheelPremiumMultiplier", 0)),
      Version(JsonDataUtil::String(&p, "androidVersion", std::nullopt)),
      Ships(record::List<MShip>(p, "ships")),
      DropResults(record::List<MDroppedResult>(p, "dropResults")),
      Events(record::List<MEvent>(p, "events")),
      Chests(record::List<MChest>(p, "chests")),
      Quests(record::List<MQuest>(p, "quests")),
      QuestGroups(record::List<MQuestGroup>(p, "questGroups")),
      RewardManias(record::List<MRewardMania>(p, "rewardMania")),
      Rooms(record::List<MShipRoom>(p, "rooms")),
      Subscriptions(record::List<MSubscription>(p, "subscriptions")),
      Shop(record::List<MShopOffer>(p, "shop")),
      Promos(record::List<MPromo>(p, "promos")) {
    // Stable, so promos with equal prices keep document order. Only the owning pointers move, so a
    // record's address, which late links may hold, stays the same.
    std::stable_sort(Promos.begin(), Promos.end(), [](const auto& a, const auto& b) { return a->Price > b->Price; });
    Limited = record::List<MLimitedOffer>(p, "limited");
    Soft = record::List<MSoftOffer>(p, "soft");
    Leagues = record::List<MLeague>(p, "leagues");
    Bet = record::List<MBet>(p, "bet");
    Tournaments = record::List<MTournament>(p, "tournaments");
    TournamentSteps = record::List<MTournamentSteps>(p, "tournamentSteps");
    DailyBonus = record::List<MDailyBonus>(p, "dailyBonus");
    Collections = record::List<MCollectionSet>(p, "collections");
    Pets = record::List<MPet>(p, "pets");
    PetsLevel = record::List<MPetLevel>(p, "petsLevel");
    BonusWheel = record::List<MBonusWheel>(p, "bonusWheel");
    // These three search Limited, so they must come after it is filled; an id that is not listed
    // gives null.
    DynamicOffer = LimitedOffer("adsDynamic");
    AdsMoneyOffer = LimitedOffer("adsMoney");
    AdsEnergyOffer = LimitedOffer("adsEnergy");
    MainTutorial = record::List<MTutorial>(p, "mainTutorial");
    SailraceTutorial = record::List<MTutorial>(p, "sailraceTutorial");
    InteractiveCabinTriggers = record::List<MInteractiveCabinTrigger>(p, "interactiveCabinTriggers");
    CabinResources = record::List<MCabinResource>(p, "cabinResources");
}

MShip* MProject::Ship(std::string_view id) const {
    return ById(Ships, id);
}
MChest* MProject::Chest(std::string_view id) const {
    return ById(Chests, id);
}
// Links look chests up this way; an unknown number gives null, which the link then stores.
MChest* MProject::Chest(int model) const {
    return First(Chests, [&](const MChest& c) { return c.Model == model; });
}
// League chests are found by naming: the chest's id has to equal the league's enum name.
MChest* MProject::Chest(sr::League league) const {
    return Chest(EnumText::Name(league));
}
MEvent* MProject::Event(EventType type) const {
    return First(Events, [&](const MEvent& e) { return e.Type == type; });
}

// Quests holds only the first step of each chain, so each chain is walked to reach the later
// steps.
MQuest* MProject::Quest(std::string_view id) const {
    for (const auto& quest : Quests) {
        for (MQuest* step : quest->Chain()) {
            if (step->Id == id) return step;
        }
    }
    return nullptr;
}

MQuestGroup* MProject::QuestGroup(std::string_view id) const {
    return ById(QuestGroups, id);
}
MRewardMania* MProject::RewardMania(std::string_view id) const {
    return ById(RewardManias, id);
}
MShopOffer* MProject::ShopOffer(std::string_view id) const {
    return ById(Shop, id);
}
MSubscription* MProject::Subscription(std::string_view id) const {
    return ById(Subscriptions, id);
}
MTournament* MProject::Tournament(std::string_view id) const {
    return ById(Tournaments, id);
}
MPet* MProject::Pet(std::string_view id) const {
    return ById(Pets, id);
}
MLimitedOffer* MProject::LimitedOffer(std::string_view id) const {
    return ById(Limited, id);
}
MLeague* MProject::League(sr::League type) const {
    return First(Leagues, [&](const MLeague& l) { return l.Type == type; });
}
MCollectionSet* MProject::Collection(int room) const {
    return First(Collections, [&](const MCollectionSet& c) { return c.Room == room; });
}

// Searches the sets in order, so an id used in two sets gives the earlier set's card.
MCollectionItem* MProject::Card(int id) const {
    for (const auto& set : Collections) {
        if (MCollectionItem* card = First(set->Items, [&](const MCollectionItem& c) { return c.Id == id; }))
            return card;
    }
    return nullptr;
}

MPetLevel* MProject::PetLevel(int level) const {
    return First(PetsLevel, [&](const MPetLevel& l) { return l.Level == level; });
}

// The main tutorial wins when both lists have the id; 0 is returned when neither does.
int MProject::TutorialStep(std::string_view id) const {
    if (const MTutorial* step = ById(MainTutorial, id)) return step->Step;
    if (const MTutorial* step = ById(SailraceTutorial, id)) return step->Step;
    return 0;
}

// The flag selects rather than adds: false gives only plain offers, true only sale entries, both
// in shop order.
std::vector<MShopOffer*> MProject::ShopOffers(OfferType type, bool special) const {
    std::vector<MShopOffer*> offers;
    for (const auto& offer : Shop) {
        if (offer->Type == type && offer->IsSpecialOffer() == special) offers.push_back(offer.get());
    }
    return offers;
}

// Unlike ShopOffers, takes plain and sale entries alike.
std::vector<MShopOffer*> MProject::Rerolls() const {
    std::vector<MShopOffer*> offers;
    for (const auto& offer : Shop) {
        if (offer->Type == OfferType::Reroll) offers.push_back(offer.get());
    }
    return offers;
}

std::vector<MShopOffer*> MProject::BonusWheels() const {
    std::vector<MShopOffer*> offers;
    for (const auto& offer : Shop) {
        if (offer->Type == OfferType::BonusWheel) offers.push_back(offer.get());
    }
    return offers;
}

// Both ends of a bracket count as inside: with a bracket of 10 to 20 and counts 5 and 10, energy
// 20 gives 1, 2, 3, 5, 10. Outside the brackets only 1, 2, 3 remain. Repeated values are not
// removed.
std::vector<int> MProject::Bets(int energy) const {
    std::vector<int> bets{1, 2, 3};
    if (const MBet* bet = First(Bet, [&](const MBet& b) { return b.MinEnergy <= energy && energy <= b.MaxEnergy; })) {
        bets.insert(bets.end(), bet->Count.begin(), bet->Count.end());
    }
    return bets;
}

std::vector<MShipRoom*> MProject::CurrentRooms(int position) const {
    const int count = int(Rooms.size());
    std::vector<MShipRoom*> rooms;
    if (count == 0) return rooms;
    // Clamped first so that the indexing below stays inside the list: with 20 rooms, position 25
    // becomes 19.
    position = std::min(position, count - 1);
    // Early positions give the start of the list without comparing art slots: with 20 rooms,
    // position 5 gives rooms 0 to 12.
    if (position < MaxViewRooms) {
        for (int i = 0; i < std::min(count, MaxViewRooms); ++i) rooms.push_back(Rooms[i].get());
        return rooms;
    }
    // The room at the position goes in first, so it claims its art slot before any earlier room.
    rooms.push_back(Rooms[position].get());
    // Walks back until 13 rooms are held or the list runs out; with distinct slots, position 15
    // collects 15 down to 3.
    for (int i = position - 1; i >= 0 && int(rooms.size()) < MaxViewRooms; --i) {
        const int index = Rooms[i]->Index;
        // A slot already taken by a later room is skipped, so fewer than 13 rooms may come back.
        if (std::none_of(rooms.begin(), rooms.end(), [&](const MShipRoom* r) { return r->Index == index; })) {
            rooms.push_back(Rooms[i].get());
        }
    }
    // Collected last room first, so turning the list round restores list order.
    std::reverse(rooms.begin(), rooms.end());
    return rooms;
}

}  // namespace sr
