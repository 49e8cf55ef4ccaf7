#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class Label;
class Node;

namespace Protocol = Velmora::Protocol;

/// The attack screen's choice of another target ("ChooseTarget", "Attack"): the players who raided the player
/// (revenge) or the player's friends, each row with its button to switch the attack to that ship, or a disabled
/// one with a hint when nothing of that ship can be hit. Both lists are asked for anew after every attack.
class ChooseTargetController : public SailraceHandler {
public:
    enum class Tab { None = 0, Revenge = 1, Friends = 2 };

    /// One row, made by the scene's template.
    struct Row {
        Ref<Node> root;
        Ref<Button> attack;
        Ref<Button> revenge;
        Ref<Button> revengeOff;
        Ref<Label> revengeOffText;
        Ref<Node> hint;
        Ref<Label> name;
        Ref<Label> money;
    };

    // Set by the scene.
    Ref<Label> _headerTxt;
    Ref<Node> _root;
    std::function<Row(Node& root, int index)> _prefab;
    Ref<Button> _revengeButton;
    Ref<Button> _friendsButton;

    void HideHints();
    void OpenRevengeWindow();
    void OpenFriendsWindow();
    void RequestTargets();

    [[nodiscard]] Tab CurrentTab() const { return _tab; }

protected:
    void Init() override;
    void AfterStart() override;
    void Disconnect() override;

private:
    void RequestRevengeList();
    void RequestFriendList();
    [[nodiscard]] static bool Attackable(const Protocol::Target& target);
    void Initialize(const std::shared_ptr<Protocol::Targets>& page);
    void ChangeTarget(const std::shared_ptr<Protocol::Target>& target);
    void ShowHint(Row& row);

    std::shared_ptr<Protocol::Targets> _revenge;
    std::shared_ptr<Protocol::Targets> _friends;
    std::vector<Row> _rows;
    Tab _tab = Tab::None;
    Subscription _revengeRequest;
    Subscription _friendsRequest;
};

}  // namespace sr
