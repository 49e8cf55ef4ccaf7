/*
 * Switches the home-ship page between the own rooms, the engine, a target's ship under attack and
 * the steps that follow a finished room. Requests go through a state machine whose enter and exit
 * actions are registered at creation, and each frame drives it. `_nextTarget` carries a target
 * into the attacked state, while `_target` marks the ship on view and, as long as it is set, keeps
 * the own engine from being drawn. The attack, the sea events and the prize sequence each wait on
 * outside signals, so flags and self-ending subscriptions decide which late callback still counts.
 * Most views are optional references, tested before use.
 */
#include "scenes/ship/ship_ui.h"

#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "engine/audio/sound_player.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/chests/chest_controller.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "scenes/ship/room_completed.h"
#include "scenes/ship/ship_rooms_view.h"
#include "scenes/ship/upgrade_cards_view.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "ship/home_ship.h"
#include "ship/ship_manager.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/event_controller.h"
#include "slot/slot_machine_controller.h"
#include "tutorial/tutorial_controller.h"
#include "ui/sound/music_manager.h"
#include "ui/ui_navigation.h"

namespace sr {

namespace {

constexpr Seconds kPageEnterDelay{0.3};
constexpr Seconds kCelebration{3};
constexpr Seconds kChestDelay{0.3};
constexpr const char* kRoomCompleteSound = "ship_room_complete";
constexpr const char* kZoomInSound = "ship_transition_zoom_in";
constexpr const char* kZoomOutSound = "ship_transition_zoom_out";
constexpr Seconds kAttackEnd{0.2};
// A press of exactly 0.11 s still passes as a tap, since `OpenUpgradesWithTapCheck` rejects only
// longer ones.
constexpr Seconds kLongestTap{0.11};
constexpr const char* kHomeship = "Homeship";

// A state of the page given by three calls on the view.
class PageState : public IState {
public:
    PageState(std::function<void()> enter, std::function<void()> exit)
        : _enter(std::move(enter)), _exit(std::move(exit)) {}
    void Enter() override { _enter(); }
    void Update(float) override {}
    // The exit action may be null, as it is for both next-room states; the enter action is called
    // without a test and has to be given.
    void Exit() override {
        if (_exit) _exit();
    }

private:
    std::function<void()> _enter;
    std::function<void()> _exit;
};

}  // namespace

ShipUI* ShipUI::Instance = nullptr;
Command<> ShipUI::StarShown;
Reactive<bool> ShipUI::InAttackView{false};

void ShipUI::OnCreate() {
    Instance = this;
    _stateMachine = std::make_unique<HomeshipStateMachine>(
        [this](Seconds delay, std::function<void()> call) { After("EnterState", delay, std::move(call)); },
        [] { UIElements::Current().Show("ChangeEnginePanel", "Homeship"); });
    // Leaving the rooms turns off the ship view, so every state that needs the ship has to turn it
    // on again itself.
    _stateMachine->Add(HomeshipState::Rooms,
                       std::make_unique<PageState>([this] { RoomsPage(); }, [this] { SwitchShip(false); }),
                       kPageEnterDelay);
    _stateMachine->Add(HomeshipState::Engine,
                       std::make_unique<PageState>([this] { EnginePage(); }, [this] { SwitchEngine(false); }),
                       kPageEnterDelay);
    _stateMachine->Add(HomeshipState::Attacked,
                       std::make_unique<PageState>(
                           [this] {
                               SoundPlayer::Play(kZoomInSound);
                               if (MusicManager::Instance) MusicManager::Instance->OpenHomeShip();
                               UIElements& elements = UIElements::Current();
                               elements.Hide("Engine", kHomeship);
                               elements.Show("Rooms", kHomeship);
                               // The target is gone when the attack scene has closed before this
                               // state was entered. The page then keeps its rooms element and
                               // starts no attack view.
                               if (!_nextTarget) return;
                               // `StartAttack` has to run before either view is chosen:
                               // `ShowAttackRoom` reads `_target` to aim the camera and
                               // `_inAttack` to decide on the buttons.
                               StartAttack(*_nextTarget);
                               // In a race the player first chooses the cabin or the engine from afar.
                               if (SailraceManager::CanPlay()) {
                                   ShowAttackOverview();
                               } else {
                                   ShowAttackRoom();
                               }
                           },
                           [this] { EndAttack(); }),
                       Seconds{0});
    _stateMachine->Add(HomeshipState::ToNextRoom, std::make_unique<PageState>([this] { ToNextRoom(); }, nullptr),
                       Seconds{0});
    _stateMachine->Add(HomeshipState::ToNextRoomShowPrize,
                       std::make_unique<PageState>([this] { ShowPrize(); }, nullptr), Seconds{0});
}

void ShipUI::OnDestroy() {
    // A newer page may already have taken over `Instance`. The statics below then belong to it,
    // and clearing them here would cut it off.
    if (Instance != this) return;
    Instance = nullptr;
    UINavigation::EnterHomeShipState = nullptr;
    InAttackView.Set(false);
}

void ShipUI::OnStart() {
    if (_rooms) {
        // `onAttack` is looked up at the tap, not copied here, so it can be assigned or replaced
        // after the page has started.
        _rooms->onAttack = [this](int item) {
            if (onAttack) onAttack(item);
        };
        // The camera follows a finger in the rooms view only; the engine, an attack and the way to the next room
        // each put it where they need it.
        _rooms->swipeHere = [this] { return CurrentState() == HomeshipState::Rooms; };
        _rooms->onTap = [this](Seconds held) { OpenUpgradesWithTapCheck(held); };
    }
    // A lost connection ends the attack view and any sea event's hold: the own ship shows again.
    Corvex::Client::RxOnDisconnect.Subscribe(*this, [this] {
        if (_inAttack) EndAttack();
        ShowEventNavigation(true);
        if (_inRepairEvent) OnRepairAnimationEnd();
        // Cleared last, because `OnRepairAnimationEnd` sets this flag to true. In the other order
        // the next repair event would not hold its ship.
        _repairPlayed = false;
    });
    WatchSeaEvents();
    WatchAttackScene();
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { ShowEngineLevel(); });
    ShipManager::OnUpgradeEngine.Subscribe(*this, [this](int) { BuildEngine(); });
    // Lets the navigation choose rooms or engine without knowing this object; `OnDestroy` removes
    // the call because it captures `this`.
    UINavigation::EnterHomeShipState = [this](bool engine) {
        EnterState(engine ? HomeshipState::Engine : HomeshipState::Rooms);
    };
    if (_happyParticles) _happyParticles->SetActive(false);
    SwitchEngine(false);
    EnterState(HomeshipState::Rooms);
}

