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
#include "scenes/race/windows/race_result_row.h"
#include "session/sailrace_handler.h"

namespace sr {

class Label;
class Node;
class UIElement;

/// The end of a race: the finish banner over the final table with the prizes of each place, one window whose
/// button hides it. Its closing tells the server, waits for the prize chest, shows the league change unless the
/// league stays, and returns to the race map.
class SailraceEndController : public Component {
public:
    static Reactive<bool> IsActive;

    // Set by the scene.
    std::vector<RaceResultRow> _rows;
    Ref<Label> _banner;
    /// Beside the banner: one mark per prize place (first place first) in the prize places' frame, and the frame
    /// for every other place.
    std::array<Ref<Node>, 3> _prizePlaces;
    Ref<Node> _withPrizePlaces;
    Ref<Node> _withoutPrizePlaces;
    Ref<Node> _withoutHistory;
    Ref<Node> _description;
    Ref<UIElement> _element;

    void Show(const std::shared_ptr<EndSailrace>& record);
    /// Tells the player's friends of the place won.
    void ShareFact();

protected:
    void OnStart() override;

private:
    void Closed();
    void AfterChest();
    void Complete();

    std::shared_ptr<EndSailrace> _current;
    Subscription _chestWait;
    Subscription _closeWait;
    Subscription _leagueWait;
};

}  // namespace sr
