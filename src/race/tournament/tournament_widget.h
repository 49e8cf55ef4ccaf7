#pragma once

#include <cstdint>
#include <optional>

#include "base/reactive.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class Node;

/// The tournament widget of the slot page: the tournament's icon, the time left and the player's place; a tap opens
/// the tournament's windows. When coins are won it shows the gain and queues the flying coin ("Coin",
/// "Tournament"); `Blocked` holds the slot machine and its popup queue until that coin has gone. In a tutorial, or
/// when no coin element stands in the scene, nothing is held: the spin's result is still closed. `IsDisabled` is set
/// while the widget is hidden or cannot be used.
class TournamentWidget : public SailraceHandler {
public:
    static Reactive<bool> Blocked;
    static Reactive<bool> IsDisabled;
    static TournamentWidget* Instance;

    // Set by the scene.
    Ref<Node> _root;
    Ref<Image> _icon;
    Ref<Label> _timer;
    Ref<Label> _place;
    /// Behind the place; hidden while there is none to show.
    Ref<Node> _placeBack;
    Ref<Label> _gain;

    /// The rules window before the first coin, the rating afterwards.
    void Open();
    /// A new coin count: the first after a join is only remembered, a higher one shows the gain.
    void HandleCoins(std::int64_t coins);

protected:
    void Init() override;
    void AfterStart() override;
    void CompleteJoin() override;
    void Disconnect() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::optional<std::int64_t> _last;
    Subscription _coins;
    Subscription _coinHidden;
};

}  // namespace sr
