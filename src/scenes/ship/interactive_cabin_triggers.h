#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/reactive.h"
#include "engine/scene/component.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

namespace Protocol = Velmora::Protocol;

/// The conditions from which the crew picks its reminders: the tournament or the race about to end, a distance
/// quest that leads on, the bonus wheel as the way out when nothing on the ship can be paid, and a pet that would
/// have helped in the last raid. It follows the game state and shows nothing itself; the crew reads the flags
/// each time the home-ship page opens. A disconnect clears them and the next pushes set them again.
class InteractiveCabinTriggers : public Component {
public:
    using TimeLeft = std::optional<std::chrono::milliseconds>;

    static constexpr std::chrono::hours kTournamentAlert{7};
    static constexpr std::chrono::hours kSailraceAlert{24};
    static constexpr int kBonusWheelRoom = 4;

    Reactive<bool> TournamentFinishAlert{false};
    Reactive<bool> SailraceFinishAlert{false};
    Reactive<bool> SailraceQuestComplete{false};
    Reactive<bool> BonusWheelRemind{false};
    Reactive<bool> FeedParrot{false};
    Reactive<bool> FeedRaccoon{false};
    Reactive<bool> FeedDog{false};

    /// The tournament's flag after a new time to end: an empty time keeps the last value.
    [[nodiscard]] static bool TournamentAlert(const TimeLeft& toEnd, bool inTutorial, bool last);
    [[nodiscard]] static bool SailraceAlert(const TimeLeft& toEnd);
    /// From room 4 on: no room piece can be paid, the wall is short of its top and cannot be raised either, and
    /// the wheel has a spin; below room 4 the flag keeps `last`.
    struct WheelCase {
        int room = 0;
        std::int64_t money = 0;
        std::int64_t minPiecePrice = 0;  // 0: nothing left to raise
        bool wallAtTop = false;
        bool wallAffordable = false;
        int premiumSpins = 0;
        bool freeSpinWaits = false;
    };
    [[nodiscard]] static bool WheelReminder(const WheelCase& wheel, bool last);

    void CheckBonusWheelReminder();
    void CheckFeedPetTriggers();
    void HandleDisconnect();

protected:
    void OnStart() override;

private:
    void SeeNews(const std::vector<Protocol::NewsItem>& news);

    struct NewsKey {
        std::int64_t player = 0;
        int type = 0;
        std::int64_t date = 0;
        friend bool operator==(const NewsKey&, const NewsKey&) = default;
    };
    std::vector<NewsKey> _oldNews;
    bool _attackDone = false;
    bool _robberyDone = false;
    bool _wasAttacked = false;
};

}  // namespace sr
