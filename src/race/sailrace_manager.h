#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/json.h"
#include "base/reactive.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class EndSailrace;
class MLeague;
namespace Protocol = Velmora::Protocol;

/// The player's current boat race as the server pushes it.
///
/// It keeps the last race (8240) and participation record (8244), the times until the next start and the end,
/// the player's fuel units and place, the finished race's table and the end-of-race record, and the scores of
/// the bot opponents, which the client draws itself and keeps on the device so that a restart shows the same
/// ones. The race emulation writes into the held race's ships between pushes; nothing else changes this state.
/// A drop cleans the race; the server pushes it again after the next login. The state is static.
class SailraceManager : public Corvex::MessageHandler {
public:
    using RacePtr = std::shared_ptr<Protocol::Sailrace>;
    using ControlPtr = std::shared_ptr<Protocol::SailraceControl>;
    using HistoryPtr = std::shared_ptr<Protocol::SailraceHistory>;
    using LeadersPtr = std::shared_ptr<Protocol::LeaderBoard>;
    using EndPtr = std::shared_ptr<EndSailrace>;
    using TimeLeft = std::optional<std::chrono::milliseconds>;

    static constexpr const char* SailraceStartedKey = "SailraceStarted";
    static constexpr const char* SailraceBotPointsKey = "SailraceBotPoints";

    // --- State ------------------------------------------------------------------------------------------------
    static RacePtr Data;
    static ControlPtr ControlData;
    /// The league record of the held race; its distance is the race length.
    static const MLeague* Model;
    static Reactive<RacePtr> RxData;
    static Reactive<HistoryPtr> RxHistory;
    /// True after the first message of a race this device has not seen yet while it can be played.
    static Reactive<bool> Start;
    static Reactive<EndPtr> End;
    /// UTC ticks.
    static std::optional<std::int64_t> TimeToStart;
    static std::optional<std::int64_t> TimeToEnd;
    static Reactive<TimeLeft> RxTimeToStart;
    static Reactive<TimeLeft> RxTimeToEnd;
    static Reactive<int> Fuel;
    static Reactive<int> Place;
    /// The own ship's room has reached the race's activation room; false before any ship is known.
    static Reactive<bool> TutorialIsActive;
    static Reactive<bool> TutorialIsActiveWithSailrace;
    /// The last leaderboard; no value before the first.
    [[nodiscard]] static const Reactive<LeadersPtr>& RxLeaders();

    // --- Requests ---------------------------------------------------------------------------------------------
    static void Join();
    static void Complete();
    static void RequestLeaders();

    // --- Questions --------------------------------------------------------------------------------------------
    [[nodiscard]] static Protocol::SailraceShip* Ship(std::int64_t playerId);
    [[nodiscard]] static Protocol::SailraceShip* CurrentShip();
    [[nodiscard]] static const Protocol::Target* Target(std::int64_t playerId);
    [[nodiscard]] static bool CanPlay();
    [[nodiscard]] static bool CanEnd();
    [[nodiscard]] static bool CheckLeader();

    // --- Rules, run by the message hooks --------------------------------------------------------------------------
    static void HandleSailrace(RacePtr race);
    static void HandleControl(ControlPtr control);
    static void HandleHistory(HistoryPtr history);
    static void EndPhase(const HistoryPtr& history);
    static void UpdateTimers();
    static void Clean();
    /// Follows the own ship's current room.
    static void HandleShipChanged(const Protocol::Ship& ship);
    /// Orders ships as the race shows them: two placed ships by place, otherwise the farther one first. A
    /// plain insertion sort, which stays sound although the order is not transitive when placed and unplaced
    /// ships mix.
    static void SortByPlace(std::vector<Protocol::SailraceShip*>& ships);
    /// The stored bot scores of the current race: "id" and one member per bot id.
    [[nodiscard]] static const Json& BotPoints() { return _botPoints; }

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnDisconnect() override;

private:
    static void DrawBotPoints(const Protocol::Sailrace& race);
    static void UpdateTutorial();

    static Reactive<LeadersPtr> _leaders;
    static std::int64_t _requestHistoryTimeout;
    static Json _botPoints;
    static std::optional<int> _currentRoom;
};

}  // namespace sr
