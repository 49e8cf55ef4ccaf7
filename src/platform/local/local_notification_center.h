#pragma once

#include <cstdint>
#include <vector>

#include "base/event.h"
#include "base/json.h"
#include "base/lifetime.h"
#include "platform/local/state_file.h"
#include "platform/services/local_notifications.h"

namespace sr {

/// A notification that came due, as the desktop shows it.
struct FiredNotification {
    std::int32_t id = 0;
    LocalNotification notification;
};

/// Local notifications on the desktop. Channels and planned notifications live in "services/notifications.json",
/// so a plan survives restarts; once a second (unscaled time) every planned notification whose time has come
/// fires: it leaves the plan, joins the most recent `Fired` list and raises `OnFired` for a scene to show.
/// Reminders are planned anew many times a minute, so changes reach the file at that check (and when the center
/// ends), never once per call on the main thread. Main thread only.
class LocalNotificationCenter final : public LocalNotifications {
public:
    static constexpr std::size_t kFiredKept = 20;

    LocalNotificationCenter();
    ~LocalNotificationCenter() override;
    LocalNotificationCenter(const LocalNotificationCenter&) = delete;
    LocalNotificationCenter& operator=(const LocalNotificationCenter&) = delete;

    [[nodiscard]] std::optional<NotificationChannel> GetChannel(const std::string& id) const override;
    void RegisterChannel(const NotificationChannel& channel) override;
    std::int32_t Schedule(const LocalNotification& notification) override;
    void Cancel(std::int32_t id) override;
    void CancelAll() override;

    /// Planned notifications, by id.
    [[nodiscard]] std::vector<FiredNotification> Planned() const;
    /// The newest fired notifications, oldest first.
    [[nodiscard]] std::vector<FiredNotification> Fired() const;
    [[nodiscard]] const Event<FiredNotification>& OnFired() const { return _onFired; }

    /// Fires what is due now and writes what changed; the timer calls it, tests may too.
    void FireDue();

private:
    void Save();
    void Flush();

    // The game plans its reminders anew at every join and again every second or so while it plays: the plan is
    // written at each check without a flush to the disk, which would stall that frame.
    StateFile _file{"notifications.json", false};
    Json _state;
    bool _dirty = false;
    Event<FiredNotification> _onFired;
    Scope _scope;
};

}  // namespace sr
