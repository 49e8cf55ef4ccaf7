/*
 * Runs the celebration of a finished room from the prize chest's arrival to the move into the next
 * room. Init listens for the prize, Activate retries until the ship is loaded and no chest screen
 * blocks, and Show fills the window and sets Block. Hide leads to Exit, after the first room by
 * way of the rating window, and Exit starts the cabin's dialogue and then sends the ship to its
 * next state. Block is lowered here only by a disconnect, so until something clears it later
 * prizes are ignored.
 */
#include "scenes/ship/room_completed.h"

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_project.h"
#include "engine/assets/assets.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "platform/services/device.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/cut_scene_controller.h"
#include "scenes/ship/ship_ui.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "session/services.h"
#include "ship/ship_manager.h"
#include "ui/social/rate_us_view.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kActivateDelay{0.1};
constexpr Seconds kRetry{0.2};
// Room 3 is the first with a picture before the finished one: 3 - 2 = 1.
constexpr int kFirstPrevRoom = 3;
constexpr int kCaptainAvatarOffset = 6;  // the captain of room r wears avatar r + 6
constexpr int kRateRoom = 1;             // the current room once the first one is finished

}  // namespace

bool UIRoomCompleted::Block = false;
std::string UIRoomCompleted::HandedPrize;
ClaimYouChestBanner* ClaimYouChestBanner::Instance = nullptr;

// Numbers follow the new current room. Room 3 of 5 gives previous 1, finished 2, next 3; room 1
// gives no previous, finished 0, next 1; room 4 of 5 has no next, because 4 + 1 is not below 5.
UIRoomCompleted::Pictures UIRoomCompleted::PicturesFor(int room, int rooms) {
    Pictures pictures;
    if (room >= kFirstPrevRoom) pictures.prev = room - 2;
    pictures.completed = room > 0 ? room - 1 : 0;
    if (room + 1 < rooms) pictures.next = room;
    return pictures;
}

void UIRoomCompleted::Init() {
    if (_next) _next->AddListener(*this, [this] { Hide(); });
    if (_shareButton) _shareButton->AddListener(*this, [this] { ShareFact(); });
    ShipManager::RxRoomUpgradePrize().Subscribe(*this, [this](MChest* chest) {
        // A push that repeats the chest while the window is up, or after it was handed over, must
        // not start a second celebration.
        if (!chest || Block || chest->Id == HandedPrize) return;
        After("Activate", kActivateDelay, [this] { Activate(); });
    });
}

void UIRoomCompleted::Activate() {
    // The window waits for the ship and for a chest screen that is still open.
    if (!ShipManager::Data || ChestController::Blocked.Get()) {
        // The retry keeps the timer's name, so Disconnect's Cancel stops the waiting too.
        After("Activate", kRetry, [this] { Activate(); });
        return;
    }
    Show();
}

void UIRoomCompleted::Show() {
    // A tutorial's queue would drop the window and leave the block set; the next profile starts it again.
    if (Block || GameManager::InTutorial() || !ShipManager::Data || !GameModel::Project) return;
    // Set before anything is drawn, so a prize pushed from here on finds the window taken.
    Block = true;
    const int room = ShipManager::Data->currentroom();
    const int completed = std::max(0, room - 1);
    Analyst::CabinUnlocked(room);
    if (_share) _share->SetText(MUtil::Tr("Share.NewRoom", room));
    if (_title)
        _title->SetText(MUtil::Tr("CompleteRoom.Title", MUtil::Tr("CompleteRoom.Room." + std::to_string(completed))));
    const Pictures pictures = PicturesFor(room, int(GameModel::Project->Rooms.size()));
    auto set = [this](const Ref<Image>& image, int index) {
        if (image && index >= 0 && index < int(_roomImages.size())) image->SetSprite(_roomImages[std::size_t(index)]);
    };
    set(_prevRoom, pictures.prev);
    set(_completedRoom, pictures.completed);
    set(_nextRoom, pictures.next);
    // A missing neighbour is hidden, as its image would otherwise keep an old sprite.
    if (_prevRoom) _prevRoom->GetNode().SetActive(pictures.prev >= 0);
    if (_nextRoom) _nextRoom->GetNode().SetActive(pictures.next >= 0);
    if (_avatar) {
        // With current room 3 the finished room is 2, and its captain wears avatar-8.
        _avatar->SetSprite(Assets::GetSprite("avatars/avatar-" + std::to_string(completed + kCaptainAvatarOffset)));
    }
    Analyst::LogEvent("cabin_unlocked", "cabin", std::to_string(room));
    if (_ui) UINavigation::ShowInHomeship(*_ui);
    UIElements::Current().Hide("Upgrades", "Homeship");
}

