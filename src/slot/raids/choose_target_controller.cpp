/*
 * Offers other ships to attack from two lists, revenge and friends. Each attack asks for both
 * lists again, and an answer is stored and enables its button. Opening a list fills a shared set
 * of rows from the stored page, and tapping a row closes the popup and publishes the new target.
 * `_tab` names the list on show, so that an answer arriving late redraws the rows only when they
 * belong to it.
 */
#include "slot/raids/choose_target_controller.h"

#include <string>

#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "session/game_manager.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/item_revenge_target.h"
#include "slot/raids/show_target.h"
#include "slot/raids/target_util.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {
constexpr const char* kCategory = "Attack";
}  // namespace

void ChooseTargetController::AfterStart() {
    // The popup registers itself after this controller, which sits above it.
    if (UIElement* own = UIElements::Current().First("ChooseTarget", kCategory)) {
        // Once the popup has closed, a late answer is only stored and no longer refills the rows.
        own->onOutFinish.Subscribe(*this, [this] { _tab = Tab::None; });
    }
}

namespace {

/// A list's button takes taps only while its list has someone in it; its look says so when it carries one.
void SetAvailable(Ref<Button>& button, bool ok) {
    if (!button) return;
    if (auto* look = button->GetNode().Get<Interactable>()) {
        look->Set(ok);
    } else {
        button->SetInteractable(ok);
    }
}

}  // namespace

void ChooseTargetController::Init() {
    if (_revengeButton) {
        // Clearing first leaves the handler below as the button's one listener.
        _revengeButton->RemoveAllListeners();
        _revengeButton->AddListener(*this, [this] { OpenRevengeWindow(); });
    }
    if (_friendsButton) {
        _friendsButton->RemoveAllListeners();
        _friendsButton->AddListener(*this, [this] { OpenFriendsWindow(); });
    }
    GameManager::OnAttack.Subscribe(*this, [this](const std::shared_ptr<Protocol::Attack>&) { RequestTargets(); });
}

// Both buttons stay off until their own answer arrives, so the pages of the previous attack, still
// stored, cannot be opened meanwhile.
void ChooseTargetController::RequestTargets() {
    _tab = Tab::None;
    SetAvailable(_revengeButton, false);
    SetAvailable(_friendsButton, false);
    RequestRevengeList();
    RequestFriendList();
}

void ChooseTargetController::RequestRevengeList() {
    // Ends an earlier request still running, so its answer cannot overwrite the newer one.
    _revengeRequest.Dispose();
    _revengeRequest =
        GameManager::RxRequestRevenges().Subscribe(*this, [this](std::shared_ptr<Protocol::Targets> page) {
            _revenge = std::move(page);
            // A null page and an empty one both keep the button off.
            SetAvailable(_revengeButton, _revenge && _revenge->items_size() > 0);
            if (_tab == Tab::Revenge) Initialize(_revenge);
        });
}

void ChooseTargetController::RequestFriendList() {
    _friendsRequest.Dispose();
    _friendsRequest = GameManager::RxRequestFriends().Subscribe(*this, [this](std::shared_ptr<Protocol::Targets> page) {
        _friends = std::move(page);
        SetAvailable(_friendsButton, _friends && _friends->items_size() > 0);
        if (_tab == Tab::Friends) Initialize(_friends);
    });
}

void ChooseTargetController::OpenRevengeWindow() {
    if (!_revenge) return;
    if (_headerTxt) _headerTxt->SetText(MUtil::Tr("Attack.Revenge"));
    // Set before the rows are filled, so an answer arriving while the popup is up refreshes them.
    _tab = Tab::Revenge;
    Initialize(_revenge);
    UIElements::Current().Show("ChooseTarget", kCategory);
}

void ChooseTargetController::OpenFriendsWindow() {
    if (!_friends) return;
    if (_headerTxt) _headerTxt->SetText(MUtil::Tr("Attack.Friends"));
    _tab = Tab::Friends;
    Initialize(_friends);
    UIElements::Current().Show("ChooseTarget", kCategory);
}

