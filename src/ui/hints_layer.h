#pragma once

#include <deque>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "session/sailrace_handler.h"

namespace sr {

class HintsLayer;

/// A popup shown after login one at a time (the daily bonus, the chest offers). A concrete hint decides in
/// `CompleteJoin` whether to `Activate`, and ends its turn with `Deactivate`.
class Hint : public Component {
public:
    virtual void Init() {}
    virtual void CompleteJoin() {}
    /// Hides the hint, then `AfterDeactivate` and `Disconnect`.
    virtual void DoDisconnect();
    virtual void Disconnect() {}
    virtual void AfterDeactivate() {}

    void Activate();
    void Deactivate();
};

/// The queue of hints: the hints are the layer's children, the head of the queue is the one on screen.
/// `IsEnable` stays true while hints are pending or not yet decided, so that other parts of the screen wait.
class HintsLayer : public SailraceHandler {
public:
    static HintsLayer* Instance;
    static Reactive<bool> IsEnable;

    void Activate(Hint& hint);
    void Deactivate(Hint& hint);
    void Next();
    [[nodiscard]] std::size_t Queued() const { return _queue.size(); }

protected:
    void Init() override;
    void CompleteJoin() override;
    void NotInTutorial() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    std::vector<Hint*> _hints;
    std::deque<Hint*> _queue;
};

/// Hides its node while hints are pending and shows it again once they are done.
class DisableWhenHints : public Component {
protected:
    void OnCreate() override;
};

}  // namespace sr
