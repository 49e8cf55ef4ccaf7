/*
 * Offers the daily chest and shows how far the player's run of days has come. After a join,
 * `CompleteJoin` listens for pending chests and `Activate` marks the days and raises the popup.
 * `Claim` opens the chest and closes the popup, after which `AfterDeactivate` forgets the chest.
 * `_chest` is the one on offer, and it keeps repeated profiles from raising the popup again.
 */
#include "slot/bonus/daily_bonus.h"

#include <algorithm>
#include <string>

#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_daily_bonus.h"
#include "config/records/m_game_item.h"
#include "config/records/m_project.h"
#include "config/util_formating.h"
#include "engine/scene/node.h"
#include "engine/widgets/button.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "session/analyst.h"
#include "session/game_manager.h"
#include "session/login_manager_util.h"
#include "ui/ui_utils.h"

namespace sr {

namespace {

constexpr Seconds kInfoTime{3};

bool IsPending(const MChest& chest) {
    if (!GameManager::Data) return false;
    const auto& chests = GameManager::Data->Chests();
    return std::find(chests.begin(), chests.end(), chest.Id) != chests.end();
}

// Gives one line per item; whatever is neither money nor energy is worded as a gift.
std::string Contents(const MChest& chest) {
    std::string text;
    for (const auto& item : chest.Items) {
        if (!text.empty()) text += "\n";
        const std::string type = item->Type == ItemType::Money    ? "DailyBonus.Coins"
                                 : item->Type == ItemType::Energy ? "DailyBonus.Energy"
                                                                  : "DailyBonus.Gift";
        text += MUtil::Tr(type, UtilFormating::GetMoneyString(item->Count));
    }
    return text;
}

}  // namespace

void DailyBonus::Init() {
    for (auto& item : _items) {
        if (!item.Info) continue;
        // Cleared first, so that a tap calls `Info` once, whatever was bound before.
        item.Info->RemoveAllListeners();
        const int day = item.Day;
        item.Info->AddListener(*this, [this, day] { Info(day); });
    }
    if (_getButton) _getButton->AddListener(*this, [this] { Claim(); });
    if (_infoPlaque) _infoPlaque->SetActive(false);
}

void DailyBonus::CompleteJoin() {
    // The stream of an earlier join is dropped first, so that a single subscription feeds
    // `Activate`.
    _stream.Dispose();
    _stream = LoginManagerUtil::AddToDisconnect(
        GameManager::DailyBonus().Subscribe(*this, [this](MChest* chest) { Activate(chest); }));
}

void DailyBonus::Activate(MChest* chest) {
    // Every profile repeats the pending chest; it is offered once.
    if (!chest || chest == _chest) return;
    _chest = chest;
    const int days = GameManager::Data ? GameManager::Data->dailybonus() : 0;
    // On day 3, days 1 and 2 get the arrow, days 1 to 3 look open and day 4 onwards looks closed.
    for (auto& item : _items) {
        if (item.Arrow) item.Arrow->SetActive(item.Day < days);
        for (auto& open : item.Open) {
            if (open) open->SetActive(item.Day <= days);
        }
        if (item.Close) item.Close->SetActive(item.Day > days);
    }
    Hint::Activate();
    Analyst::LogEvent("popup_dailybonus", Json{{"days", days}});
}

void DailyBonus::Info(int day) {
    if (!GameModel::Project) return;
    for (const auto& bonus : GameModel::Project->DailyBonus) {
        if (bonus->Days != day) continue;
        // A day without a prize leaves the plaque as it was.
        if (!bonus->Prize) return;
        if (_infoText) _infoText->SetText(Contents(*bonus->Prize));
        if (_infoPlaque) _infoPlaque->SetActive(true);
        // Restarts the 3 s, so a second tap is not cut short by the first one's timer.
        Cancel("HideInfo");
        After("HideInfo", kInfoTime, [this] {
            if (_infoPlaque) _infoPlaque->SetActive(false);
        });
        return;
    }
}

void DailyBonus::Claim() {
    // Only a chest still pending is asked for, so nothing is left waiting on a chest that never opens.
    if (_chest && IsPending(*_chest)) {
        const int days = GameManager::Data ? GameManager::Data->dailybonus() : 0;
        Analyst::LogEvent("reward_dailybonus_claim", Json{{"days", days}});
        GameManager::OpenChest(*_chest);
    }
    // Hides the popup and gives the hints layer its next turn.
    Deactivate();
}

void DailyBonus::AfterDeactivate() {
    // Cleared only after the popup has closed. From then on a chest that is still pending can be
    // offered again by a later profile.
    _chest = nullptr;
}

}  // namespace sr
