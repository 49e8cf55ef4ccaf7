#pragma once

#include <array>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/json.h"
#include "config/game_model.h"
#include "config/records/m_dropped_result.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "net/client.h"
#include "session/game_manager.h"
#include "slot/bet_manager.h"
#include "slot/slot_machine_controller.h"
#include "slot/slot_machine_item.h"

namespace sr::testing {

/// Bets above 3 from 20 energy on; spins that cost nothing but the test's own energy.
inline const char* const kSlotDocument = R"({
  "project": {
    "freeAddedSpinPrize": 5,
    "dropResults": [{"slotType": "Coin", "resultType": "Coin", "countSlots": 3, "prizeCount": 100}],
    "bet": [{"minEnergy": 20, "maxEnergy": 49, "count": [5, 10]},
            {"minEnergy": 50, "maxEnergy": 100000, "count": [5, 10, 20]}]
  }
})";

inline constexpr float kSpacing = 100;
inline constexpr int kStripLength = 9;

/// The nine symbols in strip order.
inline std::vector<SlotMachineItem> NineSymbols() {
    std::vector<SlotMachineItem> items;
    for (SlotType type : {SlotType::Coin, SlotType::Energy, SlotType::Shield, SlotType::Robbery, SlotType::Attack,
                          SlotType::Fuel, SlotType::Event, SlotType::TourCoin, SlotType::CoinPack}) {
        items.emplace_back(type, nullptr, nullptr);
    }
    return items;
}

/// Builds one reel under `parent`: nine pictures a spacing apart, the top one first, a pay line and a border.
inline void BuildReel(Node& parent, Wheel& wheel, float x) {
    Node& window = parent.AddChild("Reel");
    window.SetAnchoredPosition({x, 0});
    Node& pivot = window.AddChild("Strip");
    for (int i = 0; i < kStripLength; ++i) {
        Node& picture = pivot.AddChild("Symbol");
        picture.SetAnchoredPosition({0, kSpacing * float(kStripLength - 1 - i) - kSpacing * 4});
    }
    Node& middle = window.AddChild("PayLine");
    middle.SetAnchoredPosition({0, 0});
    Node& border = window.AddChild("Border");
    border.SetAnchoredPosition({0, -kSpacing * 4.5f});
    wheel._pivot = pivot;
    wheel._middle = middle;
    wheel._bottomBorder = border;
}

/// A live slot machine with three reels, energy and the requests counted instead of sent.
class SlotTest : public EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(GameModel::LoadModel(Json::parse(kSlotDocument)));
        SlotMachineDatabase::SetLoader(NineSymbols);
        SlotMachineController::SendSpin = [this](int bet) { spins.push_back(bet); };
        SlotMachineController::SendClaim = [this] { ++claims; };
        GameManager::EnergyLimit.Set(50);
        GameManager::Energy.Set(40);
        Scene& scene = engine.NewScene("Slot");
        Node& root = scene.AddRoot("Root");
        // The chest screen's energy and limit, which hold the bar still while a chest opens.
        SlotMachineController::ChestBlocked = &chestOpen;
        for (const char* name : {"Energy", "EnergyLimit"}) {
            auto& element = root.AddChild(name).Add<UIElement>();
            element.name = name;
            element.category = "Chest";
        }
        Node& machine = root.AddChild("Machine");
        controller = &machine.Add<SlotMachineController>();
        controller->_slotRunningMusic = "slot_reel_loop";
        for (std::size_t i = 0; i < 3; ++i) BuildReel(machine, controller->_wheels[i], float(i) * 300);
        scene.Activate();
        Frames(2);
        controller->SlotMashineStopped.Subscribe(_scope, [this](const MDroppedResult& r) { stopped.push_back(r); });
        SlotMachineController::OnComplete.Subscribe(_scope, [this] { ++completed; });
    }

    static std::shared_ptr<const MDroppedResult> Row(SlotType type, int count, int prize = 100) {
        return std::make_shared<MDroppedResult>(type, type, count, prize);
    }
    /// Runs frames until the last reel has stopped or `limit` has passed.
    void RunUntilStopped(Seconds limit = Seconds{10}) {
        const std::size_t before = stopped.size();
        const Seconds end = engine.Clock().time + limit;
        while (stopped.size() == before && engine.Clock().time < end) Frames();
    }
    [[nodiscard]] std::array<SlotType, 3> Line() const {
        return {controller->_wheels[0].OnPayLine(), controller->_wheels[1].OnPayLine(),
                controller->_wheels[2].OnPayLine()};
    }
    [[nodiscard]] Seconds SinceSpin(Seconds spinAt) const { return *controller->StopRequestedAt() - spinAt; }

    SlotMachineController* controller = nullptr;
    /// Outlives the machine, which listens to it until it is destroyed.
    static inline Reactive<bool> chestOpen{false};
    std::vector<int> spins;
    int claims = 0;
    int completed = 0;
    std::vector<MDroppedResult> stopped;
    Scope _scope;
};

}  // namespace sr::testing
