/*
 * Turns the project's offer records into the tabs and labelled entries of the shop page. The
 * selection functions pick records by id or type and keep their order in the project; the lot
 * functions then label such a list, and because they judge "first" and "last" by position, the
 * order they are given decides the discount base and the best value. Nothing is cached here, and
 * the results hold plain pointers into the project's records, so they must not outlive it.
 */
#include "shop/shop_catalog.h"

#include <cmath>

#include "base/text.h"
#include "config/m_util.h"
#include "config/records/m_offer.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"

namespace sr {
namespace {

constexpr std::string_view kSpecial = ".special";

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

std::vector<const MShopOffer*> ShopCatalog::Family(const MProject& project, std::string_view family, bool sale) {
    const std::string saleFamily = std::string(family) + std::string(kSpecial);
    std::vector<const MShopOffer*> out;
    for (const auto& offer : project.Shop) {
        const bool special = Contains(offer->Id, "special");
        // A normal pack is dropped when "special" stands anywhere in its id, not just after the
        // family, so "com.marlowind.soft.special.1" appears in a sale only.
        if (sale ? StartsWith(offer->Id, saleFamily) : (StartsWith(offer->Id, family) && !special)) {
            out.push_back(offer.get());
        }
    }
    return out;
}

std::vector<const MSoftOffer*> ShopCatalog::Chests(const MProject& project, bool all) {
    std::vector<const MSoftOffer*> out;
    for (const auto& offer : project.Soft) {
        if (all || Contains(offer->Id, "Shop.Chest")) out.push_back(offer.get());
    }
    return out;
}

std::vector<const MShopOffer*> ShopCatalog::Ships(const MProject& project) {
    std::vector<const MShopOffer*> out;
    for (const auto& offer : project.Shop) {
        if (offer->Type == OfferType::Ship) out.push_back(offer.get());
    }
    return out;
}

ShopTabs ShopCatalog::Tabs(const MProject& project, bool sale) {
    return {.soft = Family(project, kSoftFamily, sale),
            .energy = Family(project, kEnergyFamily, sale),
            .chests = Chests(project, sale)};
}

std::vector<ShopLot> ShopCatalog::Lots(const MProject& project, const std::vector<const MShopOffer*>& packs, bool sale,
                                       const PriceOf& price) {
    std::vector<ShopLot> out;
    double firstUnitPrice = 0;
    for (std::size_t i = 0; i < packs.size(); ++i) {
        const MShopOffer& offer = *packs[i];
        ShopLot lot;
        lot.offer = &offer;
        lot.sale = sale;
        // A pack with no separate normal record stands for itself, so the base is never null and
        // its count can be read below.
        const MShopOffer* base = project.ShopOffer(BaseId(offer.Id));
        lot.base = base ? base : &offer;
        lot.profitable = i + 1 == packs.size();
        lot.energyIcon = Contains(offer.Id, "energy");
        lot.moneyIcon = Contains(offer.Id, "soft");
        const std::string unit = offer.Type == OfferType::Money ? "" : " " + MUtil::Tr("Shop.Energy");
        lot.name = FormatPrice(offer.Count) + unit;
        lot.oldPrice = FormatPrice(lot.base->Count) + unit;
        if (sale) {
            lot.discount = kSalePercent;
        } else if (offer.Count > 0) {
            // With a first pack of 1.00 for 100 units and a later one of 5.00 for 600, the unit
            // prices are 0.01 and about 0.0083, so the later pack costs 83.3 percent as much per
            // unit and its discount of 16.7 is cut to 16.
            const double unitPrice = price(offer) / offer.Count;
            if (i == 0) {
                firstUnitPrice = unitPrice;
            } else if (firstUnitPrice > 0) {
                // A pack without a count, or a free first pack, gives nothing to compare with: no number.
                lot.discount = static_cast<int>(std::fabs(100 - unitPrice * 100 / firstUnitPrice));
            }
        }
        lot.showDiscount = (i > 0 || sale) && lot.discount.has_value();
        out.push_back(lot);
    }
    return out;
}

std::vector<ChestLot> ShopCatalog::ChestLots(const std::vector<const MSoftOffer*>& chests) {
    std::vector<ChestLot> out;
    for (std::size_t i = 0; i < chests.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        out.push_back({.offer = chests[i],
                       .position = position,
                       .profitable = i + 1 == chests.size(),
                       .name = MUtil::Tr(chests[i]->Id),
                       .price = FormatPrice(chests[i]->Price),
                       .shortfallPack = ChestPackId(position)});
    }
    return out;
}

std::vector<ShipLot> ShopCatalog::ShipLots(const MProject& project, const MShip* own) {
    if (!own) own = project.Default();
    const auto ships = Ships(project);
    std::vector<ShipLot> out;
    for (std::size_t i = 0; i < ships.size(); ++i) {
        const MShip* ship = ships[i]->Ship();
        // Each record gets an entry even when its ship is missing or too slow; it is only marked
        // as not shown. The speed test is strict, so the player's own ship and equally fast ones
        // stay hidden, while with neither an own nor a default ship all existing ships show.
        out.push_back({.offer = ships[i],
                       .ship = ship,
                       .shown = ship && (!own || own->Speed < ship->Speed),
                       .profitable = i + 1 == ships.size()});
    }
    return out;
}

bool ShopCatalog::Affordable(std::int64_t money, const MSoftOffer& chest) {
    return money >= chest.Price;
}

std::string ShopCatalog::BaseId(std::string_view id) {
    std::string out(id);
    // Only the first ".special" is cut, wherever it stands: "com.marlowind.soft.special.1" becomes
    // "com.marlowind.soft.1".
    if (const auto at = out.find(kSpecial); at != std::string::npos) out.erase(at, kSpecial.size());
    return out;
}

std::string ShopCatalog::ChestPackId(int position) {
    return std::string(kChestPackFamily) + std::to_string(position);
}

std::string ShopCatalog::FormatPrice(std::int64_t amount) {
    const bool negative = amount < 0;
    // The negation is done unsigned because the lowest 64-bit value has no positive counterpart in
    // the signed type.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left. The test on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

}  // namespace sr
