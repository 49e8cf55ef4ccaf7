/*
 * Derives the crew's flags from manager events. The tournament, race and wheel flags come from
 * static rules that take their whole state as arguments, while each feed flag joins a pet's state
 * with a result kept from the last attack, robbery or news. Those results are only stored when
 * they arrive; CheckFeedPetTriggers turns them into flags when a raid ends, the pets change or the
 * client joins. HandleDisconnect lowers the flags but keeps the results, so the join can rebuild
 * the feed flags.
 */
#include "scenes/ship/interactive_cabin_triggers.h"

#include <algorithm>

#include "config/records/m_quest.h"
#include "config/records/m_ship.h"
#include "meta/pets/pet.h"
#include "meta/pets/pet_manager.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_manager.h"
#include "race/tournament/tournament_manager.h"
#include "session/game_manager.h"
#include "ship/ship_manager.h"
#include "slot/bonus/bonus_wheel_manager.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/robbery_controller.h"

namespace sr {

namespace {

constexpr std::size_t kParrot = 0, kRaccoon = 1, kDog = 2;

// A bought pet that is not running now: the player could have set it on.
bool Idle(std::size_t pet) {
    // An index past the list and an empty slot both count as not idle, so neither can raise a feed
    // flag.
    if (pet >= PetManager::Items.size() || !PetManager::Items[pet]) return false;
    const Pet& item = *PetManager::Items[pet];
    return item.IsBought && !item.DurationTime;
}

}  // namespace

// With the limit at seven hours, 6 h 59 min raises the flag and exactly 7 h does not; a running
// tutorial keeps it down. The caller passes the flag's present value, since an empty time tells
// nothing new.
bool InteractiveCabinTriggers::TournamentAlert(const TimeLeft& toEnd, bool inTutorial, bool last) {
    if (!toEnd) return last;
    return !inTutorial && *toEnd < kTournamentAlert;
}

bool InteractiveCabinTriggers::SailraceAlert(const TimeLeft& toEnd) {
    // Unlike the tournament's rule, an empty time lowers this flag.
    return toEnd && *toEnd < kSailraceAlert;
}

bool InteractiveCabinTriggers::WheelReminder(const WheelCase& wheel, bool last) {
    if (wheel.room < kBonusWheelRoom) return last;
    const bool pieceShort = wheel.minPiecePrice != 0 && wheel.money < wheel.minPiecePrice;
    const bool wallShort = !wheel.wallAtTop && !wheel.wallAffordable;
    const bool spin = wheel.premiumSpins > 0 || !wheel.freeSpinWaits;
    // Example: in room 4 with 500 coins, a cheapest piece at 800, a wall below its top that cannot
    // be paid and no premium spins, the flag is up only while no free-spin timeout runs. With the
    // wall at its top it is down.
    return pieceShort && wallShort && spin;
}

void InteractiveCabinTriggers::OnStart() {
    Corvex::Client::RxOnDisconnect.Subscribe(*this, [this] { HandleDisconnect(); });
    // An unchanged profile or ship after the reconnect notifies nobody: the join checks again.
    Corvex::Client::RxOnCompleteJoin.Subscribe(*this, [this] {
        CheckBonusWheelReminder();
        CheckFeedPetTriggers();
        TournamentFinishAlert.Set(TournamentAlert(TournamentManager::RxTimeToEnd.Get(), GameManager::InTutorial(),
                                                  TournamentFinishAlert.Get()));
        SailraceFinishAlert.Set(SailraceAlert(SailraceManager::RxTimeToEnd.Get()));
    });
    TournamentManager::RxTimeToEnd.Subscribe(*this, [this](const TournamentManager::TimeLeft& left) {
        TournamentFinishAlert.Set(TournamentAlert(left, GameManager::InTutorial(), TournamentFinishAlert.Get()));
    });
    SailraceManager::RxTimeToEnd.Subscribe(
        *this, [this](const SailraceManager::TimeLeft& left) { SailraceFinishAlert.Set(SailraceAlert(left)); });
    // The wheel's reminder needs both the profile's coins and the ship; either one coming later checks again.
    GameManager::RxData.Subscribe(*this, [this](const auto&) { CheckBonusWheelReminder(); });
    ShipManager::RxData.Subscribe(*this, [this](const auto&) { CheckBonusWheelReminder(); });
    BonusWheelManager::OnData.Subscribe(*this, [this] { CheckBonusWheelReminder(); });
    PetManager::RxData().Subscribe(*this, [this](const auto&) { CheckFeedPetTriggers(); });
    AttackController::InAttack.Subscribe(*this, [this](bool on) {
        if (!on) CheckFeedPetTriggers();
    });
    RobberyController::InRoberry.Subscribe(*this, [this](bool on) {
        if (!on) CheckFeedPetTriggers();
    });
    GameManager::News.Subscribe(*this, [this](const std::vector<Protocol::NewsItem>& news) { SeeNews(news); });
    GameManager::OnRobbery.Subscribe(*this, [this](const std::shared_ptr<Protocol::Robbery>& robbery) {
        if (!robbery) return;
        // One step equal to 0 is enough; a robbery without steps gives false. The raccoon's flag
        // follows at the next check.
        _robberyDone = std::find(robbery->steps().begin(), robbery->steps().end(), 0) != robbery->steps().end();
    });
    GameManager::OnAttack.Subscribe(*this, [this](const std::shared_ptr<Protocol::Attack>& attack) {
        if (attack) _attackDone = !attack->parrot();
    });
    QuestManager::OnComplete.Subscribe(*this, [this](const QuestCompleteCommand& done) {
        // This handler only raises the flag; of the code here, HandleDisconnect alone lowers it.
        if (done.Model && done.Model->Type == GameMetric::Distance && done.Model->Next) {
            SailraceQuestComplete.Set(true);
        }
    });
}

void InteractiveCabinTriggers::CheckBonusWheelReminder() {
    const auto& ship = ShipManager::Data;
    // The ship, its room model and the profile arrive separately; until all three are there the
    // flag keeps its value.
    if (!ship || !ShipManager::RoomModel || !GameManager::RxData.HasValue()) return;
    WheelCase wheel;
    wheel.room = ship->currentroom();
    wheel.money = GameManager::Money.Get();
    wheel.minPiecePrice = ShipManager::FindMinUpgradePrice();
    const auto& wall = ShipManager::RoomModel->WallUpgrade;
    // Levels count from 0: with 5 levels, current 4 gives 5 >= 5, the top.
    wheel.wallAtTop = ship->wallupgrade().current() + 1 >= int(wall.Data.size());
    wheel.wallAffordable = ShipManager::CanUpgradeWall();
    wheel.premiumSpins = BonusWheelManager::Premium.Get();
    wheel.freeSpinWaits = BonusWheelManager::Timeout.Get().has_value();
    BonusWheelRemind.Set(WheelReminder(wheel, BonusWheelRemind.Get()));
}

void InteractiveCabinTriggers::CheckFeedPetTriggers() {
    FeedParrot.Set(Idle(kParrot) && _attackDone);
    FeedRaccoon.Set(Idle(kRaccoon) && _robberyDone);
    FeedDog.Set(Idle(kDog) && _wasAttacked);
}

void InteractiveCabinTriggers::SeeNews(const std::vector<Protocol::NewsItem>& news) {
    if (news.empty()) return;
    auto key = [](const Protocol::NewsItem& item) { return NewsKey{item.player(), int(item.type()), item.date()}; };
    const NewsKey first = key(news.front());
    // The newest item decides, and only if the previous list did not hold it, so a repeated push
    // leaves the result alone. After a disconnect the old list is empty and the front item counts
    // as new again.
    if (std::find(_oldNews.begin(), _oldNews.end(), first) == _oldNews.end()) {
        _wasAttacked = news.front().Type() == Protocol::NewsType::NtRobbery;
    }
    _oldNews.clear();
    for (const auto& item : news) _oldNews.push_back(key(item));
}

void InteractiveCabinTriggers::HandleDisconnect() {
    _oldNews.clear();
    for (Reactive<bool>* flag : {&TournamentFinishAlert, &SailraceFinishAlert, &SailraceQuestComplete,
                                 &BonusWheelRemind, &FeedParrot, &FeedRaccoon, &FeedDog}) {
        flag->Set(false);
    }
}

}  // namespace sr
