#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sr {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
    bool enabled = true;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    /// Local time, in ticks since year 1.
    std::int64_t fireTime = 0;
};

/// The platform's local notifications: channels, and notifications planned for a later time. Main thread only.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    [[nodiscard]] virtual std::optional<NotificationChannel> GetChannel(const std::string& id) const = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    /// Plans the notification; returns its id.
    virtual std::int32_t Schedule(const LocalNotification& notification) = 0;
    /// Does nothing for an id that is not planned.
    virtual void Cancel(std::int32_t id) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace sr
