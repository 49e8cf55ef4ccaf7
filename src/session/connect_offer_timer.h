#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace sr {

/// When the social-network connect offer may be shown: an action period in which it stands on screen, then a
/// restart period before a new trigger may open it again. Instants are UTC ticks; the state is kept as one text
/// so that it survives a restart of the game.
class ConnectOfferTimer {
public:
    /// How long an opened offer stays, and how long after that before it may open again.
    static constexpr std::int64_t kActionTicks = 3LL * 3600 * 10'000'000;
    static constexpr std::int64_t kRestartTicks = 10LL * 60 * 10'000'000;

    [[nodiscard]] bool IsActive(std::int64_t now) const { return _action && now < *_action; }
    [[nodiscard]] bool CanRestart(std::int64_t now) const { return !_restart || now >= *_restart; }
    /// Opens the offer for `tag` when it is not open and its restart time has passed; false otherwise.
    bool Reset(const std::string& tag, std::int64_t now);
    [[nodiscard]] std::int64_t Left(std::int64_t now) const { return IsActive(now) ? *_action - now : 0; }
    [[nodiscard]] const std::string& Tag() const { return _tag; }

    [[nodiscard]] std::string Save() const;
    /// The state saved by `Save`; a text that does not read as one gives a closed offer.
    static ConnectOfferTimer Load(const std::string& saved);

private:
    std::optional<std::int64_t> _action;
    std::optional<std::int64_t> _restart;
    std::string _tag;
};

}  // namespace sr
