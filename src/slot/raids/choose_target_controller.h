#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class ItemRevengeTarget;
class Label;
class Node;

namespace Protocol = Velmora::Protocol;

/// The attack screen's choice of another target ("ChooseTarget", "Attack"): the players who raided the player
/// (revenge) or the player's friends, each row with its button to switch the attack to that ship, or a disabled
/// one with a hint when nothing of that ship can be hit. Both lists are asked for anew after every attack.
class ChooseTargetController : public SailraceHandler {
public:
    enum class Tab { None = 0, Revenge = 1, Friends = 2 };

    // Set by the scene.
    Ref<Label> _headerTxt;
    Ref<Node> _root;
    /// Makes row `index` under the list; its node carries the row's `ItemRevengeTarget`.
    std::function<ItemRevengeTarget&(Node& root, int index)> _prefab;
    Ref<Button> _revengeButton;
    Ref<Button> _friendsButton;

    /// Takes every row's hint away; bound to the popup's closing.
    void HideHints();
    void OpenRevengeWindow();
    void OpenFriendsWindow();
    void RequestTargets();

protected:
    void Init() override;
    void AfterStart() override;
    void Disconnect() override;

private:
    void RequestRevengeList();
    void RequestFriendList();
    [[nodiscard]] static bool Attackable(const Protocol::Target& target);
    void Initialize(const std::shared_ptr<Protocol::Targets>& page);
    /// Leaves `count` rows on, reusing the ones made before.
    void InitPrefabs(int count);
    void ChangeTarget(const std::shared_ptr<Protocol::Target>& target);

    std::shared_ptr<Protocol::Targets> _revenge;
    std::shared_ptr<Protocol::Targets> _friends;
    std::vector<Ref<ItemRevengeTarget>> _rows;
    Tab _tab = Tab::None;
    Subscription _revengeRequest;
    Subscription _friendsRequest;
};

}  // namespace sr
