/*
 * Keeps the chosen bet within what the player's energy allows. The configuration splits energy
 * into brackets, each listing extra bets. The constructor republishes the top extra bet as the
 * energy changes, `ChangeMultiplier` steps through the allowed bets, and `Check` falls back
 * through `FindNewMaxBet` when the chosen one is no longer covered. Both raise `OnChangeBet` after
 * the new value is stored, so listeners can read it at once.
 */
#include "slot/bet_manager.h"

#include <algorithm>

#include "config/game_model.h"
#include "config/records/m_bet.h"
#include "config/records/m_project.h"
#include "session/game_manager.h"

namespace sr {

namespace {

const MBet* BracketOf(int energy) {
    if (!GameModel::Project) return nullptr;
    for (const auto& bet : GameModel::Project->Bet)
        if (bet->MinEnergy <= energy && energy <= bet->MaxEnergy) return bet.get();
    return nullptr;
}

/// The last non-zero bet of a bracket; 0 when it lists none (no extra bets).
int LastBet(const MBet& bet) {
    // Read from the back because zeros may fill unused places: a list of 5, 10, 0 gives 10.
    for (auto it = bet.Count.rbegin(); it != bet.Count.rend(); ++it)
        if (*it != 0) return *it;
    return 0;
}

}  // namespace

Reactive<int> BetManager::NewMaxBet{0};

BetManager& BetManager::Instance() {
    static BetManager instance;
    return instance;
}

BetManager::BetManager() {
    GameModel::Check(_scope, [this] {
        GameManager::Energy.Subscribe(_scope, [](int energy) {
            const MBet* bet = BracketOf(energy);
            NewMaxBet.Set(bet ? LastBet(*bet) : 0);
        });
    });
}

void BetManager::ChangeMultiplier() {
    int next = 1;
    if (GameModel::IsLoad && GameModel::Project) {
        const auto bets = GameModel::Project->Bets(GameManager::Energy.Get());
        const auto it = std::find(bets.begin(), bets.end(), _betMultilplier);
        // A bet missing from the list, like the last one in it, leaves `next` at 1.
        if (it != bets.end() && std::next(it) != bets.end()) next = *std::next(it);
    }
    _betMultilplier = next;
    OnChangeBet.Raise();
}

void BetManager::Check() {
    // Bets up to 3 need no bracket, so they stay even when the energy is below them.
    if (_betMultilplier <= MaxBet) return;
    const int energy = GameManager::Energy.Get();
    if (const MBet* bet = BracketOf(energy)) {
        if (std::find(bet->Count.begin(), bet->Count.end(), _betMultilplier) != bet->Count.end()) return;
    }
    if (energy >= _betMultilplier) return;
    _betMultilplier = FindNewMaxBet();
    OnChangeBet.Raise();
}

int BetManager::FindNewMaxBet() const {
    if (!GameModel::Project) return MaxBet;
    const int energy = GameManager::Energy.Get();
    const auto& brackets = GameModel::Project->Bet;
    // Walks from the last bracket down and skips those ending above the energy. With brackets 0-49
    // and 50-99 and an energy of 60, the second is skipped and the first supplies the bet.
    for (auto it = brackets.rbegin(); it != brackets.rend(); ++it) {
        if ((*it)->MaxEnergy > energy) continue;
        const int last = LastBet(**it);
        return last > 0 ? last : MaxBet;
    }
    return MaxBet;
}

}  // namespace sr
