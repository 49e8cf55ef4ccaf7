/*
 * Acts as the notification system for the desktop, with one JSON document as its whole state.
 * Scheduling, cancelling and registering edit that document in memory and mark it changed. A
 * repeating check moves due entries from the plan to the fired list, writes the document if it is
 * marked, and only then tells listeners. The id counter is part of the document, so numbering
 * carries on after a restart.
 */
#include "platform/local/local_notification_center.h"

#include <chrono>
#include <limits>
#include <stdexcept>

#include "base/clock.h"
#include "base/log.h"
#include "base/main_thread.h"

namespace sr {
namespace {

// Keeps the entries of a JSON list that `drop` does not take.
template <class Drop>
bool Remove(Json& list, Drop drop) {
    Json keep = Json::array();
    for (const auto& entry : list) {
        if (!drop(entry)) keep.push_back(entry);
    }
    // Compared before the move below, which takes the contents of `keep`. The sizes differ exactly
    // when an entry was dropped, so `Cancel` can skip a write that would change nothing.
    const bool changed = keep.size() != list.size();
    list = std::move(keep);
    return changed;
}

constexpr Seconds kCheckPeriod{1.0};

// The keys must match those `FromJson` reads: a stored record that lacks one makes the constructor
// set the whole file aside.
Json ToJson(std::int32_t id, const LocalNotification& n) {
    return {{"id", id},
            {"channel", n.channelId},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"fireTime", n.fireTime}};
}

// Throws for a record of the wrong shape.
FiredNotification FromJson(const Json& j) {
    FiredNotification out;
    out.id = j.at("id").get<std::int32_t>();
    out.notification.channelId = j.at("channel").get<std::string>();
    out.notification.title = j.at("title").get<std::string>();
    out.notification.text = j.at("text").get<std::string>();
    out.notification.smallIcon = j.at("smallIcon").get<std::string>();
    out.notification.largeIcon = j.at("largeIcon").get<std::string>();
    out.notification.fireTime = j.at("fireTime").get<std::int64_t>();
    return out;
}

Json EmptyState() {
    return {{"nextId", 1}, {"channels", Json::array()}, {"planned", Json::array()}, {"fired", Json::array()}};
}

}  // namespace

LocalNotificationCenter::LocalNotificationCenter() : _state(_file.Load()) {
    try {
        if (_state.empty()) {
            _state = EmptyState();
        } else {
            (void)_state.at("nextId").get<std::int32_t>();
            // Every record is converted once and the result thrown away. The other methods then
            // use `[]` and `FromJson` on these lists without checks of their own, so a bad record
            // has to be found here.
            for (const char* list : {"planned", "fired"}) {
                for (const auto& entry : _state.at(list)) (void)FromJson(entry);
            }
            for (const auto& channel : _state.at("channels")) (void)channel.at("id").get<std::string>();
        }
    } catch (const std::exception& e) {
        _file.SetAside(e.what());
        _state = EmptyState();
    }
    MainThread::Every(
        _scope, kCheckPeriod, [this] { FireDue(); }, TimeKind::Unscaled);
}

LocalNotificationCenter::~LocalNotificationCenter() {
    Flush();
}

std::optional<NotificationChannel> LocalNotificationCenter::GetChannel(const std::string& id) const {
    for (const auto& c : _state["channels"]) {
        if (c.value("id", std::string()) != id) continue;
        return NotificationChannel{id, c.value("name", std::string()), c.value("description", std::string()),
                                   c.value("importance", 3), c.value("enabled", true)};
    }
    return std::nullopt;
}

void LocalNotificationCenter::RegisterChannel(const NotificationChannel& channel) {
    Json& channels = _state["channels"];
    // An older entry with the same id goes first, so registering twice replaces the channel
    // instead of listing it twice.
    Remove(channels, [&](const Json& c) { return c.value("id", std::string()) == channel.id; });
    channels.push_back({{"id", channel.id},
                        {"name", channel.name},
                        {"description", channel.description},
                        {"importance", channel.importance},
                        {"enabled", channel.enabled}});
    Save();
}

std::int32_t LocalNotificationCenter::Schedule(const LocalNotification& notification) {
    // A missing channel only earns a warning; the notification is planned all the same.
    if (!GetChannel(notification.channelId)) {
        Log::Warn("notifications: no channel \"{}\" for \"{}\"", notification.channelId, notification.title);
    }
    const std::int32_t id = _state["nextId"].get<std::int32_t>();
    // The counter wraps instead of overflowing: after 2147483647 the next id is 1.
    _state["nextId"] = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
    _state["planned"].push_back(ToJson(id, notification));
    Save();
    return id;
}

void LocalNotificationCenter::Cancel(std::int32_t id) {
    if (Remove(_state["planned"], [id](const Json& n) { return n.value("id", 0) == id; })) Save();
}

void LocalNotificationCenter::CancelAll() {
    if (_state["planned"].empty()) return;
    _state["planned"] = Json::array();
    Save();
}

std::vector<FiredNotification> LocalNotificationCenter::Planned() const {
    std::vector<FiredNotification> out;
    for (const auto& n : _state["planned"]) out.push_back(FromJson(n));
    return out;
}

std::vector<FiredNotification> LocalNotificationCenter::Fired() const {
    std::vector<FiredNotification> out;
    for (const auto& n : _state["fired"]) out.push_back(FromJson(n));
    return out;
}

void LocalNotificationCenter::FireDue() {
    // Read once, so that all entries of a check are judged against the same moment.
    const std::int64_t now = Clock::LocalNow();
    std::vector<FiredNotification> due;
    Json keep = Json::array();
    for (const auto& n : _state["planned"]) {
        // An entry is due at its exact time: with `now` at 100, a fire time of 100 fires and 101
        // stays. Times that passed while the program was closed fire at the first check.
        if (n.value("fireTime", std::int64_t{0}) <= now) {
            due.push_back(FromJson(n));
            _state["fired"].push_back(n);
        } else {
            keep.push_back(n);
        }
    }
    // The write is still needed here, since `Schedule`, `Cancel` and `RegisterChannel` only mark
    // the document.
    if (due.empty()) {
        Flush();
        return;
    }
    _state["planned"] = std::move(keep);
    // New entries were added at the back, so the oldest go from the front: 19 kept and 3 due make
    // 22, and the first two are dropped.
    Json& fired = _state["fired"];
    while (fired.size() > kFiredKept) fired.erase(fired.begin());
    Save();
    Flush();
    // Listeners run last and over a separate list, so they may schedule or cancel freely; such
    // changes wait for the next check. Cancelling an entry of this same batch no longer stops it.
    for (const auto& n : due) {
        Log::Info("notifications: \"{}\" fired", n.notification.title);
        _onFired.Raise(n);
    }
}

// Only marks the document; `Flush` does the writing, so many changes between two checks cost one
// write.
void LocalNotificationCenter::Save() {
    _dirty = true;
}

void LocalNotificationCenter::Flush() {
    if (!_dirty) return;
    _dirty = false;
    (void)_file.Save(_state);
}

}  // namespace sr
