#pragma once

#include <optional>

#include "base/event.h"
#include "engine/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "meta/quests/quest_manager.h"

namespace sr {

class Node;

/// The coins that fly from the middle of the screen to the HUD's coin counter when a VIP subscription pays its
/// daily coins, and the queueing of the VIP animations: the coins, and the fuel and shield limits the
/// subscription unlocks. The coins of a VIP flight wait until the slot page is shown.
class ChestItemsEffect : public Component {
public:
    static ChestItemsEffect* Instance;

    /// Stops the running flights and starts the VIP flight when one is due, else the plain one.
    void StartFlyToHud();

    [[nodiscard]] bool Vip() const { return _vip; }
    [[nodiscard]] bool Flying() const { return _flight.Running(); }

    // Set by the scene.
    Ref<Node> _moneyToHudAnimation;
    Ref<Node> _toFlightToHUDAnimationAnchor;
    Ref<Node> _vipToFlightToHUDAnimationAnchor;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void AfterPrefs();
    void QueueVip();
    Routine Fly(bool vip);

    Vec2 _initPos{};
    std::optional<QuestManager::TimeLeft> _previouseTime;
    bool _vip = false;
    bool _started = false;
    bool _vipQueued = false;
    RoutineHandle _flight;
    Subscription _prefsWait;
    Subscription _profileWait;
};

}  // namespace sr