void ShipUI::OnFrame() {
    _stateMachine->UpdateState(Time::DeltaSeconds());
    // The plate names the cabin that the camera stands over, also a target's during an attack.
    if (_roomName && _rooms) {
        // `RoomInView` can be negative, in which case the plate keeps its last name. The text is
        // looked up and set only when the number changes; `_namedRoom` starts at -1, so room 0 is
        // also seen as a change.
        const int room = _rooms->RoomInView();
        if (room != _namedRoom && room >= 0) {
            _namedRoom = room;
            _roomName->SetText(MUtil::Tr("CompleteRoom.Room." + std::to_string(room)));
        }
    }
}

void ShipUI::EnterState(HomeshipState state, bool refresh) {
    _stateMachine->Enter(state, refresh);
}

std::optional<HomeshipState> ShipUI::CurrentState() const {
    return _stateMachine->CurrentState();
}

// The tap has no effect outside the rooms state, before the ship data has arrived, while swiping
// is disabled, or while a finished room's sequence holds `UIRoomCompleted::Block`.
void ShipUI::OpenUpgradesWithTapCheck(Seconds held) {
    if (CurrentState() != HomeshipState::Rooms || !_rooms || !ShipManager::Data) return;
    if ((GameManager::InTutorial() && GameManager::InMainTutorial()) || held > kLongestTap) return;
    if (!ShipRoomsView::EnableSwipe || UIRoomCompleted::Block) return;
    _rooms->GoToRoom(ShipManager::Data->currentroom());
}

void ShipUI::RoomsPage() {
    SwitchEngine(false);
    SwitchShip(true);
    UIElements& elements = UIElements::Current();
    elements.Hide("Engine", kHomeship);
    // Back from the engine the ship's own tune plays again; on another page that page keeps its music.
    if (UINavigation::Current == UINavigation::Page::HomeShip && MusicManager::Instance) {
        MusicManager::Instance->OpenHomeShip();
    }
    if (!elements.IsVisible("Rooms", kHomeship)) elements.Show("Rooms", kHomeship);
    if (_rooms) {
        _rooms->ResetSwipe();
        _rooms->SetRoomsZoom();
        // The swipe and the zoom are reset before the camera is sent to the current room. Without
        // ship data there is no room to go to, and the camera gets no order.
        if (ShipManager::Data) _rooms->GoToRoom(ShipManager::Data->currentroom());
    }
    if (_upgrades) _upgrades->SwitchUpgrades(false);
}

