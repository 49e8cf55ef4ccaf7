/*
 * Runs the captain's quest widget on the ship page: it finds the first unfinished piece of the
 * current room and offers either its task or its claim. Changes of ship data and of the page both
 * lead to HandleShipState, which rereads everything and refills the texts, pictures and bars.
 * Whether the widget as a whole shows is decided apart from that, by a poll every few frames. Taps
 * on the captain and on the claim button change the remembered piece and the dismissed flag, which
 * the next refresh takes into account.
 */
#include "scenes/meta/grade_quests.h"

#include <algorithm>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_ship.h"
#include "engine/animation/tween.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "meta/quests/quest_chest_popup_view.h"
#include "net/client.h"
#include "platform/preferences.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/avatar_manager.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ship/ship_manager.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kRoomChangeHold{0.3};
constexpr Seconds kClaimFade{0.3};
constexpr Seconds kTaskFade{3};
// Must stay shorter than kAfterGreeting: a bubble remains active until its fade ends, and
// ShowPopup ignores an active bubble. With 0.3 against 0.4 the refresh after a greeting finds it
// closed.
constexpr Seconds kHideFade{0.3};
constexpr Seconds kAfterGreeting{0.4};
constexpr Seconds kAfterClaim{3};
constexpr int kVisibilityFrames = 5;
constexpr const char* kName = "GradeQuest";
constexpr const char* kCategory = "Main";
constexpr const char* kRoomPrizePrefix = "RoomUpgradePrize.cabin";

// Missing player data counts as being in the tutorial, which keeps the widget hidden and the
// refresh idle until the data is there.
bool InTutorial() {
    return !GameManager::Data || GameManager::InTutorial();
}

// True while the player still holds a chest whose id starts with the room prize prefix, whatever
// follows it.
bool RoomPrizePending() {
    if (!GameManager::Data) return false;
    const auto& chests = GameManager::Data->Chests();
    return std::any_of(chests.begin(), chests.end(),
                       [](const std::string& id) { return id.starts_with(kRoomPrizePrefix); });
}

}  // namespace

GradeQuests* GradeQuests::Instance = nullptr;

// Marks that the room's greeting was acknowledged, not that the room is complete; Next writes it.
// The string is a stored preference key, for example "CompleteRoom2", so changing it would bring
// old greetings back.
std::string GradeQuests::GreetingKey(int room) {
    return "CompleteRoom" + std::to_string(room);
}

void GradeQuests::Init() {
    if (!Instance) Instance = this;
}

// Only the registered object clears the pointer, so destroying a second one leaves the first in
// place.
void GradeQuests::Destroyed() {
    if (Instance == this) Instance = nullptr;
}

void GradeQuests::OnStart() {
    SailraceHandler::OnStart();
    // The reset comes before the subscriptions, so it can't wipe anything they have already put on
    // screen.
    Disconnect();
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { HandleShipState(); });
    UINavigation::RxCurrent.Subscribe(*this, [this](const auto&) { HandleShipState(); });
    EveryFrames(kVisibilityFrames, [this] { UpdateVisibility(); });
}

void GradeQuests::LanguageChanged() {
    if (Started()) HandleShipState();
}

// Returns to the state before any ship was seen. The -1 values make the next refresh treat both
// room and piece as new, which fetches the captain again and lets the task bubble open. The
// refresh then waits for a completed join.
void GradeQuests::Disconnect() {
    UIElements::Current().Hide(kName, kCategory, true);
    if (_info) _info->SetActive(false);
    if (_completePopup) _completePopup->SetActive(false);
    if (_questPopup) _questPopup->SetActive(false);
    _currentRoom = -1;
    _currentPiece = -1;
    _isShowInfo = false;
    _popupWait.Dispose();
    _joinWait.Dispose();
    _joinWait = Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [this] {
        _joinWait.Dispose();
        HandleShipState();
    });
}

// An unset _inRoomsView counts as agreement. The widget also stays away just after a room change
// and while a room prize chest is waiting.
bool GradeQuests::Visible() const {
    if (UINavigation::Current != UINavigation::Page::HomeShip || InTutorial()) return false;
    if (_inRoomsView && !_inRoomsView()) return false;
    return !_holdAfterRoomChange && !RoomPrizePending();
}

// Acts only when the wanted and actual states differ, so the poll doesn't call Show or Hide again
// on every pass.
void GradeQuests::UpdateVisibility() {
    const bool shown = UIElements::Current().IsVisible(kName, kCategory);
    const bool visible = Visible();
    if (visible && !shown) UIElements::Current().Show(kName, kCategory);
    if (!visible && shown) UIElements::Current().Hide(kName, kCategory);
}

