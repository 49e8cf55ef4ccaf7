/*
 * Chooses a stop time and a slow-down kind for three reels and stops them as a chain. StopWheel
 * draws one chance per reel, Choose turns the chances into plans, and a new Assist walks the
 * reels, moving on each time the current one reports its stop. Chains stay in _chains, finished or
 * not, until Drop destroys them. A machine without exactly three reels skips both the chances and
 * the chain.
 */
#include "slot/slot_machine_assist_stop.h"

#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "slot/button_controller.h"

namespace sr {

namespace {
// The draw is folded into 0 up to 100 by fmod, so 4212.5 becomes a chance of 12.5.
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
    Assist(std::vector<Wheel*> wheels, const std::vector<SlotMachineItem>& items, AssistPlans plans)
        : _wheels(std::move(wheels)), _items(items), _assistSpec(plans) {}

    void DefaultAssist(const SlotMachineGenerator::Line& symbols) {
        _result = symbols;
        // Subscribed before the stop is asked for, so that a reel which settles at once still
        // moves the chain on.
        _next = _wheels[0]->onStop.Subscribe(*this, [this] { DefaultAssist2(); });
        StopReel(0);
    }

private:
    void DefaultAssist2() {
        // Reel 0 will stop again in later spins, and those stops must not move this chain.
        _next.Dispose();
        _next = _wheels[1]->onStop.Subscribe(*this, [this] { DefaultAssist3(); });
        StopReel(1);
    }
    void DefaultAssist3() {
        // Nothing here listens to reel 2, so the chain ends with it; SlotMachineController watches
        // that reel itself.
        _next.Dispose();
        StopReel(2);
    }
    void StopReel(std::size_t reel) {
        _wheels[reel]->StopSpin(SlotMachineDatabase::First(_items, _result[reel]), _assistSpec[reel]._timeStop,
                                _assistSpec[reel]._typeAssist);
    }

    std::vector<Wheel*> _wheels;
    // A reference to the owner's _lootItems, which must outlive the chain.
    const std::vector<SlotMachineItem>& _items;
    AssistPlans _assistSpec;
    SlotMachineGenerator::Line _result{};
    Subscription _next;
};

SlotMachineAssistStop::SlotMachineAssistStop(std::vector<Wheel*> wheels, std::vector<SlotMachineItem> lootItems)
    : _wheels(std::move(wheels)), _lootItems(std::move(lootItems)) {}

// Defined here because deleting the chains needs the whole Assist type, which the header only
// declares.
SlotMachineAssistStop::~SlotMachineAssistStop() = default;

bool SlotMachineAssistStop::IsTripleCombination(const SlotMachineGenerator::Line& s) {
    return s[1] == s[0] && s[2] == s[1];
}

Wheel::TypeAssist SlotMachineAssistStop::ChooseStopAssistType(float chance, bool triple) {
    // A chance of 5 gives Slow on three of a kind; on another line it falls through to the next
    // test and gives Mid.
    if (chance < kSlowChance && triple) return Wheel::TypeAssist::Slow;
    if (chance < kMidChance) return Wheel::TypeAssist::Mid;
    return Wheel::TypeAssist::Quick;
}

// Tests the same limits as ChooseStopAssistType, so that type and time agree; change them
// together.
float SlotMachineAssistStop::ChooseStopAssistTime(float chance, Wheel::TypeAssist, bool triple) {
    if (chance < kSlowChance && triple) return kSlowTime;
    if (chance < kMidChance) return kMidTime;
    return kQuickTime;
}

Wheel::TypeAssist SlotMachineAssistStop::ChooseStopAssistTypeAutoSpin(float chance, bool triple, bool& autoSpinDrop) {
    // With chances 15, 3 and 50 on three of a kind, reel 0 takes Mid and sets the drop, so reel 1
    // stays Quick in spite of its 3.
    if (!triple || autoSpinDrop || chance >= kMidChance) return Wheel::TypeAssist::Quick;
    autoSpinDrop = true;
    return chance < kSlowChance ? Wheel::TypeAssist::Slow : Wheel::TypeAssist::Mid;
}

float SlotMachineAssistStop::ChooseStopAssistTimeAutoSpin(float chance, Wheel::TypeAssist type, bool triple) {
    if (chance < kSlowChance && type == Wheel::TypeAssist::Slow && triple) return kAutoSlowTime;
    // A reel kept Quick by an earlier drop can still have a low chance; looking at the type gives
    // it the quick time too.
    if (chance < kMidChance && triple) return type == Wheel::TypeAssist::Mid ? kAutoMidTime : kAutoQuickTime;
    return kAutoQuickTime;
}

SlotMachineAssistStop::AssistPlans SlotMachineAssistStop::Choose(const std::array<float, 3>& chances, bool triple,
                                                                 bool autoSpin) {
    AssistPlans plans{};
    if (!autoSpin) {
        for (std::size_t i = 0; i < 3; ++i) {
            plans[i]._typeAssist = ChooseStopAssistType(chances[i], triple);
            plans[i]._timeStop = ChooseStopAssistTime(chances[i], plans[i]._typeAssist, triple);
        }
        return plans;
    }
    // Every reel's type first, then the times.
    bool dropped = false;
    for (std::size_t i = 0; i < 3; ++i)
        plans[i]._typeAssist = ChooseStopAssistTypeAutoSpin(chances[i], triple, dropped);
    for (std::size_t i = 0; i < 3; ++i)
        plans[i]._timeStop = ChooseStopAssistTimeAutoSpin(chances[i], plans[i]._typeAssist, triple);
    return plans;
}

void SlotMachineAssistStop::StopWheel(const SlotMachineGenerator::Line& symbols) {
    _result = symbols;
    if (_wheels.size() != 3) {
        for (std::size_t i = 0; i < _wheels.size(); ++i) {
            // A reel past the third repeats the third symbol.
            _wheels[i]->StopSpin(SlotMachineDatabase::First(_lootItems, symbols[std::min<std::size_t>(i, 2)]),
                                 kLoneReelTime, Wheel::TypeAssist::Quick);
        }
        return;
    }
    const bool autoSpin = ButtonController::IsAutoSpin.Get();
    _isAutoSpinDrop = false;
    _isTriple = IsTripleCombination(symbols);
    std::array<float, 3> chances{};
    for (auto& c : chances) c = std::fmod(Random::Range(0.0f, kChanceDraw), kChanceRange);
    const AssistPlans plans = Choose(chances, _isTriple, autoSpin);
    _isAutoSpinDrop = autoSpin && std::any_of(plans.begin(), plans.end(), [](const AssistSpec& plan) {
                          return plan._typeAssist != Wheel::TypeAssist::Quick;
                      });
    // Held by pointer, so that the address its callbacks captured stays valid while _chains grows.
    auto chain = std::make_unique<Assist>(_wheels, _lootItems, plans);
    chain->DefaultAssist(symbols);
    _chains.push_back(std::move(chain));
}

void SlotMachineAssistStop::Drop() {
    _chains.clear();
}

}  // namespace sr