void ShipUI::EnginePage() {
    SwitchShip(false);
    SwitchEngine(true);
    if (_rooms) _rooms->SwitchAttackButtons(false);
    Analyst::LogEvent("ui_engine_ship");
    if (MusicManager::Instance) MusicManager::Instance->OpenEngine();
    UIElements& elements = UIElements::Current();
    elements.Hide("Rooms", kHomeship);
    elements.Show("Engine", kHomeship);
    if (_upgrades) _upgrades->SwitchUpgrades(true);
}

// The view and its tab marker change together here. The ship is not touched, so callers pair this
// with `SwitchShip` to avoid showing both.
void ShipUI::SwitchEngine(bool on) {
    if (_engine) _engine->SetActive(on);
    if (_engineButtonSelected) _engineButtonSelected->SetActive(on);
}

void ShipUI::SwitchShip(bool on) {
    if (_ship) _ship->SetActive(on);
    if (_roomsButtonSelected) _roomsButtonSelected->SetActive(on);
}

void ShipUI::ToNextRoom() {
    SwitchEngine(false);
    SwitchShip(true);
    if (_rooms && ShipManager::Data) _rooms->JumpToRoom(ShipManager::Data->currentroom());
    if (_happyParticles) _happyParticles->SetActive(true);
    SoundPlayer::Play(kRoomCompleteSound);
    // After three seconds the particles stop and the prize state follows, at once or after a
    // running attack. The next step is a state change rather than a direct call, so the machine
    // knows where the page stands.
    After("Celebrate", kCelebration, [this] {
        if (_happyParticles) _happyParticles->SetActive(false);
        AfterAttack([this] { EnterState(HomeshipState::ToNextRoomShowPrize); });
    });
}

void ShipUI::AfterAttack(std::function<void()> then) {
    // The player may leave for the slot page during the celebration or the banner and spin into an attack. The
    // attack keeps the ship's view until it ends; the prize sequence goes on after it.
    if (!AttackController::InAttack.Get()) {
        then();
        return;
    }
    // The callback has to dispose its own subscription, which exists only once `Subscribe` has
    // returned. A shared handle, made first and captured by value, gives it access. Disposing
    // before `then` runs makes this a single call, even if another attack starts and ends later.
    auto wait = std::make_shared<Subscription>();
    *wait = AttackController::InAttack.Subscribe(*this, [wait, then = std::move(then)](bool attack) {
        if (attack || !wait->Active()) return;
        wait->Dispose();
        then();
    });
}

void ShipUI::ShowPrize() {
    // Without a banner in the scene the claim step is skipped and the chest sequence starts
    // directly.
    ClaimYouChestBanner* banner = ClaimYouChestBanner::Instance;
    if (!banner) {
        NextRoomPrize();
        return;
    }
    // Listens for one exit only: the handle is disposed in the callback, so a later showing of the
    // same banner does not start this prize sequence again. The attack check is repeated because
    // an attack may have begun while the banner was open.
    auto done = std::make_shared<Subscription>();
    *done = banner->OnExit.Subscribe(*this, [this, done] {
        done->Dispose();
        AfterAttack([this] { NextRoomPrize(); });
    });
    banner->Show(ShipManager::RoomUpgradePrize());
}

void ShipUI::NextRoomPrize() {
    // The ship is left in its rooms state also when the page switch finds the slot page already open.
    EnterState(HomeshipState::Rooms);
    if (UINavigation::Instance) UINavigation::Instance->SlotMachinePage();
    // From here the slot machine is blocked, and each path below has to reach `EndPrize` to
    // release it.
    SlotMachineController::Blocked.Set(true);
    After("PrizeChest", kChestDelay, [this] {
        const MChest* prize = ShipManager::RoomUpgradePrize();
        // The profile may have lost the prize during the 0.3 s delay. There is no chest to wait
        // for then, so the block is released right away.
        if (!prize) {
            EndPrize();
            return;
        }
        UIRoomCompleted::HandedPrize = prize->Id;
        // Done when the chest screen closes, or when the profile no longer holds the prize.
        auto gone = std::make_shared<Subscription>();
        // Two signals can end the sequence: the chest call finishing and a profile change without
        // the prize. Whichever comes first disposes `gone`; the other finds it inactive and
        // returns, so `EndPrize` runs once.
        auto end = [this, gone] {
            if (!gone->Active()) return;
            gone->Dispose();
            EndPrize();
        };
        *gone = GameManager::RxData.SubscribeChanges(*this, [end](const auto&) {
            if (!ShipManager::RoomUpgradePrize()) end();
        });
        // Called after `gone` has been assigned. If the chest call ended at once with no active
        // subscription, `end` would return early and the slot machine would stay blocked.
        ChestController::CheckAndOpenChest(prize->Id, *this, end);
    });
}

