#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "base/lifetime.h"
#include "engine/render/texture.h"

namespace sr {

/// Loads files by address off the main thread and hands the results back on it, through the main thread's queue.
/// A load never ends inside the call that starts it, not even a failed one: its ending runs in a later
/// `MainThread::RunDue`. Every load is bound to an owner; when the owner ends first, the load ends unheard.
class AssetLoader {
public:
    using Failed = std::function<void(const std::string& error)>;

    /// Reads and decodes a picture file.
    static void LoadPixels(const std::string& address, Owner& owner, std::function<void(PixelImage&)> done,
                           Failed failed);
    /// Reads a whole file as text (bytes as they stand).
    static void LoadText(const std::string& address, Owner& owner, std::function<void(std::string&)> done,
                         Failed failed);

    /// Runs `work` on a loading thread, then `finish` on the main thread, while `owner` lives.
    static void Run(Owner& owner, std::function<void()> work, std::function<void()> finish);

    /// Waits until the loading threads have nothing left to do; the endings then wait in the main thread's queue.
    /// For tests and for a loading screen that must finish.
    static void WaitIdle();
    /// Loads started and not yet delivered.
    [[nodiscard]] static std::size_t Pending();
    /// Loads still queued or being worked on; a finished one waits on the main thread's queue for its delivery.
    [[nodiscard]] static std::size_t Working();
};

}  // namespace sr
