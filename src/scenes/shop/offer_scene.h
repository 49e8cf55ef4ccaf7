#pragma once

namespace sr {
class Node;
class Owner;
}  // namespace sr

namespace sr::scenes {

/// The timed offers over every page: each popup under its manager, its side icon in the left column, and the
/// invite offer beside them; the popup of coins for a cabin upgrade.
void BuildTimedOffers(Node& canvas);
/// Hides a column of side icons while the shop page covers the screen.
void HideUnderShopPage(Owner& owner, Node& icons);
/// The VIP timed offers with their side icons on the right.
void BuildVipOffers(Node& canvas);
/// The VIP banner at the top of a shop tab: subscribe, or claim the daily coins; returns the height it takes.
float BuildVipBanner(Node& tab);
/// The popup of a one-day VIP's benefits.
void BuildGettingVip(Node& canvas);
/// The slot page's shop button with its badge.
void BuildShopButton(Node& page);
/// The hints of free chests the server grants: the churn and the calm gift.
void BuildGiftHints(Node& hints);

}  // namespace sr::scenes
