#include "slot/slot_machine_assist_stop.h"

#include <cmath>

#include "base/random.h"
#include "slot/button_controller.h"

namespace sr {

namespace {
constexpr float kChanceDraw = 10000;
constexpr float kChanceRange = 100;
constexpr float kSlowChance = 7;
constexpr float kMidChance = 20;

constexpr float kSlowTime = 1.6f;
constexpr float kMidTime = 0.8f;
constexpr float kQuickTime = 0.3f;
constexpr float kAutoSlowTime = 1.37f;
constexpr float kAutoMidTime = 0.54f;
constexpr float kAutoQuickTime = 0.1f;
constexpr float kLoneReelTime = 0.1f;
}  // namespace

/// One stop request's chain: reel 0, then reel 1 when reel 0 has settled, then reel 2.
class SlotMachineAssistStop::Assist : public Owner {
public:
    Assist(std::vector<Wheel*> wheels, const std::vector<SlotMachineItem>& items, StopPlans plans)
        : _wheels(std::move(wheels)), _items(items), _specs(plans) {}

    void DefaultAssist(const SlotMachineGenerator::Line& symbols) {
        _result = symbols;
        _next = _wheels[0]->onStop.Subscribe(*this, [this] { DefaultAssist2(); });
        StopReel(0);
    }

private:
    void DefaultAssist2() {
        _next.Dispose();
        _next = _wheels[1]->onStop.Subscribe(*this, [this] { DefaultAssist3(); });
        StopReel(1);
    }
    void DefaultAssist3() {
        _next.Dispose();
        StopReel(2);
    }
    void StopReel(std::size_t reel) {
        _wheels[reel]->StopSpin(SlotMachineDatabase::First(_items, _result[reel]), _specs[reel]._timeStop,
                                _specs[reel]._typeAssist);
    }

    std::vector<Wheel*> _wheels;
    const std::vector<SlotMachineItem>& _items;
    StopPlans _specs;
    SlotMachineGenerator::Line _result{};
    Subscription _next;
};

SlotMachineAssistStop::SlotMachineAssistStop(std::vector<Wheel*> wheels, std::vector<SlotMachineItem> lootItems)
    : _wheels(std::move(wheels)), _lootItems(std::move(lootItems)) {}

SlotMachineAssistStop::~SlotMachineAssistStop() = default;

bool SlotMachineAssistStop::IsTripleCombination(const SlotMachineGenerator::Line& s) {
    return s[1] == s[0] && s[2] == s[1];
}

SlotMachineAssistStop::StopPlans SlotMachineAssistStop::Choose(const std::array<float, 3>& chances, bool triple,
                                                               bool autoSpin) {
    StopPlans plans{};
    if (!autoSpin) {
        for (std::size_t i = 0; i < 3; ++i) {
            const float c = chances[i];
            if (c < kSlowChance && triple) {
                plans[i] = {kSlowTime, Wheel::TypeAssist::Slow};
            } else if (c < kMidChance) {
                plans[i] = {kMidTime, Wheel::TypeAssist::Mid};
            } else {
                plans[i] = {kQuickTime, Wheel::TypeAssist::Quick};
            }
        }
        return plans;
    }
    bool dropped = false;
    for (std::size_t i = 0; i < 3; ++i) {
        const float c = chances[i];
        Wheel::TypeAssist type = Wheel::TypeAssist::Quick;
        if (triple && !dropped && c < kSlowChance) {
            type = Wheel::TypeAssist::Slow;
            dropped = true;
        } else if (triple && !dropped && c < kMidChance) {
            type = Wheel::TypeAssist::Mid;
            dropped = true;
        }
        plans[i]._typeAssist = type;
    }
    for (std::size_t i = 0; i < 3; ++i) {
        const float c = chances[i];
        float time = kAutoQuickTime;
        if (c < kSlowChance && plans[i]._typeAssist == Wheel::TypeAssist::Slow && triple) {
            time = kAutoSlowTime;
        } else if (c < kMidChance && triple) {
            time = plans[i]._typeAssist == Wheel::TypeAssist::Mid ? kAutoMidTime : kAutoQuickTime;
        }
        plans[i]._timeStop = time;
    }
    return plans;
}

void SlotMachineAssistStop::StopWheel(const SlotMachineGenerator::Line& symbols) {
    _result = symbols;
    if (_wheels.size() != 3) {
        for (std::size_t i = 0; i < _wheels.size(); ++i) {
            _wheels[i]->StopSpin(SlotMachineDatabase::First(_lootItems, symbols[std::min<std::size_t>(i, 2)]),
                                 kLoneReelTime, Wheel::TypeAssist::Quick);
        }
        return;
    }
    const bool autoSpin = ButtonController::IsAutoSpin.Get();
    std::array<float, 3> chances{};
    for (auto& c : chances) c = std::fmod(Random::Range(0.0f, kChanceDraw), kChanceRange);
    auto chain = std::make_unique<Assist>(_wheels, _lootItems, Choose(chances, IsTripleCombination(symbols), autoSpin));
    chain->DefaultAssist(symbols);
    _chains.push_back(std::move(chain));
}

void SlotMachineAssistStop::Drop() {
    _chains.clear();
}

}  // namespace sr
