#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "race/end_sailrace.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;

/// A league's card: its cup, name, what the places do and the prize multiplier.
class LeagueInfoController : public Component {
public:
    static LeagueInfoController* Instance;

    // Set by the scene.
    Ref<Image> _cup;
    Ref<Label> _name;
    Ref<Label> _prize;

    void OpenInfo(int league);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sr
