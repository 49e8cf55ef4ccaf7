#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Pet;
namespace Protocol = Velmora::Protocol;

/// The player's pets as the server pushes them (8336), and the four pet requests.
///
/// The server owns every pet rule: which pets are owned, their levels, the shared food and experience pools, the
/// selected pet, when an activation ends and when the next free one is allowed. This manager applies each state,
/// runs the activation timers every tenth frame, and keeps one entry per configured pet (those in cabin 999 are
/// hidden) in configuration order. A drop forgets the selection and the flags; the pets keep what they were.
class PetManager : public Corvex::MessageHandler {
public:
    using TimeLeft = std::optional<std::chrono::milliseconds>;
    using ControlPtr = std::shared_ptr<Protocol::PetControl>;
    static constexpr int HiddenCabin = 999;

    static Reactive<TimeLeft> Duration;
    static Reactive<bool> CanFreeActivate;
    static Command<> OnUpdate;
    /// The id of a pet whose level grew.
    static Command<std::string> LevelUp;
    static Pet* Current;
    static int CurrentExp;
    static bool CanUpgrade;
    static bool CanActivate;
    static std::vector<std::unique_ptr<Pet>> Items;
    /// UTC ticks.
    static std::optional<std::int64_t> DurationTime;
    static std::optional<std::int64_t> FreeTime;

    /// The last state; no value before the first and after a drop.
    [[nodiscard]] static const Reactive<ControlPtr>& RxData();
    [[nodiscard]] static Pet* Get(const std::string& id);

    static void Select(const std::string& id);
    static void Activate(const std::string& id);
    /// After a rewarded video, which the caller shows first.
    static void ActivateFree(const std::string& id);
    static void Upgrade(const std::string& id);

    static void InitPets();
    static void Handle(const Protocol::PetControl& state);
    static void UpdateTimers();
    /// UTC ticks `milliseconds` from now; none for 0.
    [[nodiscard]] static std::optional<std::int64_t> FromNow(std::int64_t milliseconds);

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnDisconnect() override;

private:
    /// Some owned pet has a next level that the pool's experience reaches; the pet's own experience is not counted.
    [[nodiscard]] static bool CheckPetsUpgrade(std::int64_t poolXp);

    static Reactive<ControlPtr> _data;
};

}  // namespace sr
