#pragma once

#include <string>
#include <vector>

namespace sr {

/// Real-money purchases that the store has taken and the game server has not answered yet, kept in the device
/// preferences under "purchaseLog" across runs, so that a purchase paid but not credited is sent again at the
/// next complete join. An entry leaves only with the server's answer to it, or when its offer is no longer in the
/// configuration.
class PurchaseLog {
public:
    static constexpr const char* Key = "purchaseLog";

    struct PurchaseLogItem {
        std::string Offer;
        std::string Receipt;
        friend bool operator==(const PurchaseLogItem&, const PurchaseLogItem&) = default;
    };

    /// Appends the purchase and stores the log; an empty receipt, or the same purchase already logged, changes
    /// nothing.
    static void Log(const std::string& offer, const std::string& receipt);
    /// Removes every entry of that purchase; stores when one went.
    static void Remove(const std::string& offer, const std::string& receipt);
    /// Writes the log, or deletes the key when it is empty, and saves the preferences.
    static void Store();
    /// The stored entries in order; none for a missing key. A stored text that is no log is logged, deleted and
    /// read as empty, so that one bad write cannot block every later purchase.
    [[nodiscard]] static std::vector<PurchaseLogItem> Read();
    /// Empties the log in memory, then makes it the stored one.
    static void Load();

    static std::vector<PurchaseLogItem> Items;
};

}  // namespace sr
