/*
 * Points the hand at something the player has left undone: a pet to activate, a page to visit or a
 * ship piece to upgrade. The pet and navigation reminders are made by name through their Make
 * functions, the latter from a table of plans. A reminder runs as substeps that show the hand and
 * register a wait. Because another step can replace it meanwhile, callbacks check IsCurrent,
 * directly or through End, before they touch the shared hand. The card reminders repeat a single
 * substep, with ChooseCard picking the piece and GoOn deciding after an upgrade whether to show
 * the hand again.
 */
#include "tutorial/steps/reminders.h"

#include <array>

#include "config/records/m_ship.h"
#include "protocol/sailrace.pb.h"
#include "session/game_manager.h"
#include "ship/home_ship.h"
#include "ship/ship_manager.h"
#include "tutorial/steps/piece_prices.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"

namespace sr {

namespace {

using TC = TutorialController;

constexpr Seconds kCardHandDelay{0.1};
constexpr int kPetsHandOrder = 120;
// The upgrade-card reminders stop at the level the server reports for a piece's top grade.
constexpr int kTopLevel = 4;

// One class per reminder, so that the controller drops a second start of the same one and lets another replace it.
class FeedParrotTutorial final : public FeedPetTutorial {};
class FeedRacoonTutorial final : public FeedPetTutorial {};
class FeedDogTutorial final : public FeedPetTutorial {};

class UpgradeEngineTutorial final : public NavigationReminder {};
class BonusWheelRemindTutorial final : public NavigationReminder {};
class TournamentFinishAlertTutorial final : public NavigationReminder {};
class SailraceFinishAlertTutorial final : public NavigationReminder {};
class SailraceQuestCompleteTutorial final : public NavigationReminder {};

// Returns the base pointer for every T, so that all instances have the one function type the plan
// table stores.
template <class T>
std::shared_ptr<NavigationReminder> MakeReminder() {
    return std::make_shared<T>();
}

}  // namespace

// --- Common --------------------------------------------------------------------------------------------------------

void ReminderStep::ExitStep() {
    Tc().DisableHand();
    exit = true;
}

// Compares identity, not type: a newer reminder of the same class does not count as this one.
// Without a controller the answer is false, which makes late callbacks do nothing.
bool ReminderStep::IsCurrent() const {
    TutorialController* controller = TutorialController::Instance();
    return controller && controller->CurrentStep().get() == this;
}

// Does nothing once another step has taken over; otherwise a late wait would remove the
// successor's hand and reset it. Callbacks that merely call End therefore need no check of their
// own.
void ReminderStep::End() {
    if (!IsCurrent()) return;
    Tc().DisableHand();
    Tc().ResetCurrentStep();
}

// --- Pets ----------------------------------------------------------------------------------------------------------

std::shared_ptr<ITutorialStep> FeedPetTutorial::Make(const std::string& pet) {
    // An unknown pet name leaves step null, and null is returned. The names must match exactly, as
    // petId is later compared with the pet shown and the active pet.
    std::shared_ptr<FeedPetTutorial> step;
    if (pet == "parrot") step = std::make_shared<FeedParrotTutorial>();
    if (pet == "raccoon") step = std::make_shared<FeedRacoonTutorial>();
    if (pet == "doggy") step = std::make_shared<FeedDogTutorial>();
    if (step) step->petId = pet;
    return step;
}

void FeedPetTutorial::ExitStep() {
    ReminderStep::ExitStep();
    // A raised hand would stay above every later window.
    Tc().SetHandOrder(TC::kHandOrder);
}

// Follows the order parrot, raccoon, doggy. The parrot is always reached backwards and the doggy
// forwards; only for the raccoon does the pet on show matter: from doggy the arrow is "PrevPet",
// from parrot "NextPet".
std::string FeedPetTutorial::Arrow(const std::string& shown) const {
    if (petId == "parrot") return "PrevPet";
    if (petId == "raccoon") return shown == "doggy" ? "PrevPet" : "NextPet";
    return "NextPet";
}

void FeedPetTutorial::RunSubstep(int index) {
    auto& t = Tc();
    const auto* current = TutorialHooks::CurrentPet;
    switch (index) {
        case 0:
            t.EnableHand("SlotMachine", true, false);
            t.ReverseHand();
            WaitShown("SlotMachine", [this] {
                // Tested before the hand is touched, since by now it may be pointing for another
                // step.
                if (!IsCurrent()) return;
                Tc().DisableHand();
                Tc().ReverseHand();
                if (!exit) NextStep();
            });
            break;
        case 1:
            t.EnableHand("PetButton", true, false);
            t.ReverseHand();
            // Remembered before the pets open, so that substep 2 can tell when a different pet
            // comes on show. Without a CurrentPet value it stays empty.
            _oldPetId = current ? current->Get() : std::string();
            WaitEvent(TutorialHooks::OnPetsRefresh, [this] {
                if (!IsCurrent()) return;
                Tc().DisableHand();
                Tc().ReverseHand();
                if (!exit) NextStep();
            });
            break;
        case 2:
            // The loop over the arrows ends here. If the wanted pet is already on show, or there
            // is no value to watch, the reminder goes straight to activation.
            if (!current || current->Get() == petId) {
                NextStep();
                return;
            }
            t.EnableHand(Arrow(current->Get()), true, false);
            WaitValue(
                *current, [this](const std::string& shown) { return shown != _oldPetId; },
                [this, current] {
                    if (!IsCurrent()) return;
                    // Stepping substep back makes NextStep run this same case again with a fresh
                    // arrow. If the doggy is wanted and the raccoon follows the parrot on show,
                    // "NextPet" is pointed at a second time. _oldPetId must be updated first, or
                    // the new wait would find its condition already met by the unchanged pet.
                    _oldPetId = current->Get();
                    --substep;
                    NextStep();
                });
            break;
        case 3: {
            // The hook may be unset, so it is tested before the call; an unset hook counts as no
            // free activation.
            const bool free = TutorialHooks::CanFreeActivate && TutorialHooks::CanFreeActivate();
            t.EnableHand(free ? "PetFreeActivation" : "PetActivation", true, false);
            t.SetHandOrder(kPetsHandOrder);
            t.ReverseHand();
            // An update about another pet does not end the reminder: the wait goes on until the
            // active pet is the one asked for.
            WaitEvent(
                TutorialHooks::OnPetUpdate,
                [this] { return TutorialHooks::ActivePet && TutorialHooks::ActivePet() == petId; },
                [this] {
                    if (!IsCurrent()) return;
                    Tc().SetHandOrder(TC::kHandOrder);
                    End();
                });
            break;
        }
        default: break;
    }
}

// --- Navigation ----------------------------------------------------------------------------------------------------

struct NavigationReminder::Plan {
    const char* name;
    std::shared_ptr<NavigationReminder> (*make)();
    const char* firstHand;
    // Applies to the first hand alone: ReverseHand is called when it is shown and again when its
    // wait ends. The second hand is shown without it.
    bool flipped;
    // Either name ends the wait; an unused place is null.
    std::array<const char*, 2> firstShown;
    const char* secondHand;                  // null: the reminder ends at the first wait
    std::array<const char*, 2> secondShown;  // empty: the next upgrade request
};

namespace {

constexpr NavigationReminder::Plan kPlans[] = {
    {"UpgradeEngine",
     &MakeReminder<UpgradeEngineTutorial>,
     "SwitchEngine",
     false,
     {"Engine", nullptr},
     "Building1",
     {nullptr, nullptr}},
    {"BonusWheel",
     &MakeReminder<BonusWheelRemindTutorial>,
     "SlotMachine",
     true,
     {"SlotMachine", nullptr},
     "BonusWheel",
     {"BonusWheel", nullptr}},
    {"TournamentWidget",
     &MakeReminder<TournamentFinishAlertTutorial>,
     "SlotMachine",
     true,
     {"SlotMachine", nullptr},
     "TournamentWidget",
     {"RatingWindow", "StartWindow"}},
    {"SailraceFinishAlert",
     &MakeReminder<SailraceFinishAlertTutorial>,
     "OpenSailrace",
     true,
     {"Sailrace", nullptr},
     nullptr,
     {nullptr, nullptr}},
    // The hand is on the slot-machine button, so the slot page (where the quest icon is) is what ends it.
    {"SailraceQuestComplete",
     &MakeReminder<SailraceQuestCompleteTutorial>,
     "SlotMachine",
     true,
     {"SlotMachine", nullptr},
     nullptr,
     {nullptr, nullptr}},
};

// Null places are skipped because comparing a string with a null pointer is undefined. With
// {"RatingWindow", "StartWindow"} either window matches, and a pair of nulls matches nothing.
bool Matches(const std::array<const char*, 2>& names, const std::string& shown) {
    for (const char* name : names)
        if (name && shown == name) return true;
    return false;
}

}  // namespace

std::shared_ptr<ITutorialStep> NavigationReminder::Make(const std::string& name) {
    for (std::size_t row = 0; row < std::size(kPlans); ++row) {
        if (name != kPlans[row].name) continue;
        auto step = kPlans[row].make();
        // The table has static storage, so the pointer stays good for the whole life of the step.
        // An unknown name leaves the loop and yields null.
        step->plan = &kPlans[row];
        return step;
    }
    return nullptr;
}

void NavigationReminder::RunSubstep(int index) {
    auto& t = Tc();
    if (index == 0) {
        t.EnableHand(plan->firstHand, true, false);
        if (plan->flipped) t.ReverseHand();
        // The names are copied into the predicate, which thus does not depend on the step. For
        // "BonusWheel" this first wait ends on "SlotMachine", and substep 1 then points at the
        // wheel itself.
        WaitShown([names = plan->firstShown](const std::string& shown) { return Matches(names, shown); },
                  [this] {
                      if (!IsCurrent()) return;
                      Tc().DisableHand();
                      if (plan->flipped) Tc().ReverseHand();
                      if (exit) return;
                      if (plan->secondHand) {
                          NextStep();
                      } else {
                          End();
                      }
                  });
    } else if (index == 1) {
        // An empty pair means that no page is awaited. Of the plans above this is the
        // "UpgradeEngine" row, which shows its second hand after a short delay and ends with the
        // next upgrade request.
        if (!plan->secondShown[0]) {
            t.EnableHandDelayed(plan->secondHand, kCardHandDelay, true, false);
            WaitEvent(HomeShip::OnUpgrade, [this] { End(); });
            return;
        }
        t.EnableHand(plan->secondHand, true, false);
        WaitShown([names = plan->secondShown](const std::string& shown) { return Matches(names, shown); },
                  [this] { End(); });
    }
}

// --- Upgrade cards -------------------------------------------------------------------------------------------------

void CardReminder::RunSubstep(int index) {
    if (index != 0) return;
    // cardIndex counts from 1, so 0 means that no card was found and the reminder ends without
    // showing a hand.
    if (!ChooseCard() || cardIndex <= 0) {
        End();
        return;
    }
    Tc().EnableHand("Building" + std::to_string(cardIndex), true, false);
    // Despite its name this is the balance, not a price. It and the ship pointer are recorded
    // before the player can upgrade, so that the waits below can recognise the change.
    lastPrice = GameManager::Money.Get();
    _oldData = ShipManager::Data;
    auto upgrade = std::make_shared<UpgradeData>();
    WaitEvent(
        ShipManager::OnUpgradePiece,
        [upgrade](const UpgradeData& data) {
            *upgrade = data;
            return true;
        },
        [this, upgrade] {
            if (!IsCurrent()) return;
            // The upgrade event alone is not enough, since GoOn may look at the balance. With 5000
            // recorded, a rise to 6000 keeps waiting and a fall to 3800 goes on.
            WaitValue(
                GameManager::Money, [this](std::int64_t money) { return money < lastPrice; },
                [this, upgrade] {
                    if (!IsCurrent()) return;
                    if (!WaitsForShip()) {
                        Check(upgrade->Index, upgrade->Level);
                        return;
                    }
                    // Compares the pointers and not the contents: a different ship object has to
                    // arrive before GoOn looks at the pieces.
                    WaitValue(
                        ShipManager::RxData, [this](const ShipManager::ShipPtr& ship) { return ship != _oldData; },
                        [this, upgrade] {
                            if (IsCurrent()) Check(upgrade->Index, upgrade->Level);
                        });
                });
        });
}

void CardReminder::Check(int index, int level) {
    if (!GoOn(index, level)) {
        End();
        return;
    }
    // Back to the only substep: the card is chosen again, and the balance and ship are recorded
    // afresh for the next round.
    substep = 0;
    NextStep();
}

bool AttackNPCTutorial::ChooseCard() {
    const std::int64_t money = GameManager::Data ? GameManager::Data->money() : 0;
    // Takes the first damaged piece whose repair, at half the next price, can be paid: a price of
    // 1000 needs 500. If none qualifies, cardIndex keeps its value from the previous round.
    for (int k = 0; k < PiecePrices::Count(); ++k) {
        const auto next = PiecePrices::Next(k);
        if (PiecePrices::Damaged(k) && next && *next / 2 <= money) {
            cardIndex = k + 1;
            break;
        }
    }
    const int piece = cardIndex - 1;
    const auto next = PiecePrices::Next(piece);
    // No card qualifies, or the one left has nothing affordable to offer.
    if (piece < 0 || !next) return false;
    // An intact piece kept from an earlier round needs the full price: at 1000, a balance of 999
    // is refused. A damaged one passes on its damage.
    return PiecePrices::Damaged(piece) || GameManager::Money.Get() >= *next;
}

// Goes on while any piece is damaged, whichever piece was just upgraded and to whatever level.
bool AttackNPCTutorial::GoOn(int, int) {
    for (int k = 0; k < PiecePrices::Count(); ++k)
        if (PiecePrices::Damaged(k)) return true;
    return false;
}

bool LongGradingTutorial::ChooseCard() {
    // The search runs once, so later rounds stay with the same card even if another has become
    // affordable. The flag is set before the loop, so a fruitless search is not repeated either.
    if (!cardFound) {
        cardFound = true;
        const std::int64_t money = GameManager::Data ? GameManager::Data->money() : 0;
        for (int k = 0; k < PiecePrices::Count(); ++k) {
            if (const auto next = PiecePrices::Next(k); next && *next <= money) {
                cardIndex = k + 1;
                break;
            }
        }
    }
    return cardIndex > 0;
}

bool LongGradingTutorial::GoOn(int index, int level) {
    const auto next = PiecePrices::Next(cardIndex - 1);
    if (!next || GameManager::Money.Get() < *next) return false;
    // index counts pieces from 0 and cardIndex from 1. With cardIndex 3, piece 2 reaching the top
    // level ends the reminder, while piece 1 reaching it does not.
    return !(level == kTopLevel && index == cardIndex - 1);
}

bool LongStarProgressTutorial::ChooseCard() {
    if (!cardFound) {
        cardFound = true;
        const std::int64_t money = GameManager::Data ? GameManager::Data->money() : 0;
        std::optional<std::int64_t> best;
        for (int k = 0; k < PiecePrices::Count(); ++k) {
            const auto next = PiecePrices::Next(k);
            const auto left = PiecePrices::FullUpgradePrice(k);
            if (!next || !left || *next > money) continue;
            // Among the pieces whose next level is affordable, the one with the least left to pay
            // in full wins. The strict comparison keeps the earlier piece on a tie: remainders of
            // 900, 400 and 400 give cardIndex 2.
            if (!best || *left < *best) {
                best = left;
                cardIndex = k + 1;
            }
        }
    }
    // Read again in every round, although the card stays the same, because GoOn counts on from the
    // level held before the upgrade.
    upgradeLevel = PiecePrices::Level(cardIndex - 1);
    return cardIndex > 0;
}

bool LongStarProgressTutorial::GoOn(int index, int level) {
    // The price of the level after the one held when the hand was shown.
    const MShipRoom* room = ShipManager::RoomModel;
    const int piece = cardIndex - 1;
    if (!room || piece < 0 || piece >= static_cast<int>(room->Upgrades.size())) return false;
    const auto& levels = room->Upgrades[static_cast<std::size_t>(piece)]->Data;
    // With upgradeLevel 1 the price is read from levels[2]. If there are five entries,
    // upgradeLevel 4 gives 5, which is past the end, and the reminder stops.
    const auto next = static_cast<std::size_t>(upgradeLevel) + 1;
    if (next >= levels.size() || GameManager::Money.Get() < levels[next]->Price) return false;
    return !(level == kTopLevel && index == piece);
}

}  // namespace sr
