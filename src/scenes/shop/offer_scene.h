#pragma once

namespace sr {
class Node;
}

namespace sr::scenes {

/// The timed offers over every page: each popup under its manager, its side icon in the left column, and the
/// invite offer beside them; the popup of coins for a cabin upgrade.
void BuildTimedOffers(Node& canvas);
/// The hints of free chests the server grants: the churn and the calm gift.
void BuildGiftHints(Node& hints);

}  // namespace sr::scenes
