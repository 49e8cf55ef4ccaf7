/*
 * Turns race state and protocol records into what a player reads: fuel units, speeds, distances,
 * countdowns and table rows. The functions keep no state of their own; they read the static state
 * of SailraceManager, ShipManager and GameModel at the moment of the call, so a text goes stale as
 * soon as that state changes. The forms that take an end moment first reduce it to a span with
 * Current and then format it, which makes an unset or passed end come out as an empty text. The
 * two table builders fill new containers and leave the given race or board as it was.
 */
#include "race/sailrace_util.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "base/clock.h"
#include "config/game_model.h"
#include "config/localization.h"
#include "config/m_util.h"
#include "config/records/m_game_item.h"
#include "config/records/m_league.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "config/util_formating.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/profile_service.h"
#include "ship/ship_manager.h"

namespace sr {

constexpr const char* kSpeedKey = "Sailrace.Statistics.Speed.Value";
constexpr const char* kDistanceKey = "Sailrace.Statistics.Distance.Value";
constexpr const char* kRemainingKey = "Sailrace.RemainingTimeFormat";
constexpr const char* kFinishTimerKey = "Sailrace.RemainingTimeToFinishTimer";

std::int64_t SailraceUtil::Id(const Protocol::SailraceShip& ship) {
    return ProfileUtils::Id(ship.Target());
}

Protocol::SailraceShip* SailraceUtil::SailraceShip(const Protocol::Target& target) {
    return SailraceManager::Ship(ProfileUtils::Id(target));
}

bool SailraceUtil::IsOwner(const Protocol::SailraceShip& ship) {
    return ProfileUtils::IsOwner(ship.Target());
}

const MShip* SailraceUtil::Model(const Protocol::Ship* ship) {
    if (!GameModel::Project) return nullptr;
    return ship ? GameModel::Project->Ship(ship->Id()) : GameModel::Project->Default();
}

// Falls back twice: no ship gives the default record through Model, and a ship whose id finds no
// record takes the default here. 0 means that no model is loaded.
int SailraceUtil::MaxSpeed(const Protocol::Target* target) {
    if (!GameModel::IsLoad || !GameModel::Project) return 0;
    const MShip* model = Model(target && target->HasShip() ? &target->Ship() : nullptr);
    if (!model) model = GameModel::Project->Default();
    return model ? model->MaxSpeed() : 0;
}

int SailraceUtil::FuelCount(const Protocol::SailraceShip& ship) {
    const int fuelTime = GameModel::Project ? GameModel::Project->FuelTime : 0;
    if (fuelTime <= 0) return 0;
    // Rounds up, so a unit that is partly burnt still counts: with a fuel time of 30, a fuel of 31
    // shows 2 units and 60 shows 2 as well.
    return static_cast<int>(std::ceil(static_cast<float>(ship.Fuel()) / static_cast<float>(fuelTime)));
}

std::string SailraceUtil::SpeedText(const Protocol::SailraceShip* ship) {
    return MUtil::Tr(kSpeedKey, ship ? ship->Speed() : 0);
}

std::string SailraceUtil::DistanceText(const Protocol::SailraceShip* ship) {
    return MUtil::Tr(kDistanceKey, UtilFormating::GetMoneyString(ship ? ship->Distance() : 0),
                     UtilFormating::GetMoneyString(RaceLength()));
}

std::string SailraceUtil::ItemCount(const MGameItem& item) {
    if (item.Type == ItemType::Money && item.TypeId == "Sailrace") {
        const float multiplier = RoomPrizeMultiplier().value_or(1.0f);
        // The cast drops the fraction: a prize of 15 at a multiplier of 1.5 is 22.5 and shows as
        // 22. Until the room is known the multiplier is 1.
        return UtilFormating::GetMoneyString(static_cast<std::int64_t>(static_cast<float>(item.Count) * multiplier));
    }
    return item.CountText();
}

std::optional<float> SailraceUtil::RoomPrizeMultiplier() {
    if (!ShipManager::RoomModel) return std::nullopt;
    return ShipManager::RoomModel->MultiplierPrizeQuests;
}

int SailraceUtil::RaceLength() {
    // A negative distance in the record becomes 0, which DistanceFraction and the ship emulation
    // take as having no race length.
    return SailraceManager::Model ? std::max(0, SailraceManager::Model->Distance) : 0;
}

float SailraceUtil::DistanceFraction(const Protocol::SailraceShip* ship) {
    const int length = RaceLength();
    if (!ship || length <= 0) return 0.0f;
    return std::clamp(static_cast<float>(ship->Distance()) / static_cast<float>(length), 0.0f, 1.0f);
}

SailraceUtil::TimeLeft SailraceUtil::Current(const std::optional<std::int64_t>& end) {
    if (!end) return std::nullopt;
    const std::int64_t left = *end - Clock::UtcNow();
    // The passed moment itself counts as over. A rest shorter than a millisecond is still a value,
    // a span of zero, and formats as zeros, not as an empty text.
    if (left <= 0) return std::nullopt;
    return std::chrono::duration_cast<Span>(Ticks(left));
}

std::string SailraceUtil::Format(const TimeLeft& span, const std::string& key) {
    if (!span) return {};
    // The dereferenced span matches the Span overload exactly, so that one is chosen; passing the
    // optional on would call this function again without end.
    return Format(*span, key);
}

std::string SailraceUtil::Format(Span span, const std::string& key) {
    using namespace std::chrono;
    const auto totalHours = duration_cast<hours>(span).count();
    const auto minutesPart = duration_cast<minutes>(span).count() % 60;
    const auto secondsPart = duration_cast<seconds>(span).count() % 60;
    if (key.empty()) return fmt::format("{:02}:{:02}:{:02}", totalHours, minutesPart, secondsPart);
    // The key's text gets days, hours and minutes in this order and no seconds: 26:05:03 is passed
    // as 1, 2 and 5.
    return MUtil::Tr(key, totalHours / 24, totalHours % 24, minutesPart);
}

std::string SailraceUtil::FormatShort(const TimeLeft& span) {
    using namespace std::chrono;
    if (!span) return {};
    // Whole days are lost here, so 26 hours would read as 2. RemainingTime therefore comes here
    // only with spans below a day.
    const auto hoursPart = duration_cast<hours>(*span).count() % 24;
    const auto minutesPart = duration_cast<minutes>(*span).count() % 60;
    const auto secondsPart = duration_cast<seconds>(*span).count() % 60;
    if (hoursPart <= 0) return fmt::format("{:02}:{:02}", minutesPart, secondsPart);
    return fmt::format("{:02}:{:02}:{:02}", hoursPart, minutesPart, secondsPart);
}

std::string SailraceUtil::RemainingTime(const TimeLeft& span) {
    using namespace std::chrono;
    if (!span) return {};
    // Exactly 24 hours already takes the key's text, with 1 day, 0 hours and 0 minutes; one second
    // less reads "23:59:59".
    if (*span >= hours(24)) return Format(*span, kRemainingKey);
    return FormatShort(span);
}

std::string SailraceUtil::SailraceRemainingTimeFormat(const std::optional<std::int64_t>& end) {
    return Format(Current(end), kRemainingKey);
}

std::string SailraceUtil::SailraceRemainingTimeFormat(const TimeLeft& span) {
    return Format(span, kRemainingKey);
}

std::string SailraceUtil::SailraceRemainingTimeToFinishTimer(const std::optional<std::int64_t>& end) {
    return Format(Current(end), kFinishTimerKey);
}

std::string SailraceUtil::SailraceRemainingTimeToFinishTimer(const TimeLeft& span) {
    return Format(span, kRemainingKey);
}

std::string SailraceUtil::SailraceTime(const std::optional<std::int64_t>& end, const std::string& key) {
    return Format(Current(end), key);
}

std::shared_ptr<Protocol::SailraceHistory> SailraceUtil::History(const Protocol::Sailrace& race) {
    auto history = std::make_shared<Protocol::SailraceHistory>();
    history->SetId(race.Id());
    history->SetLeague(race.League());
    std::vector<const Protocol::SailraceShip*> placed;
    std::vector<const Protocol::SailraceShip*> unplaced;
    // Place 0 means not placed yet. Sorting the two groups apart keeps each order consistent:
    // places 2, 0, 1 come out as 1, 2, 0. Ships that tie stay in the race's order. The pointers
    // reach into the race's own list, which must not change before the rows are built.
    for (const auto& ship : race.Ships()) (ship.Place() != 0 ? placed : unplaced).push_back(&ship);
    std::stable_sort(placed.begin(), placed.end(), [](auto* a, auto* b) { return a->Place() < b->Place(); });
    std::stable_sort(unplaced.begin(), unplaced.end(), [](auto* a, auto* b) { return a->Distance() > b->Distance(); });
    placed.insert(placed.end(), unplaced.begin(), unplaced.end());
    for (const auto* ship : placed) {
        auto* player = history->Players().Add();
        player->SetId(Id(*ship));
        player->SetProfile(ship->Target().Profile());
        player->SetDistance(ship->Distance());
    }
    return history;
}

std::string SailraceUtil::PlayerName(const Protocol::Profile& profile) {
    const std::string& name = profile.Name();
    // An unnamed profile of someone else stays empty; only the player's own gets a text.
    if (name.empty()) return ProfileUtils::IsOwner(profile) ? MUtil::Tr("Sailrace.Race.You") : name;
    std::string key = "Rival.";
    for (const char c : name) {
        // Punctuation is dropped as well as spaces, so "Sea-Wolf 7" looks up "Rival.SeaWolf7". The
        // cast is needed because isalnum is undefined for negative char values, which bytes of
        // non-ASCII names can be.
        if (std::isalnum(static_cast<unsigned char>(c))) key += c;
    }
    // Looked up in the table itself: a player's own name has no text, and asking for it must not count as missing.
    const auto& texts = Localization::GetFullSectionLocalization();
    const auto found = texts.find(key);
    return found != texts.end() ? found->second : name;
}

std::vector<Protocol::LeaderBoardPlayer> SailraceUtil::RatingEntries(const Protocol::LeaderBoard& board,
                                                                     const Protocol::Profile* own) {
    std::vector<Protocol::LeaderBoardPlayer> entries(board.Items().begin(), board.Items().end());
    const bool listed = std::any_of(entries.begin(), entries.end(),
                                    [](const auto& entry) { return ProfileUtils::IsOwner(entry.Profile()); });
    // The player's row is appended before the sort, so it moves to its rank by points; the stable
    // sort leaves it behind listed players with equal points.
    if (own && !listed) {
        auto& added = entries.emplace_back();
        added.SetProfile(*own);
        added.SetPoints(board.OwnerPoints());
        added.SetProgress(board.OwnerProgress());
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.Points() > b.Points(); });
    return entries;
}

}  // namespace sr
