/*
 * Turns a chest the player holds into rewards. OpenChest takes the id off the pending list, finds
 * the matching record in the project document, rolls the chance of each item and hands what drops
 * to Credit, which changes the PlayerState. Card items pass through DrawCard first, once per card,
 * so that each result names one concrete card. The returned list keeps the record's order and also
 * holds dropped items of types for which Credit changes nothing.
 */
#include "server/rules/chests.h"

#include <algorithm>

#include "server/rules/collections.h"
#include "server/rules/energy.h"
#include "server/rules/pets.h"
#include "server/rules/shop.h"
#include "server/rules/spin.h"

namespace sr::server {
namespace {

// The position in this table is the type number, so its order has to stay in step with ItemType:
// "Card" stands at index 17 and kCard is 17. Inserting a name in the middle would shift every type
// after it.
constexpr const char* kItemTypes[] = {"Money",  "Energy",   "Shield",     "Fuel",         "Boost",     "FreeUpgrades",
                                      "Ship",   "Wind",     "Repair",     "Offer",        "Smuggling", "EnergyLimit",
                                      "Avatar", "TourCoin", "Reroll",     "Coupon",       "OneDayVip", "Card",
                                      "Food",   "Xp",       "BonusWheel", "SailracePoint"};
enum ItemType {
    kMoney = 0,
    kEnergy = 1,
    kShield = 2,
    kFreeUpgrades = 5,
    kRepair = 8,
    kEnergyLimit = 11,
    kAvatar = 12,
    kReroll = 14,
    kOneDayVip = 16,
    kCard = 17,
    kFood = 18,
    kXp = 19
};
constexpr int kMaxCardsPerChest = 9;
constexpr double kAlways = 100.0;

// Accepts the type as a number or as a name from the table. A missing type means Money; an unknown
// name or any other JSON kind gives -1, which OpenChest skips.
int ItemTypeOf(const nlohmann::ordered_json& item) {
    auto type = item.find("type");
    if (type == item.end()) return kMoney;
    if (type->is_number_integer()) return type->get<int>();
    if (!type->is_string()) return -1;
    const std::string name = type->get<std::string>();
    for (int i = 0; i < static_cast<int>(std::size(kItemTypes)); ++i) {
        if (name == kItemTypes[i]) return i;
    }
    return -1;
}

// At most nine digits are accepted, so the largest value is 999999999, which fits a 32-bit int and
// keeps std::stoi from throwing. Empty text, signs and spaces give no id.
std::optional<int> CardId(const std::string& text) {
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

// A card item of a chest names one card ("typeId") or a set's room ("room", the ship's current room when absent),
// whose card is drawn.
std::string DrawCard(const nlohmann::ordered_json& project, const nlohmann::ordered_json& item, int currentRoom,
                     RandomSource& random) {
    // A named card wins over the draw from a room's set. An empty result means that no card was
    // found, and OpenChest then leaves that card out.
    std::string typeId = item.value("typeId", std::string());
    if (!typeId.empty()) return typeId;
    auto sets = project.find("collections");
    if (sets == project.end() || !sets->is_array() || sets->empty()) return {};
    const int room = item.value("room", currentRoom);
    for (const auto& set : *sets) {
        if (!set.is_object() || set.value("room", -1) != room) continue;
        const auto cards = set.value("items", nlohmann::ordered_json::array());
        if (cards.empty()) return {};
        const auto& card = cards[Random::Below(random, cards.size())];
        return std::to_string(card.value("id", 0));
    }
    return {};
}

// A missing or non-numeric chance counts as 0, so such an item never drops.
double ChanceOf(const nlohmann::ordered_json& item) {
    auto chance = item.find("chance");
    return chance != item.end() && chance->is_number() ? chance->get<double>() : 0.0;
}

// Credits what this server keeps of an item; races, cards, pets and the rest are kept by their own features.
void Credit(PlayerState& state, const nlohmann::ordered_json& project, const ChestItem& item, TimePoint now) {
    switch (item.type) {
        case kMoney: state.money += item.count; break;
        case kEnergy: GainEnergy(state, static_cast<int>(item.count), now); break;
        case kShield:
            // A win stops at the cap: with a cap of 3, a player who holds 2 shields and wins 4
            // ends with 3.
            state.shields = std::min<int>(ShieldCap(state), state.shields + static_cast<int>(item.count));
            break;
        case kFreeUpgrades: state.ship.freeUpgrades += static_cast<int>(item.count); break;
        // The count plays no part here, since damage is a flag and one repair clears it.
        case kRepair: state.ship.engine.damaged = false; break;
        case kOneDayVip: GrantDayVip(state, project, static_cast<int>(item.count), now); break;
        case kEnergyLimit: state.energyLimit += static_cast<int>(item.count); break;
        case kReroll: state.features["rerolls"] = state.features.value("rerolls", 0) + item.count; break;
        case kAvatar: state.purchaseArticles.push_back(item.typeId); break;
        case kFood:
        case kXp: GainPetPool(state, item.type == kFood, item.count); break;
        case kCard:
            if (auto card = CardId(item.typeId)) GainCard(state, *card, 1);
            break;
        default: break;
    }
}

}  // namespace

std::optional<OpenedChest> OpenChest(PlayerState& state, const nlohmann::ordered_json& project, const std::string& id,
                                     RandomSource& random, TimePoint now) {
    // Only the one entry found here is erased below, so a second chest with the same id stays
    // pending.
    const auto held = std::find(state.chests.begin(), state.chests.end(), id);
    if (held == state.chests.end()) return std::nullopt;
    const nlohmann::ordered_json* record = nullptr;
    if (auto chests = project.find("chests"); chests != project.end() && chests->is_array()) {
        for (const auto& chest : *chests) {
            // The loop runs on after a match, so the last of several records with this id is the
            // one used.
            if (chest.is_object() && chest.value("id", std::string()) == id) record = &chest;
        }
    }
    state.chests.erase(held);
    OpenedChest opened{id, {}};
    if (!record) return opened;  // a chest without a record opens empty rather than staying stuck
    auto items = record->find("items");
    if (items == record->end() || !items->is_array()) return opened;
    for (const auto& item : *items) {
        if (!item.is_object()) continue;
        const double chance = ChanceOf(item);
        // Chances are compared in hundredths of a percent: 2.5 becomes 250, and the rolls 0 to 249
        // out of 10000 let the item through. At 100 or more the item drops without using up a
        // random number.
        if (chance < kAlways && static_cast<double>(Random::Below(random, 10000)) >= chance * 100.0) continue;
        ChestItem drawn{ItemTypeOf(item), item.value("typeId", std::string()), item.value("count", std::int64_t{0})};
        if (drawn.type < 0) continue;
        if (drawn.type == kCard) {
            // Each card is an item of its own, and they stand together so that they turn over as one group.
            const std::int64_t cards = std::clamp<std::int64_t>(drawn.count, 1, kMaxCardsPerChest);
            // A count of 0 still gives one card and a count of 12 gives nine. Each pass draws
            // anew, so a room's set can yield the same card more than once.
            for (std::int64_t i = 0; i < cards; ++i) {
                ChestItem card{kCard, DrawCard(project, item, state.ship.currentRoom, random), 1};
                if (card.typeId.empty()) continue;
                Credit(state, project, card, now);
                opened.items.push_back(card);
            }
            continue;
        }
        // An avatar is credited by its typeId alone, so without one there is nothing to give.
        if (drawn.type == kAvatar && drawn.typeId.empty()) continue;
        Credit(state, project, drawn, now);
        opened.items.push_back(drawn);
    }
    return opened;
}

}  // namespace sr::server