// Ends in one of three cases: a greeting not yet acknowledged, the first incomplete piece, or a
// room with no pieces left. The room's star totals are written first and act as defaults, which
// the piece case overwrites with its own numbers.
void GradeQuests::HandleShipState() {
    if (InTutorial() || UINavigation::Current != UINavigation::Page::HomeShip) return;
    const ShipManager::ShipPtr ship = ShipManager::Data;
    const MShipRoom* room = ShipManager::RoomModel;
    if (!ship || !room) return;
    const int roomIndex = ship->currentroom();
    if (roomIndex != _currentRoom) {
        _holdAfterRoomChange = true;
        // Cancelling first restarts the hold, so quick switching between rooms keeps the widget
        // hidden until 0.3 seconds after the last change.
        Cancel("hold");
        After("hold", kRoomChangeHold, [this] { _holdAfterRoomChange = false; });
        // Dropping the old subscription keeps a late picture of the previous room's captain from
        // replacing the new one.
        _captainWait.Dispose();
        _captainWait = AvatarManager::RxGetCaptain(roomIndex).Subscribe(*this, [this](const SpritePtr& sprite) {
            if (_captainAvatar && sprite) _captainAvatar->SetSprite(sprite);
        });
    }
    _currentRoom = roomIndex;

    const int roomStars = room->Stars();
    const int stars = ShipManager::Stars();
    if (_counter) _counter->SetText(std::to_string(stars) + "/" + std::to_string(roomStars));
    if (_progress)
        _progress->SetFillAmount(roomStars > 0 ? std::clamp(float(stars) / float(roomStars), 0.0f, 1.0f) : 0);
    if (_questImage) _questImage->SetSprite(_starSprite);
    SetPrize(room->UpgradePrize);

    if (!Preferences::Device().Has(GreetingKey(roomIndex)) && !ShipManager::CheckComplete()) {
        // ShowInfoText returns at once while this flag is set, so a dismissal in an earlier room
        // would otherwise suppress the greeting.
        _isShowInfo = false;
        if (_progressBar) _progressBar->SetActive(false);
        ShowInfoText("GradeQuest." + room->Id + ".Greetings");
        return;
    }
    if (_progressBar) _progressBar->SetActive(true);
    // The ship's states and the configured upgrades are matched by index, so the shorter list sets
    // the limit.
    const int pieces = std::min<int>(ship->roomupgrades_size(), int(room->Upgrades.size()));
    for (int i = 0; i < pieces; ++i) {
        const auto& state = ship->roomupgrades(i);
        if (state.iscomplete()) continue;
        const MShipUpgrade& record = *room->Upgrades[std::size_t(i)];
        const int levels = int(record.Data.size());
        // The level being worked on is shown, not the number finished: current 0 of 5 levels reads
        // "1/5" and fills the bar to 0.2.
        if (_counter) _counter->SetText(std::to_string(state.current() + 1) + "/" + std::to_string(levels));
        if (_questText) _questText->SetText(MUtil::Tr("GradeQuest." + room->Id + "." + record.Id));
        if (_claimText) {
            _claimText->SetText(MUtil::Tr("grade.quest.complete.text1", MUtil::Tr("cabin.item." + record.Id)));
        }
        if (_questImage) {
            const SpritePtr picture = _pieceSprite ? _pieceSprite(*room, i) : nullptr;
            _questImage->SetSprite(picture ? picture : _starSprite);
        }
        SetPrize(record.Prize);
        if (ShipManager::CanComplete(i)) {
            if (_info) _info->SetActive(false);
            if (_questPopup) _questPopup->SetActive(false);
            if (_completePopup) ShowPopup(*_completePopup, kClaimFade);
        } else {
            if (_info) _info->SetActive(!_isShowInfo);
            if (_completePopup) _completePopup->SetActive(false);
            // The bubble opens by itself only when the piece changes, so one the player has
            // dismissed isn't reopened by each ship update. The comparison needs the old
            // _currentPiece, which is why it is assigned further down.
            if (i != _currentPiece && _questPopup) ShowPopup(*_questPopup, kTaskFade);
        }
        _currentPiece = i;
        if (_progress)
            _progress->SetFillAmount(levels > 0 ? std::clamp(float(state.current() + 1) / float(levels), 0.0f, 1.0f)
                                                : 0);
        return;
    }
    if (_completePopup) _completePopup->SetActive(false);
    if (_isShowInfo) {
        if (_info) _info->SetActive(false);
        return;
    }
    ShowInfoText("GradeQuest." + room->Id + ".Complete");
}