// Releases both holds of the prize sequence: taps on the ship, which test
// `UIRoomCompleted::Block`, and the slot machine.
void ShipUI::EndPrize() {
    UIRoomCompleted::Block = false;
    SlotMachineController::Blocked.Set(false);
}

void ShipUI::ShowTarget(const Protocol::Ship& target) {
    // Keeps a copy, because the state's enter action reads the target through this member and not
    // through the caller's reference.
    _nextTarget = std::make_shared<Protocol::Ship>(target);
    // A new target re-enters the state, so that the view starts again on its ship.
    EnterState(HomeshipState::Attacked, true);
}

// The end of the attack scene drops the waiting target in any state, but moves the page only if it
// is still in the attacked state. Leaving that state runs `EndAttack` as its exit action.
void ShipUI::WatchAttackScene() {
    AttackController::InAttack.Subscribe(*this, [this](bool attack) {
        if (attack) return;
        _nextTarget.reset();
        if (CurrentState() == HomeshipState::Attacked) EnterState(HomeshipState::Rooms);
    });
}

void ShipUI::DrawOverPages(bool on) {
    UIElement* page = UIElements::Current().First("Homeship", "Main");
    Canvas* canvas = page ? page->GetNode().Get<Canvas>() : nullptr;
    // Attacks can start while another page is open, so the canvas is forced on even when the page
    // element is hidden. Afterwards it follows the element again: hidden turns it off, visible
    // leaves it on.
    if (canvas) canvas->SetEnabled(on || page->Visible());
    if (on) {
        _hiddenControls.Hide(_pageControls);
        return;
    }
    _hiddenControls.Restore();
}

void ShipUI::StartAttack(const Protocol::Ship& target) {
    _inAttack = true;
    InAttackView.Set(true);
    DrawOverPages(true);
    // From this point `ShowEngineLevel` and `BuildEngine` return early, so a push of the own ship
    // cannot replace the target's engine picture.
    _target = std::make_shared<Protocol::Ship>(target);
    if (_engineDamage) _engineDamage->SetActive(false);
    if (_rooms) {
        _rooms->ShowTargetShip(target);
        _rooms->SetAttackZoom();
    }
    HideAttackButtons();
}

void ShipUI::ShowAttackOverview() {
    SwitchEngine(false);
    SwitchShip(true);
    SoundPlayer::Play(kZoomOutSound);
    if (_rooms) {
        _rooms->SwitchAttackButtons(false);
        _rooms->SetFullShipZoom();
    }
}

void ShipUI::ShowAttackRoom() {
    SwitchEngine(false);
    SwitchShip(true);
    if (_rooms) {
        _rooms->SetRoomsZoom();
        if (_target) _rooms->GoToRoom(_target->currentroom());
        // The buttons need a running attack; once `EndAttack` has cleared the flag, showing the
        // room does not bring them back.
        if (_inAttack) _rooms->SwitchAttackButtons(true);
    }
    HomeShip::OnRoomSelected.Execute();
}

void ShipUI::ShowAttackEngine() {
    SwitchShip(false);
    SwitchEngine(true);
    if (_rooms) _rooms->SwitchAttackButtons(false);
    if (MusicManager::Instance) MusicManager::Instance->OpenEngine();
    UIElements& elements = UIElements::Current();
    elements.Hide("Rooms", kHomeship);
    elements.Show("Engine", kHomeship);
    // `current` counts from -1 for unbuilt, while pictures count from 0. So -1 gives picture 0 in
    // grey, and 1 gives picture 2 in colour. No target is treated as unbuilt.
    const int state = _target ? _target->engineupgrade().current() + 1 : 0;
    if (_engineImage) {
        _engineImage->SetSprite(EngineSprite(state));
        _engineImage->grey = state <= 0 ? 1.0f : 0.0f;
    }
    if (_engineAttackButton) _engineAttackButton->SetActive(_inAttack && (state > 0 || GameManager::InTutorial()));
}

void ShipUI::HideAttackButtons() {
    if (_rooms) _rooms->SwitchAttackButtons(false);
    if (_engineAttackButton) _engineAttackButton->SetActive(false);
}

void ShipUI::Attack(int item) {
    if (item >= 0) {
        if (_rooms) _rooms->Damage(item);
        return;
    }
    if (!_engineImage || !_target) return;
    const int state = _target->engineupgrade().current() + 1;
    // A hit shows the engine one picture lower, but not below the first built one: `current` 2
    // means state 3 and shows picture 2, while `current` 0 means state 1 and stays at picture 1.
    // Only the picture changes; `_target` keeps its level.
    _engineImage->SetSprite(EngineSprite(std::max(1, state - 1)));
    if (_engineDamage) _engineDamage->SetActive(true);
}

