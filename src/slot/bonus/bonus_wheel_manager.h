#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "config/records/game_enums.h"
#include "net/message_handler.h"

namespace sr {

/// One cell of the bonus wheel as it pays in the player's current room.
struct BonusWheelData {
    ItemType Item = ItemType::Money;
    std::int32_t Count = 0;
    bool operator==(const BonusWheelData&) const = default;
};

/// The bonus wheel's side of the session: the server's cool-down and premium spins, the cell the server drew for
/// the spin under way, the cells of the current room, and whether the ship has reached the wheel's room. A free
/// spin becomes available when the cool-down runs out on this side, without a message.
class BonusWheelManager : public Corvex::MessageHandler {
public:
    using TimeLeft = std::optional<std::chrono::milliseconds>;

    static Reactive<int> Premium;
    static Reactive<TimeLeft> Timeout;
    /// The winning cell of the spin under way; -1 while none has arrived.
    static Reactive<int> Bonus;
    static Reactive<bool> CanActivate;
    static Reactive<std::vector<BonusWheelData>> WheelData;
    static Command<std::int64_t> OnAcquire;
    static Command<> OnData;
    /// The server refused to settle a spin: nothing is paid, and the popup lets go of it.
    static Command<> OnRefused;

    /// The cells for room `room`: each cell's amount for that room, the last one past the end of its list.
    [[nodiscard]] static std::vector<BonusWheelData> CellsFor(int room);

    static void Generate();
    static void Acquire();

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnResult(int request, int code, const Corvex::Params& params) override;
    void OnDisconnect() override;

private:
    void UpdateTimers();

    std::optional<std::int64_t> _timeout;  // UTC ticks of the next free spin
};

}  // namespace sr
