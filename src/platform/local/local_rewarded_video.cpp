/*
 * Stands a two-button sheet in for a video and raises the events a real showing would. `Start`
 * makes a video available, `Show` opens the sheet, and the answer comes back as events on a posted
 * task. The `_showing` flag spans from the call to that task, so showings cannot overlap.
 */
#include "platform/local/local_rewarded_video.h"

#include "base/log.h"
#include "base/main_thread.h"

namespace sr {

void LocalRewardedVideo::ValidateIntegration() {
    Log::Info("video: local stand-in, nothing to check");
}

void LocalRewardedVideo::Start(const std::string& appKey) {
    if (_started) return;
    _started = true;
    Log::Info("video: started (key of {} characters)", appKey.size());
    MainThread::Post(_scope, [this] { SetAvailable(true); });
}

void LocalRewardedVideo::SetAvailable(bool available) {
    // Raises the event on a real change only.
    if (_available == available) return;
    _available = available;
    _availabilityChanged.Raise(available);
}

void LocalRewardedVideo::SetPaused(bool paused) {
    _paused = paused;
}

void LocalRewardedVideo::Show() {
    if (!_available || _showing) {
        const std::string reason = _showing ? "a video is already showing" : "no video available";
        MainThread::Post(_scope, [this, reason] { _showFailed.Raise(reason); });
        return;
    }
    _showing = true;
    Sheet sheet;
    sheet.key = "Video";
    sheet.title = "Rewarded video";
    sheet.text =
        "A video would play here. Watch it to the end for the reward. No advert is shown and nothing is "
        "tracked.";
    sheet.buttons = {"Finish", "Close early"};
    _sheets.Open(std::move(sheet), [this](std::optional<std::size_t> button) {
        // Just the first button earns the reward; an answer without a button counts as closing
        // early.
        const bool rewarded = button == 0;
        MainThread::Post(_scope, [this, rewarded] {
            // Cleared before the events, so a listener may call `Show` again at once.
            _showing = false;
            if (rewarded) _rewarded.Raise();
            _closed.Raise();
        });
    });
}

}  // namespace sr