// With a null prize the images keep their previous sprite, but _prize is cleared, so a tap on the
// chest shows nothing.
void GradeQuests::SetPrize(const MChest* prize) {
    _prize = prize;
    if (_prizeImages.empty()) return;
    const SpritePtr sprite = prize ? GameModel::Sprite(prize) : nullptr;
    for (const Ref<Image>& image : _prizeImages) {
        if (image && sprite) image->SetSprite(sprite);
    }
}

void GradeQuests::ShowInfoText(const std::string& key) {
    if (_isShowInfo) return;
    if (_info) _info->SetActive(true);
    if (_questText) _questText->SetText(MUtil::Tr(key));
    if (_questPopup) ShowPopup(*_questPopup, kTaskFade);
}

// Shows one bubble at a time: both are stopped and switched off before the wanted one fades in
// from zero. While chests block the screen, the showing is put off until the block lifts, and a
// newer request replaces a waiting one. The popup is held by reference, so it must outlive the
// wait.
void GradeQuests::ShowPopup(Node& popup, Seconds fade) {
    if (popup.ActiveSelf()) return;
    _popupWait.Dispose();
    auto show = [this, &popup, fade] {
        for (Node* each : {_questPopup.TryGet(), _completePopup.TryGet()}) {
            if (!each) continue;
            StopTweens(*each);
            each->SetActive(false);
        }
        popup.SetAlpha(0);
        popup.SetActive(true);
        Animate(popup).Alpha(1, fade);
    };
    if (!ChestController::Blocked.Get()) {
        show();
        return;
    }
    _popupWait =
        LoginManagerUtil::AddToDisconnect(ChestController::Blocked.SubscribeChanges(*this, [this, show](bool blocked) {
            if (blocked) return;
            _popupWait.Dispose();
            show();
        }));
}

void GradeQuests::HidePopup(Node& popup) {
    if (!popup.ActiveSelf()) return;
    StopTweens(popup);
    Animate(popup).Alpha(0, kHideFade).Then([&popup] { popup.SetActive(false); });
}

// The captain's tap does one of three things: it acknowledges the greeting and moves on to the
// task, opens the bubble that fits the current piece, or dismisses that bubble if it is open.
void GradeQuests::Next() {
    if (!ShipManager::Data) return;
    if (!Preferences::Device().Has(GreetingKey(_currentRoom))) {
        Preferences::Device().SetInt(GreetingKey(_currentRoom), 1);
        Preferences::Device().Save();
        if (_questPopup) HidePopup(*_questPopup);
        After("greeting", kAfterGreeting, [this] { HandleShipState(); });
        return;
    }
    Node* popup = ShipManager::CanComplete(_currentPiece) ? _completePopup.TryGet() : _questPopup.TryGet();
    if (!popup) return;
    if (!popup->ActiveSelf()) {
        ShowPopup(*popup, kClaimFade);
        return;
    }
    // Despite its name, true means the words were dismissed. Later refreshes then keep _info
    // hidden until a claim, a disconnect or a new greeting resets the flag.
    _isShowInfo = true;
    if (_info) _info->SetActive(false);
    HidePopup(*popup);
}

void GradeQuests::Claim() {
    if (!ShipManager::CanComplete(_currentPiece)) return;
    // Logged before Complete, because a refresh set off by the changed ship could already have put
    // another prize in _prize.
    if (_prize) Analyst::LogEvent("GradeQuest_claim", "chestGradeQuest", _prize->Id);
    const int claimed = _currentPiece;
    ShipManager::Complete(claimed);
    // The cut-scenes number pieces from 1; the claimed piece is remembered, as the selection moves on meanwhile.
    _cutSceneWait.Dispose();
    _cutSceneWait =
        LoginManagerUtil::AddToDisconnect(ChestController::OnClose.Subscribe(*this, [this, claimed](const auto&) {
            _cutSceneWait.Dispose();
            if (_playCutScene) _playCutScene(claimed + 1);
        }));
    if (_questPopup) HidePopup(*_questPopup);
    if (_completePopup) HidePopup(*_completePopup);
    // Forgetting the piece makes the next one count as new, so its task bubble opens at the
    // refresh three seconds later.
    _currentPiece = -1;
    _isShowInfo = false;
    Cancel("claim");
    After("claim", kAfterClaim, [this] { HandleShipState(); });
}

void GradeQuests::PrizeInfo() {
    if (QuestChestPopupView::Instance && _prize) QuestChestPopupView::Instance->Show(_prize);
}

}  // namespace sr
