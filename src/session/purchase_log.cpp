/*
 * Keeps the open purchases in Items and mirrors them as one JSON text on the device. Log and
 * Remove change the list and then rewrite the whole text, so Load must run before them: otherwise
 * the first Store would overwrite what an earlier run left.
 */
#include "session/purchase_log.h"

#include <algorithm>

#include "base/json.h"
#include "base/log.h"
#include "platform/preferences.h"

namespace sr {

std::vector<PurchaseLog::PurchaseLogItem> PurchaseLog::Items;

void PurchaseLog::Log(const std::string& offer, const std::string& receipt) {
    if (receipt.empty()) return;
    const PurchaseLogItem item{offer, receipt};
    // Offer and receipt both count: the same offer with another receipt is a second purchase and
    // gets its own entry.
    if (std::find(Items.begin(), Items.end(), item) != Items.end()) return;
    Items.push_back(item);
    Store();
}

void PurchaseLog::Remove(const std::string& offer, const std::string& receipt) {
    const PurchaseLogItem item{offer, receipt};
    if (std::erase(Items, item) > 0) Store();
}

void PurchaseLog::Store() {
    auto& prefs = Preferences::Device();
    if (Items.empty()) {
        // Read takes the missing key as an empty log, not as a broken one.
        prefs.Delete(Key);
    } else {
        Json items = Json::array();
        for (const auto& item : Items) items.push_back(Json{{"Offer", item.Offer}, {"Receipt", item.Receipt}});
        prefs.SetText(Key, WriteJson(Json{{"Items", items}}));
    }
    prefs.Save();
}

std::vector<PurchaseLog::PurchaseLogItem> PurchaseLog::Read() {
    auto& prefs = Preferences::Device();
    const std::string text = prefs.GetText(Key);
    if (text.empty()) return {};
    const auto parsed = ParseJson(text);
    std::vector<PurchaseLogItem> items;
    bool broken = !parsed.Ok() || !parsed.root->is_object();
    if (!broken) {
        const auto list = parsed.root->find("Items");
        if (list == parsed.root->end() || !list->is_array()) {
            broken = true;
        } else {
            for (const auto& entry : *list) {
                const auto offer =
                    entry.is_object() ? AsString(entry.contains("Offer") ? &entry["Offer"] : nullptr) : std::nullopt;
                const auto receipt = entry.is_object()
                                         ? AsString(entry.contains("Receipt") ? &entry["Receipt"] : nullptr)
                                         : std::nullopt;
                // One entry without both texts condemns the whole log; entries already read are
                // discarded too, so callers never get a partial list.
                if (!offer || !receipt) {
                    broken = true;
                    break;
                }
                items.push_back({*offer, *receipt});
            }
        }
    }
    // Deleting the text at once keeps the next start from meeting the same error.
    if (broken) {
        sr::Log::Error("purchase log: the stored log is unreadable and is dropped");
        prefs.Delete(Key);
        prefs.Save();
        return {};
    }
    return items;
}

void PurchaseLog::Load() {
    Items.clear();
    Items = Read();
}

}  // namespace sr
