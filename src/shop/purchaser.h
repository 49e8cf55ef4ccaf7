#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sr {

enum class TypePurchase : int { Cash = 0, Video = 1, IAP = 2 };

enum class ResultPurchase : int { Succeded = 0, Failed = 1, DontRequired = 2, Bought = 3 };

/// What one article costs and how it is paid.
struct PurchaseSpec {
    std::string id;
    TypePurchase type = TypePurchase::Cash;
    std::int64_t cost = 0;
};

/// The articles bought so far, by id.
struct PurchaseContainer {
    std::vector<std::string> bought;
    [[nodiscard]] bool Contains(const std::string& id) const;
};

/// A small purse that buys articles for cash it holds: an article is bought once, and only cash purchases are its
/// business; videos and store purchases are paid elsewhere.
class Purchaser {
public:
    std::int64_t cash = 0;
    PurchaseContainer container;
    /// After every attempt to buy for cash, with its result.
    std::function<void(const PurchaseSpec&, ResultPurchase)> onBuy;
    /// After the cash and the bought articles changed.
    std::function<void()> onChange;

    ResultPurchase Buy(const PurchaseSpec& article);
};

}  // namespace sr