// Switches off the existing rows and makes the ones that lack; Initialize turns on those it fills.
// With five rows made, a page of three leaves rows 3 and 4 off, and a page of seven adds rows 5
// and 6.
void ChooseTargetController::InitPrefabs(int count) {
    for (Ref<ItemRevengeTarget>& row : _rows) row->GetNode().SetActive(false);
    while (static_cast<int>(_rows.size()) < count) _rows.emplace_back(_prefab(*_root, static_cast<int>(_rows.size())));
}

void ChooseTargetController::Initialize(const std::shared_ptr<Protocol::Targets>& page) {
    if (!_root || !_prefab || !page) return;
    InitPrefabs(page->items_size());
    // Compares the pointers, not the contents: the page is the revenge list only if it is the very
    // object stored there.
    const bool revengeList = page == _revenge;
    for (int i = 0; i < page->items_size(); ++i) {
        ItemRevengeTarget& row = *_rows[static_cast<std::size_t>(i)];
        // A copy of its own for the row, which the tap's listener keeps alive even after a newer
        // answer has replaced the page.
        auto target = std::make_shared<Protocol::Target>(page->items(i));
        row.GetNode().SetActive(true);
        // The row may have served the other list before, so all three buttons go off before one is
        // chosen.
        for (Ref<Button>* button : {&row.Attack, &row.Revenge, &row.RevengeOff}) {
            if (*button) (*button)->GetNode().SetActive(false);
        }
        row.SetActiveFalse();
        // A row that lacks the button for this list falls through to the disabled one, even if its
        // ship can be attacked.
        Button* on = revengeList ? row.Revenge.TryGet() : row.Attack.TryGet();
        if (Attackable(*target) && on) {
            on->GetNode().SetActive(true);
            on->RemoveAllListeners();
            on->AddListener(*this, [this, target] { ChangeTarget(target); });
        } else if (row.RevengeOff) {
            row.RevengeOff->GetNode().SetActive(true);
            if (Label* text = row.RevengeOff->GetNode().GetInChildren<Label>(true))
                text->SetText(MUtil::Tr(revengeList ? "Attack.Revenge" : "Attack.Attack"));
            row.RevengeOff->RemoveAllListeners();
            ItemRevengeTarget* hinted = &row;
            row.RevengeOff->AddListener(*this, [hinted] { hinted->ShowHint(); });
        }
        if (row.Profile) row.Profile->ShowProfile(std::make_shared<Protocol::Profile>(target->profile()));
    }
}

bool ChooseTargetController::Attackable(const Protocol::Target& target) {
    if (!TargetUtil::CanBeAttacked(target)) return false;
    // Once the player has picked the engine or the cabin, a ship is offered only when that part can be hit.
    if (UIElements::Current().IsVisible("ChoosePart", kCategory)) return true;
    const auto engine = AttackController::Instance ? AttackController::Instance->ChosenEngine() : std::nullopt;
    // No controller or no choice yet means no limit by part.
    if (!engine) return true;
    return *engine ? TargetUtil::CanBeAttackedEngine(target) : TargetUtil::CanBeAttackedRoom(target);
}

// Serves the rows of both lists, friends as well as revenge. The request goes out before the new
// target is published to its subscribers.
void ChooseTargetController::ChangeTarget(const std::shared_ptr<Protocol::Target>& target) {
    UIElements::Current().Hide("ChooseTarget", kCategory);
    GameManager::Revenge(*target);
    GameManager::Target.Set(target);
}

void ChooseTargetController::HideHints() {
    for (Ref<ItemRevengeTarget>& row : _rows) {
        if (row) row->SetActiveFalse();
    }
}

// Ends both requests, so no answer touches the buttons or rows after the disconnect.
void ChooseTargetController::Disconnect() {
    _revengeRequest.Dispose();
    _friendsRequest.Dispose();
    _tab = Tab::None;
}

}  // namespace sr
