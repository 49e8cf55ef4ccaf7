#pragma once

#include <string>

#include "base/event.h"

namespace sr {

/// The rewarded-video service. A showing ends with `Rewarded` then `Closed` when watched through, `Closed` alone
/// when left early, or `ShowFailed`. Every event is raised on the main thread on a later frame than the call that
/// caused it, so a caller may ask first and subscribe after.
class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    /// Checks the service's set-up and logs what is wrong.
    virtual void ValidateIntegration() = 0;
    /// `appKey` names the game in the service.
    virtual void Start(const std::string& appKey) = 0;
    [[nodiscard]] virtual bool IsAvailable() const = 0;
    virtual void Show() = 0;
    /// The app was paused or resumed.
    virtual void SetPaused(bool paused) = 0;

    [[nodiscard]] const Event<>& Rewarded() const { return _rewarded; }
    [[nodiscard]] const Event<>& Closed() const { return _closed; }
    [[nodiscard]] const Event<std::string>& ShowFailed() const { return _showFailed; }
    [[nodiscard]] const Event<bool>& AvailabilityChanged() const { return _availabilityChanged; }

protected:
    Event<> _rewarded;
    Event<> _closed;
    Event<std::string> _showFailed;
    Event<bool> _availabilityChanged;
};

}  // namespace sr
