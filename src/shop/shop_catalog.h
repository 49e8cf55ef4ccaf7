#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class MProject;
class MShip;
class MShopOffer;
class MSoftOffer;

/// What the shop page shows of one pack: which badges it wears and what its texts say. Built from the offer
/// records alone, so the page only copies it onto an entry.
struct ShopLot {
    const MShopOffer* offer = nullptr;
    /// The normal pack a sale twin stands for; the pack itself otherwise.
    const MShopOffer* base = nullptr;
    bool profitable = false;
    /// Whether the discount badge shows: it needs a number.
    bool showDiscount = false;
    /// The discount badge's number; none when there is nothing to compare with.
    std::optional<int> discount;
    bool sale = false;
    bool energyIcon = false;
    bool moneyIcon = false;
    /// What the pack gives: coins as a plain amount, anything else with the energy unit.
    std::string name;
    /// What the normal pack gives, the struck-out text of a sale twin.
    std::string oldPrice;
};

/// What the shop page shows of one coin-priced chest.
struct ChestLot {
    const MSoftOffer* offer = nullptr;
    /// 1-based, as the coin pack offered for a shortfall counts it.
    int position = 0;
    bool profitable = false;
    /// A chest's id is also the key of its name.
    std::string name;
    std::string price;
    /// The coin pack offered when the player's coins do not reach the price.
    std::string shortfallPack;
};

/// What the shop page shows of one ship for sale.
struct ShipLot {
    const MShopOffer* offer = nullptr;
    /// The ship the entry sells; none when the configuration lacks it.
    const MShip* ship = nullptr;
    /// Only a ship faster than the player's own is offered.
    bool shown = false;
    bool profitable = false;
};

/// The records that make the tabs of the page. A sale swaps the packs for their twins and lists every chest.
struct ShopTabs {
    std::vector<const MShopOffer*> soft;
    std::vector<const MShopOffer*> energy;
    std::vector<const MSoftOffer*> chests;
};

/// The rules of the shop's catalogue: which records make each tab and how each entry is labelled.
class ShopCatalog {
public:
    static constexpr const char* kPrefix = "com.marlowind.";
    static constexpr const char* kSoftFamily = "com.marlowind.soft";
    static constexpr const char* kEnergyFamily = "com.marlowind.energy";
    static constexpr const char* kChestPackFamily = "com.marlowind.offer.soft.chest";
    static constexpr int kSalePercent = 50;

    using PriceOf = std::function<double(const MShopOffer&)>;

    /// The shop entries of a family in document order: the normal packs, or only their sale twins.
    [[nodiscard]] static std::vector<const MShopOffer*> Family(const MProject& project, std::string_view family,
                                                               bool sale);
    /// The coin-priced chests of the page: those named "Shop.Chest" unless `all`.
    [[nodiscard]] static std::vector<const MSoftOffer*> Chests(const MProject& project, bool all);
    /// The ships for sale, in document order.
    [[nodiscard]] static std::vector<const MShopOffer*> Ships(const MProject& project);
    /// The packs and chests of the page, in or out of a sale.
    [[nodiscard]] static ShopTabs Tabs(const MProject& project, bool sale);

    /// The labels of a row of packs. Outside a sale each pack's discount is how much less a unit costs than in
    /// the first pack of the row; in a sale every twin shows the fixed sale discount. The last pack is the best
    /// value.
    [[nodiscard]] static std::vector<ShopLot> Lots(const MProject& project, const std::vector<const MShopOffer*>& packs,
                                                   bool sale, const PriceOf& price);
    /// The labels of the chests, in their order on the page; the last is the best value.
    [[nodiscard]] static std::vector<ChestLot> ChestLots(const std::vector<const MSoftOffer*>& chests);
    /// The ships for sale against the player's `own` ship; without one, against the configuration's default ship.
    [[nodiscard]] static std::vector<ShipLot> ShipLots(const MProject& project, const MShip* own);
    /// Whether `money` pays for the chest; otherwise the page offers coins instead of buying.
    [[nodiscard]] static bool Affordable(std::int64_t money, const MSoftOffer& chest);

    /// A sale twin's id without its ".special"; any other id unchanged.
    [[nodiscard]] static std::string BaseId(std::string_view id);
    /// The coin pack sold when coins run short for the chest at 1-based `position` of the page.
    [[nodiscard]] static std::string ChestPackId(int position);
    /// "1,234,567", also where the language groups digits with spaces.
    [[nodiscard]] static std::string FormatPrice(std::int64_t amount);
};

}  // namespace sr