// The result is null when the image or the rooms view is not set, so callers have to test it.
Node* ShipUI::HitPoint(int item) const {
    if (item < 0) return _engineImage ? &_engineImage->GetNode() : nullptr;
    return _rooms ? _rooms->HitPoint(item) : nullptr;
}

void ShipUI::EndAttack() {
    // The flag falls at once and the view is put back 0.2 s later. In between, `StartAttack` can
    // raise the flag again, which makes the delayed part give up.
    _inAttack = false;
    After("EndAttack", kAttackEnd, [this] {
        // A new attack view may have started meanwhile; then it keeps the target.
        if (_inAttack) return;
        // Has to come before `ShowEngineLevel` below, which does nothing while a target is set and
        // would leave the target's engine on view.
        _target.reset();
        InAttackView.Set(false);
        DrawOverPages(false);
        if (_engineAttackButton) _engineAttackButton->SetActive(false);
        if (_engineDamage) _engineDamage->SetActive(false);
        if (_rooms) {
            _rooms->EndTarget();
            _rooms->ResetZoom();
            _rooms->SetRoomsZoom();
        }
        // After an engine hit the own engine shows its own level again.
        ShowEngineLevel();
    });
}

void ShipUI::WatchSeaEvents() {
    if (_rooms) {
        // The rooms view asks this to learn whether to hold back a ship. The answer also latches:
        // the first time a running event's last card is a repair and its data is null,
        // `_inRepairEvent` is set, and later questions get true until `OnRepairAnimationEnd`
        // clears it.
        _rooms->holdShips = [this] {
            const EventController* events = EventController::Instance;
            if (!_inRepairEvent && !_repairPlayed && EventController::IsEventNow.Get() && events &&
                events->LastOpenedCard() == EventType::Repair && events->Data() == nullptr) {
                _inRepairEvent = true;
            }
            return _inRepairEvent;
        };
    }
    // The event is over: the next repair holds its ship again, and nothing stays held.
    EventController::IsEventNow.Subscribe(*this, [this](bool now) {
        if (now) return;
        if (_inRepairEvent) OnRepairAnimationEnd();
        _repairPlayed = false;
    });
    UIElements& ui = UIElements::Current();
    if (UIElement* result = ui.First("EventResult", "Homeship")) {
        result->onInStart.Subscribe(*this, [] { ShowEventNavigation(false); });
        result->onOutStart.Subscribe(*this, [] { ShowEventNavigation(true); });
    }
    if (UIElement* repair = ui.First("EventResultRepair", "Homeship")) {
        repair->onOutFinish.Subscribe(*this, [this] { OnRepairAnimationEnd(); });
    }
}

void ShipUI::OnRepairAnimationEnd() {
    // The animation's end, the event's end and a lost connection all lead here. The guard lets
    // only the first one act for each held ship.
    if (!_inRepairEvent) return;
    _inRepairEvent = false;
    // Both flags change before the held ship is shown, so that `holdShips`, if asked again during
    // the same event, answers false instead of holding the ship once more.
    _repairPlayed = true;
    if (_rooms) _rooms->ShowHeldShip();
    ShowEngineLevel();
}

void ShipUI::ShowEventNavigation(bool on) {
    TutorialController::ControlNavBarElement(TutorialController::NavBarType::HomeshipEvent, on);
    TutorialController::ControlNavBarElement("Upgrades", on);
}

void ShipUI::BuildEngine() {
    // A target's engine on view is not the one just built; the own one shows its new level after the attack.
    if (_target || !_engineImage) return;
    ShowEngineLevel();
    // No star flies: the stars count the rooms' pieces and walls, never the engine.
    ShipRoomsView::PlayBuildBurst(_engineImage->GetNode());
}

void ShipUI::ShowEngineLevel() {
    // The target's engine stays on view until the attack ends.
    if (!_engineImage || !ShipManager::Data || _target) return;
    const int state = ShipManager::Data->engineupgrade().current() + 1;
    // The own engine counts like the target's: `current` 1 shows picture 2. The wheel takes the
    // same number and greyness, so both parts always show one level.
    _engineImage->SetSprite(EngineSprite(state));
    // An engine not yet built shows in grey.
    _engineImage->grey = state <= 0 ? 1.0f : 0.0f;
    if (_wheelImage) {
        _wheelImage->SetSprite(EngineWheelSprite(state));
        _wheelImage->grey = _engineImage->grey;
    }
}

}  // namespace sr
