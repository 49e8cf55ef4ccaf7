/*
 * Builds the configuration's offers, each constructor running its base first so that every level
 * reads its own keys from the same JSON object. What an offer gives is looked up by id on request.
 * A shop offer instead finds its sale twin once, in a late link.
 */
#include "config/records/m_offer.h"

#include <cmath>

#include <fmt/format.h>

#include "config/game_model.h"
#include "config/records/m_project.h"

namespace sr {

// This Type is an enum and hides the base's text field of the same name.
MOffer::MOffer(const Json& node)
    : MIdentifiable(node),
      Type(record::Enum<OfferType>(node, "type")),
      Count(JsonDataUtil::Int(&node, "count", 0)),
      TypeId(record::Text(node, "typeId")) {}

// Null for any other offer type, before a project exists, or when no chest has the id; this
// matches the chest's id, not its model number.
MChest* MOffer::Chest() const {
    return Type == OfferType::Chest && GameModel::Project ? GameModel::Project->Chest(TypeId) : nullptr;
}

MShip* MOffer::Ship() const {
    return Type == OfferType::Ship && GameModel::Project ? GameModel::Project->Ship(TypeId) : nullptr;
}

MPurchase::MPurchase(const Json& node)
    : MOffer(node),
      Apple(record::Text(node, "apple")),
      Google(record::Text(node, "google")),
      Price(JsonDataUtil::Float(&node, "price", 0)) {}

MTrigger::MTrigger(const Json& node)
    : MPurchase(node),
      ActionTime(record::Minutes(node, "actionTime")),
      RestartTime(record::Minutes(node, "restartTime")),
      TriggerTimeout(JsonDataUtil::Int(&node, "triggerTimeout", 0)) {}

MSubscription::MSubscription(const Json& node)
    : MTrigger(node),
      AddSpins(JsonDataUtil::Int(&node, "addSpins", 0)),
      AttackRobberyPrize(JsonDataUtil::Int(&node, "attackRobberyPrize", 0)),
      FreeSpinsBoost(JsonDataUtil::Int(&node, "freeSpinsBoost", 0)),
      DailyMoney(JsonDataUtil::Int(&node, "dailyMoney", 0)),
      Fuel(JsonDataUtil::Int(&node, "fuel", 0)),
      Shield(JsonDataUtil::Int(&node, "shield", 0)),
      Period(JsonDataUtil::Int(&node, "period", 0)) {}

MShopOffer::MShopOffer(const Json& node) : MPurchase(node) {
    // A sale twin stops here: it neither looks for a twin of its own nor needs a dot in its id.
    if (IsSpecialOffer()) return;
    const auto dot = Id.rfind('.');
    if (dot == std::string::npos) throw JsonReadError(fmt::format("shop offer \"{}\" has no \".\" in its id", Id));
    // For example, "pack.coins.3" becomes "pack.coins.special.3".
    std::string twinId = Id.substr(0, dot) + ".special" + Id.substr(dot);
    record::Link([this, twinId = std::move(twinId)] {
        Special = GameModel::Project->ShopOffer(twinId);
        // Count is a divisor below, so it has to be above zero; equal counts leave the bonus
        // untouched.
        if (Special && Count > 0 && Special->Count != Count) {
            // The bonus is stored on the twin: with 200 here and 300 there, a hundredth is 2, 300
            // / 2 is 150, and the bonus is 50.
            const float hundredth = float(Count) / 100.0f;
            Special->Bonus = std::fabs(100.0f - float(Special->Count) / hundredth);
        }
    });
}

MPromo::MPromo(const Json& node)
    : MTrigger(node),
      Group(record::Text(node, "group")),
      Background(record::Text(node, "background")),
      Icon(record::Text(node, "icon")),
      Priority(JsonDataUtil::Int(&node, "priority", 0)),
      EnergyValue(JsonDataUtil::Int(&node, "energyValue", 0)),
      Discount(JsonDataUtil::Int(&node, "discount", 0)) {
    // A positive number is minutes and -1 marks a one-time promo; 0 or another negative number
    // leaves both fields at their defaults.
    const int cooldown = JsonDataUtil::Int(&node, "cooldown", 0);
    if (cooldown > 0) {
        Cooldown = std::chrono::minutes(cooldown);
    } else if (cooldown == -1) {
        IsUnique = true;
    }
}

MLimitedOffer::MLimitedOffer(const Json& node)
    : MOffer(node),
      LimitType(record::Enum<sr::LimitType>(node, "limitType")),
      LimitCount(JsonDataUtil::Int(&node, "limitCount", 0)) {}

MSoftOffer::MSoftOffer(const Json& node) : MOffer(node), Price(JsonDataUtil::Int(&node, "price", 0)) {}

}  // namespace sr
