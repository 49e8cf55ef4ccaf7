/*
 * Turns the server's messages into the reactive values that the popup and its button follow. A
 * control message brings the premium count and the cool-down, which is kept as a point in time and
 * polled against the clock. A spin takes two requests in order: `Generate`, answered with the
 * drawn cell, then `Acquire`, answered with the prize or a refusal.
 */
#include "slot/bonus/bonus_wheel_manager.h"

#include <string>

#include "base/clock.h"
#include "base/log.h"
#include "config/game_model.h"
#include "config/records/m_bonus_wheel.h"
#include "config/records/m_project.h"
#include "net/messages_util.h"
#include "protocol/message_ids.h"
#include "protocol/message_ops.h"
#include "protocol/sailrace.pb.h"
#include "ship/ship_manager.h"

namespace sr {

namespace {
using Messages = Velmora::Protocol::Messages;
constexpr int kTimerFrames = 10;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
}  // namespace

Reactive<int> BonusWheelManager::Premium{0};
Reactive<BonusWheelManager::TimeLeft> BonusWheelManager::Timeout{std::nullopt};
Reactive<int> BonusWheelManager::Bonus{-1};
Reactive<bool> BonusWheelManager::CanActivate{false};
Reactive<std::vector<BonusWheelData>> BonusWheelManager::WheelData{std::vector<BonusWheelData>()};
Command<std::int64_t> BonusWheelManager::OnAcquire;
Command<> BonusWheelManager::OnData;
Command<> BonusWheelManager::OnRefused;

std::vector<BonusWheelData> BonusWheelManager::CellsFor(int room) {
    std::vector<BonusWheelData> cells;
    if (!GameModel::Project) return cells;
    for (const auto& wheel : GameModel::Project->BonusWheel) {
        BonusWheelData cell{wheel->Item, 0};
        // A cell without amounts pays nothing rather than reading past its list.
        if (!wheel->Value.empty()) {
            // With amounts 10, 20, 30, room 1 reads 20, room 7 takes the last, 30, and a negative
            // room takes the first, 10.
            const std::size_t index = room < 0 ? 0 : static_cast<std::size_t>(room);
            cell.Count = index < wheel->Value.size() ? wheel->Value[index] : wheel->Value.back();
        }
        cells.push_back(cell);
    }
    return cells;
}

void BonusWheelManager::Init() {
    // Polled because the cool-down ends without a message, and because the ship's data and the
    // configuration may arrive in either order.
    EveryFrames(kTimerFrames, [this] {
        UpdateTimers();
        const bool known = ShipManager::Data && GameModel::Project;
        CanActivate.Set(known && ShipManager::Data->currentroom() >= GameModel::Project->BonusWheelActivation);
    });
    ShipManager::CurrentRoom.Subscribe(*this, [](int room) {
        if (GameModel::Project) WheelData.Set(CellsFor(room));
    });
}

void BonusWheelManager::OnHandleMessage(int messageId, const Corvex::Bytes& data) {
    if (messageId == Messages::BonusWheelGenerate) {
        // The drawn cell comes as a bare integer, so its length is checked before `ReadInt`.
        if (data.size() < 4) {
            Log::Warn("bonus wheel: a cell of {} bytes ignored", data.size());
            return;
        }
        Bonus.Set(Corvex::MessagesUtil::ReadInt(data));
        return;
    }
    if (messageId != Messages::BonusWheel) return;
    std::shared_ptr<Protocol::BonusWheelControl> control;
    try {
        control = Protocol::BonusWheelControl::ParseShared(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    } catch (const protocol::ProtocolError& error) {
        Log::Warn("bonus wheel: control ignored: {}", error.what());
        return;
    }
    Premium.Set(control->premium());
    // The server sends the time left, with 0 for no cool-down. It is stored as an end time in
    // ticks of 100 ns, so 60,000 ms adds 600,000,000.
    if (control->timeout() != 0) {
        _timeout =
            Clock::UtcNow() + std::chrono::duration_cast<Ticks>(std::chrono::milliseconds(control->timeout())).count();
    } else {
        _timeout.reset();
    }
    // Brings `Timeout` up to date now instead of at the next poll, so that `OnData` listeners see
    // it match the new premium count.
    UpdateTimers();
    OnData.Execute();
}

void BonusWheelManager::OnResult(int request, int code, const Corvex::Params& params) {
    if (request != Messages::BonusWheelAcquire) return;
    if (code != Ok) {
        OnRefused.Execute();
        return;
    }
    const auto value = params.find("value");
    if (value == params.end()) return;
    try {
        // `stoll` throws on text that does not start with a number and on one too large; both end
        // in the warning below.
        OnAcquire.Execute(std::stoll(value->second));
    } catch (const std::exception&) {
        Log::Warn("bonus wheel: the prize \"{}\" is not a number", value->second);
    }
}

void BonusWheelManager::UpdateTimers() {
    if (!_timeout) {
        Timeout.Set(std::nullopt);
        return;
    }
    const std::int64_t left = *_timeout - Clock::UtcNow();
    if (left <= 0) {
        Timeout.Set(std::nullopt);
        return;
    }
    Timeout.Set(std::chrono::duration_cast<std::chrono::milliseconds>(Ticks(left)));
}

void BonusWheelManager::OnDisconnect() {
    Bonus.Set(-1);
    CanActivate.Set(false);
    // Only the stored end time is dropped here; `Timeout` itself turns empty at the next
    // `UpdateTimers`.
    _timeout.reset();
    Premium.Set(0);
}

void BonusWheelManager::Generate() {
    Send(Messages::BonusWheelGenerate);
}

void BonusWheelManager::Acquire() {
    // Cleared so that the next spin cannot show this spin's cell. Callers that need the cell must
    // read it before calling.
    Bonus.Set(-1);
    Send(Messages::BonusWheelAcquire);
}

}  // namespace sr