void UIRoomCompleted::ShareFact() {
    if (!Services::device || !ShipManager::Data) return;
    const std::string text = MUtil::Tr("Share.NewRoom", ShipManager::Data->currentroom());
    Services::device->ShareText(text, MUtil::Tr("Share.Button"), [](bool shared) {
        if (shared) Analyst::LogEvent("Share_cabindone_button");
    });
}

void UIRoomCompleted::Hide() {
    if (_ui) _ui->Hide();
    // After the first room the player is asked for a rating; the flow goes on once that window has closed.
    if (ShipManager::Data && ShipManager::Data->currentroom() == kRateRoom) {
        // An earlier wait is dropped first, so closing the rating window leads to Exit once. The
        // subscription is made before ShowOnce, so even a close raised during that call is heard.
        _rateWait.Dispose();
        _rateWait = LoginManagerUtil::AddToDisconnect(RateUsView::OnClose.Subscribe(*this, [this] {
            _rateWait.Dispose();
            Exit();
        }));
        RateUsView::ShowOnce();
        return;
    }
    Exit();
}

void UIRoomCompleted::Exit() {
    // The dialogue starts before the subscription below, which then sees it already playing and
    // waits; in the other order the first value would be "not playing" and the move would start
    // too early.
    if (CutSceneController::Instance) CutSceneController::Instance->StartCabinCutScene();
    // The move to the new room waits for the end of the cabin's dialogue, at once when none plays.
    auto done = std::make_shared<bool>(false);
    // The callback may run inside Subscribe, before the subscription is assigned to this holder.
    // Its Dispose then has nothing to end, so the check after Subscribe disposes it instead.
    auto wait = std::make_shared<Subscription>();
    *wait = CutSceneController::InCutScene.Subscribe(*this, [this, done, wait](bool playing) {
        if (playing || *done) return;
        *done = true;
        wait->Dispose();
        // The zero delay takes the state change out of the InCutScene notification.
        After("ToNextRoom", Seconds{0}, [] {
            if (ShipUI::Instance) ShipUI::Instance->EnterState(HomeshipState::ToNextRoom);
        });
    });
    if (*done) wait->Dispose();
}

void UIRoomCompleted::Disconnect() {
    // After the reconnect a prize still pending starts the flow again.
    Block = false;
    HandedPrize.clear();
    Cancel("Activate");
    if (_ui) _ui->Hide();
}

void ClaimYouChestBanner::OnCreate() {
    Instance = this;
    if (_claim) {
        _claim->AddListener(*this, [this] {
            if (_ui) _ui->Hide();
            OnExit.Raise();
        });
    }
}

void ClaimYouChestBanner::OnDestroy() {
    // A banner created later may already have taken the pointer; it must not be cleared by the
    // older one's end.
    if (Instance == this) Instance = nullptr;
}

void ClaimYouChestBanner::Show(const MChest* chest) {
    // Without a chest the banner still opens, with the picture it had.
    if (_chest && chest) _chest->SetSprite(Assets::GetSprite("chests/" + chest->Icon));
    if (_ui) _ui->Show();
}

}  // namespace sr
