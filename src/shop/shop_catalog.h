#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sr {

class MProject;
class MShopOffer;
class MSoftOffer;

/// What the shop page shows of one pack: which badges it wears and what its texts say. Built from the offer
/// records alone, so the page only copies it onto an entry.
struct ShopLot {
    const MShopOffer* offer = nullptr;
    /// The normal pack a sale twin stands for; the pack itself otherwise.
    const MShopOffer* base = nullptr;
    bool profitable = false;
    bool showDiscount = false;
    /// The discount badge's number; none when there is nothing to compare with.
    std::optional<int> discount;
    bool sale = false;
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

    /// The labels of a row of packs. Outside a sale each pack's discount is how much less a unit costs than in
    /// the first pack of the row; in a sale every twin shows the fixed sale discount. The last pack is the best
    /// value.
    [[nodiscard]] static std::vector<ShopLot> Lots(const MProject& project, const std::vector<const MShopOffer*>& packs,
                                                   bool sale, const PriceOf& price);

    /// A sale twin's id without its ".special"; any other id unchanged.
    [[nodiscard]] static std::string BaseId(std::string_view id);
    /// The coin pack sold when coins run short for the chest at 1-based `position` of the page.
    [[nodiscard]] static std::string ChestPackId(int position);
    /// "1,234,567", also where the language groups digits with spaces.
    [[nodiscard]] static std::string FormatPrice(std::int64_t amount);
};

}  // namespace sr
