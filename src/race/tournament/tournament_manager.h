#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/observable.h"
#include "base/reactive.h"
#include "engine/render/sprite.h"
#include "net/message_handler.h"
#include "protocol/sailrace.fwd.h"
#include "race/tournament/tournament_bundle.h"

namespace sr {

class MChest;
class MTournament;
class MTournamentSteps;
class TournamentSteps;
namespace Protocol = Velmora::Protocol;

/// The player's tournament, from the control inside every game profile.
///
/// In play it follows the coins, the place, the time left and the visible stage of the step ladder. When a
/// pending chest id holds a configured tournament's id the tournament has ended: the coins drop to 0 and the
/// place becomes the prize place, until the prize windows call `Reactivate`. Without a control it deactivates.
/// Each activation loads the tournament's art package; a load that finishes after the tournament went away is
/// dropped. The state is static.
class TournamentManager : public Corvex::MessageHandler {
public:
    using TimeLeft = std::optional<std::chrono::milliseconds>;
    using StepsPtr = std::shared_ptr<const TournamentSteps>;

    static const MTournament* Model;
    static const MTournamentSteps* StepsModel;
    static Reactive<std::int64_t> Coins;
    static Reactive<std::int64_t> Place;
    static Reactive<bool> IsActive;
    /// UTC ticks.
    static std::optional<std::int64_t> TimeToEnd;
    static Reactive<TimeLeft> RxTimeToEnd;
    static Reactive<std::shared_ptr<Protocol::Tournament>> Leaders;
    /// A new view at every control that names a ladder; no value before the first.
    static Reactive<StepsPtr> Steps;
    static SpritePtr SlotIcon;
    static SpritePtr SlotIconBlur;
    static std::shared_ptr<TournamentBundle> Bundle;
    /// The loaded packages; null values are not passed on.
    static Reactive<std::shared_ptr<TournamentBundle>> RxBundle;
    static TournamentBundleLoader LoadBundle;

    static void RequestLeaders();
    static void CompleteStep();
    /// After a prize chest closed: drops the active state and handles the last control again.
    static void Reactivate();
    /// A pending chest of the profile names a configured tournament.
    [[nodiscard]] static bool IsEnd();
    /// For each profile, the chest of the first pending id that names a configured tournament.
    [[nodiscard]] static Observable<MChest*> Chest();
    /// Tournament coins per coin symbol of the reels; 1 without a tournament.
    [[nodiscard]] static int CoinsValue();
    /// A reached, unpaid step holds the spins; only while a tournament runs, never once it ended or went away.
    [[nodiscard]] static bool StopsSpin();

    /// The tournament whose id the chest id holds; of several, the one with the longest id.
    [[nodiscard]] static const MTournament* EndedBy(const std::string& chestId);
    /// The prize place in a tournament's chest id: the number after its last "."; 0 without one.
    [[nodiscard]] static int PrizePlace(const std::string& chestId);

    static void Handle(const Protocol::TournamentControl* control);
    static void Deactivate();
    static void UpdateTimers();

protected:
    void Init() override;
    void OnHandleMessage(int messageId, const Corvex::Bytes& data) override;
    void OnDisconnect() override;

private:
    static void Load();

    static std::shared_ptr<Protocol::TournamentControl> _control;
    static std::uint64_t _loadGeneration;
};

}  // namespace sr
