#pragma once

#include <cstddef>
#include <functional>

#include "engine/scene/component.h"

namespace Corvex {

/// The hand-over of network work to the main thread, throttled to one action a frame: every incoming frame, every
/// disconnect tail and the client's own log lines take a turn each, in the order they were queued. Any thread
/// may queue; the client's per-frame update runs the head. An action that throws is logged and dropped, and the
/// next one runs in the next frame. The queue lasts the whole process and is never cleared. The component that
/// drains it must be kept across scene loads and run at any time scale.
class EventProcessor : public sr::Component {
public:
    ~EventProcessor() override = default;

    /// Appends `action`; never runs it inside this call and never blocks.
    static void QueueEvent(std::function<void()> action);

    /// Once a frame, on the main thread: runs at most one queued action.
    virtual void Update();

    [[nodiscard]] static std::size_t QueuedCount();

protected:
    void OnFrame() override { Update(); }
};

}  // namespace Corvex
