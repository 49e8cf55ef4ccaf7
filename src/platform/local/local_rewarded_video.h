#pragma once

#include "base/lifetime.h"
#include "platform/local/sheet_desk.h"
#include "platform/services/rewarded_video.h"

namespace sr {

/// The rewarded videos of the desktop: no video plays and nothing is tracked. A showing is a sheet that the
/// player finishes (rewarded, then closed) or closes early (closed). A video is available from the frame after
/// `Start`; every event is raised on a later frame than the call or answer that caused it.
class LocalRewardedVideo final : public RewardedVideo {
public:
    void ValidateIntegration() override;
    void Start(const std::string& appKey) override;
    [[nodiscard]] bool IsAvailable() const override { return _available; }
    void Show() override;
    void SetPaused(bool paused) override;

    [[nodiscard]] SheetDesk& Sheets() { return _sheets; }

private:
    void SetAvailable(bool available);

    bool _started = false;
    bool _available = false;
    bool _showing = false;
    bool _paused = false;
    SheetDesk _sheets;
    Scope _scope;
};

}  // namespace sr
