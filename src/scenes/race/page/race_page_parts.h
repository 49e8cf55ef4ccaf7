#pragma once

// The pieces the race page and its windows are put together from: picture and text helpers that share the race's
// look, one table row, the prize items of a chest, and a builder per panel and window.

#include <string>

#include "engine/assets/assets.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/race/windows/race_result_row.h"
#include "scenes/race/windows/sailrace_place_info.h"

namespace sr {
class MapController;
class RaceController;
class SailraceDistantQuestPopup;
class SailraceEndController;
class SailraceFinalChestPopup;
}  // namespace sr

namespace sr::scenes::race_page {

using kit::Place;

inline constexpr const char* kCategory = "Sailrace";

// The page's room between the header and the bottom bar.
inline constexpr float kHeaderHeight = 175;
inline constexpr float kBarHeight = 190;
inline const Place kPageArea{
    {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, (kBarHeight - kHeaderHeight) / 2}, {0, -(kBarHeight + kHeaderHeight)}};

inline constexpr int kLeagues = 10;

inline constexpr int kRows = 8;

/// A race picture by name, sliced when it has borders, else kept to its aspect; it takes no touches.
Image& RacePicture(Node& parent, std::string name, const std::string& sprite, const Place& place);
/// Any sprite kept to its aspect; it takes no touches.
Image& SpriteImage(Node& parent, std::string name, SpritePtr sprite, const Place& place);
/// A fading element of the race's category on `node`.
UIElement& Element(Node& node, std::string name, bool visible = false);
/// A title or body text that follows the language.
Label& LiveTitle(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kTitle);
Label& LiveBody(Node& parent, std::string name, const Place& place, const char* key, float size = kit::sizes::kBody);
/// One row of a race table.
RaceResultRow BuildRow(Node& parent, int index, float width, float y);
/// A tooltip's element, growing in and fading out.
UIElement& TooltipElement(Node& node, std::string name);
/// Three prize items side by side.
SailracePlaceInfo BuildPlaceItems(Node& parent, float tile);

void BuildTrack(Node& panel, RaceController& controller);
void BuildMap(Node& panel, MapController& map);
void BuildEndWindow(Node& windows, SailraceEndController& end);
void BuildLeagueChange(Node& windows, Node& logic);
void BuildPlayerWindow(Node& windows, Node& logic);
void BuildStartWindow(Node& windows, Node& logic);
void BuildResultsPart(Node& page, Node& logic);
void BuildLeaderboard(Node& page, Node& logic);
/// The finish prizes' tooltip in `holder`, hidden until asked for.
SailraceFinalChestPopup& BuildFinishPrizes(Node& holder);
/// The distance quest's tooltip, hidden until asked for; `logic` keeps it.
SailraceDistantQuestPopup& BuildDistanceQuestInfo(Node& panel, Node& logic, std::string name, const Place& place);
void BuildRewards(Node& page, Node& logic);
void BuildLeagueInfo(Node& windows, Node& logic);
void BuildUntilStartBubble(Node& attackPanel, Node& logic);

}  // namespace sr::scenes::race_page
