/*
 * Works through a queue of friend ids, one popup at a time. A list from InviteManager replaces the
 * queue and starts Next, which takes the front id, requests its profile and shows the popup only
 * when that has arrived. Claim activates the friend on show, and the closing of the invite chest
 * brings the next one. The subscriptions are made anew at each join and handed to
 * LoginManagerUtil, while Disconnect empties the queue and hides the popup.
 */
#include "ui/social/friend_joined.h"

#include "config/game_model.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_project.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/invite_manager.h"
#include "session/login_manager_util.h"
#include "session/profile_service.h"
#include "session/ui_avatar_fb.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kAfterChest{0.5};
constexpr const char* kFirstJoinCounter = "1_invitefrnd";

}  // namespace

void FriendJoined::Init() {
    if (!_ui) _ui = GetNode().Get<UIElement>();
}

void FriendJoined::CompleteJoin() {
    const MChest* chest = GameModel::Project ? GameModel::Project->InviteChest() : nullptr;
    if (_prizeCount && chest && !chest->Items.empty() && chest->Items.front()) {
        _prizeCount->SetText(std::to_string(chest->Items.front()->Count));
    }
    LoginManagerUtil::AddToDisconnect(
        InviteManager::Friends.Subscribe(*this, [this](const std::shared_ptr<Protocol::InviteFriends>& friends) {
            if (!friends) return;
            _list.clear();
            // An empty list drops the friends still waiting but leaves a popup that is already up.
            if (friends->Items().empty()) return;
            _list.assign(friends->Items().begin(), friends->Items().end());
            Next();
        }));
    if (ChestClosed) {
        LoginManagerUtil::AddToDisconnect(
            ChestClosed->Subscribe(*this, [this](const std::shared_ptr<Protocol::Chest>& closed) {
                const MChest* invite = GameModel::Project ? GameModel::Project->InviteChest() : nullptr;
                // Other chests close through the same signal, so only the id of the invite chest
                // moves the queue on.
                if (closed && invite && closed->Id() == invite->Id) After("Next", kAfterChest, [this] { Next(); });
            }));
    }
}

void FriendJoined::Next() {
    if (_list.empty()) return;
    _current = _list.front();
    _list.pop_front();
    _request.Dispose();
    const std::int64_t shown = _current;
    _request = LoginManagerUtil::AddToDisconnect(
        ProfileService::RxRequest(shown).Subscribe(*this, [this, shown](const ProfileService::ProfilePtr& profile) {
            // An answer for a friend who is no longer the current one must not fill the popup, or
            // Claim would activate someone other than the friend shown.
            if (!profile || shown != _current) return;
            if (_avatar) _avatar->LoadAvatar(profile);
            if (_name) _name->SetText(profile->Name());
            if (_ui) UINavigation::ShowInSlotMachine(*_ui);
        }));
}

void FriendJoined::Claim() {
    InviteManager::Activate(_current);
    Analyst::Inc(kFirstJoinCounter);
}

void FriendJoined::Disconnect() {
    // With the queue empty, a Next still pending from a closed chest returns without showing
    // anyone.
    _list.clear();
    _request.Dispose();
    if (_ui) _ui->Hide();
}

}  // namespace sr
