#include "scenes/ship/ship_ui.h"

#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "protocol/sailrace.pb.h"
#include "scenes/ship/ship_rooms_view.h"
#include "scenes/ship/upgrade_cards_view.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {

constexpr Seconds kPageEnterDelay{0.3};

// The rooms of the ship with their cards.
class RoomsPageState : public IState {
public:
    explicit RoomsPageState(ShipUI& ui) : _ui(ui) {}
    void Enter() override { _ui.RoomsPage(); }
    void Update(float) override {}
    void Exit() override { _ui.SwitchShip(false); }

private:
    ShipUI& _ui;
};

// The engine with its one card.
class EnginePageState : public IState {
public:
    explicit EnginePageState(ShipUI& ui) : _ui(ui) {}
    void Enter() override { _ui.EnginePage(); }
    void Update(float) override {}
    void Exit() override { _ui.SwitchEngine(false); }

private:
    ShipUI& _ui;
};

}  // namespace

void ShipUI::OnCreate() {
    _stateMachine = std::make_unique<HomeshipStateMachine>(
        [this](Seconds delay, std::function<void()> call) { After("EnterState", delay, std::move(call)); }, nullptr);
    _stateMachine->Add(HomeshipState::Rooms, std::make_unique<RoomsPageState>(*this), kPageEnterDelay);
    _stateMachine->Add(HomeshipState::Engine, std::make_unique<EnginePageState>(*this), kPageEnterDelay);
}

void ShipUI::OnStart() {
    ShipManager::RxData.Subscribe(*this, [this](const ShipManager::ShipPtr&) { ShowEngineLevel(); });
    SwitchEngine(false);
    EnterState(HomeshipState::Rooms);
}

void ShipUI::OnFrame() {
    _stateMachine->UpdateState(Time::DeltaSeconds());
}

void ShipUI::EnterState(HomeshipState state, bool refresh) {
    _stateMachine->Enter(state, refresh);
}

std::optional<HomeshipState> ShipUI::CurrentState() const {
    return _stateMachine->CurrentState();
}

void ShipUI::RoomsPage() {
    SwitchEngine(false);
    SwitchShip(true);
    if (_upgrades) _upgrades->SwitchUpgrades(false);
    if (_rooms && ShipManager::Data) _rooms->GoToRoom(ShipManager::Data->currentroom());
}

void ShipUI::EnginePage() {
    SwitchShip(false);
    SwitchEngine(true);
    if (_upgrades) _upgrades->SwitchUpgrades(true);
}

void ShipUI::SwitchEngine(bool on) {
    if (_engine) _engine->SetActive(on);
    if (_engineButtonSelected) _engineButtonSelected->SetActive(on);
}

void ShipUI::SwitchShip(bool on) {
    if (_ship) _ship->SetActive(on);
    if (_roomsButtonSelected) _roomsButtonSelected->SetActive(on);
}

void ShipUI::ShowEngineLevel() {
    if (!_engineImage || !ShipManager::Data) return;
    const int state = ShipManager::Data->engineupgrade().current() + 1;
    _engineImage->SetSprite(EngineSprite(state));
    // An engine not yet built shows in grey.
    _engineImage->grey = state <= 0 ? 1.0f : 0.0f;
    if (_wheelImage) {
        _wheelImage->SetSprite(EngineWheelSprite(state));
        _wheelImage->grey = _engineImage->grey;
    }
}

}  // namespace sr
