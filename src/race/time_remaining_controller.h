#pragma once

#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;

/// The race's time-remaining label: it follows the time left to the race's end and hides while there is none.
class TimeRemainingController : public SailraceHandler {
public:
    // Set by the scene.
    Ref<Label> _timer;

protected:
    void AfterStart() override;

private:
    bool _showed = false;
};

}  // namespace sr
