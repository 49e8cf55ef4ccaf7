/*
 * Applies a rival's attack or robbery to the player's state and records it as news. Both raids
 * change the state directly and pass their item to AddNews, which keeps the list as JSON in the
 * player's features; News turns that list back into items.
 */
#include "server/rules/raided.h"

#include <algorithm>

namespace sr::server {
namespace {

// A robbery takes a tenth of the coins; the news keeps the last twenty raids.
constexpr std::int64_t kRobbedShare = 10;
constexpr std::size_t kMaxNews = 20;

// New items go in at the front, so cutting the tail drops the oldest: a 21st item pushes out the
// one at index 20.
void AddNews(PlayerState& state, const NewsItem& item) {
    auto& news = state.features["news"];
    // A missing entry starts out as null and becomes an empty list here.
    if (!news.is_array()) news = nlohmann::json::array();
    news.insert(news.begin(), nlohmann::json{{"player", item.player},
                                             {"type", static_cast<int>(item.kind)},
                                             {"date", item.dateMs},
                                             {"value", item.value}});
    if (news.size() > kMaxNews) news.erase(news.begin() + static_cast<std::ptrdiff_t>(kMaxNews), news.end());
}

}  // namespace

SufferedRaid SufferAttack(PlayerState& state, std::int64_t raider, RandomSource& random, TimePoint now) {
    SufferedRaid raid;
    raid.news = {raider, NewsKind::Attack, UnixMs(now), 0};
    if (state.shields > 0) {
        --state.shields;
        raid.news.kind = NewsKind::Defend;
    } else {
        std::vector<ShipPart*> sound;
        for (auto& piece : state.ship.pieces) {
            if (piece.level >= 0 && !piece.damaged) sound.push_back(&piece);
        }
        // The engine is a target only when no sound piece is left.
        if (sound.empty() && state.ship.engine.level >= 0 && !state.ship.engine.damaged) {
            sound.push_back(&state.ship.engine);
        }
        // The draw needs at least one candidate; without one the attack still makes news.
        if (!sound.empty()) {
            DamagePart(*sound[Random::Below(random, sound.size())]);
            raid.shipChanged = true;
        }
    }
    AddNews(state, raid.news);
    return raid;
}

SufferedRaid SufferRobbery(PlayerState& state, std::int64_t raider, TimePoint now) {
    SufferedRaid raid;
    // Whole coins, rounded down: 1,239 coins lose 123, and fewer than 10 lose none. A negative
    // balance counts as 0.
    const std::int64_t taken = std::max<std::int64_t>(0, state.money) / kRobbedShare;
    state.money -= taken;
    raid.news = {raider, NewsKind::Robbery, UnixMs(now), taken};
    AddNews(state, raid.news);
    return raid;
}

std::vector<NewsItem> News(const PlayerState& state) {
    std::vector<NewsItem> items;
    const auto news = state.features.find("news");
    if (news == state.features.end() || !news->is_array()) return items;
    for (const auto& item : *news) {
        if (!item.is_object()) continue;
        const int type = item.value("type", 0);
        // Numbers outside the enum are skipped before the cast.
        if (type < 0 || type > static_cast<int>(NewsKind::Defend)) continue;
        items.push_back({item.value("player", std::int64_t{0}), static_cast<NewsKind>(type),
                         item.value("date", std::int64_t{0}), item.value("value", std::int64_t{0})});
    }
    return items;
}

}  // namespace sr::server
