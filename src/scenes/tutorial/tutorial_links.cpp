/*
 * Wires static hooks of the tutorial to the game screens and forwards the screens' events back
 * into them. One component does the work: at creation it fills the hook pointers and callbacks and
 * subscribes to static events, at start it subscribes to the controller instances, and at
 * destruction it clears the hooks that reach into itself. It also watches show calls, so that a
 * race result appearing during the tutorial block is hidden and shown again once the block is
 * lifted.
 */
#include "scenes/tutorial/tutorial_links.h"

#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "meta/pets/pet.h"
#include "meta/pets/pet_manager.h"
#include "meta/pets/pets_page.h"
#include "scenes/race/race_view.h"
#include "scenes/race/windows/player_information.h"
#include "scenes/ship/ship_npc.h"
#include "session/game_manager.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/event_controller.h"
#include "slot/raids/robbery_controller.h"
#include "tutorial/tutorial_controller.h"
#include "tutorial/tutorial_hooks.h"
#include "ui/social/personalization.h"

namespace sr::scenes {

namespace {

// This name and category together pick out one element; the filter and the later show and hide
// calls must use the same pair.
constexpr const char* kRaceResult = "EventResult";
constexpr const char* kRaceCategory = "Sailrace";

/// Ties the tutorial to the raid, event-card, race and pet screens. The screens' controllers exist only once the
/// main screen's creation hooks have run, so the instance-bound links are made at start.
class TutorialLinks : public Component {
public:
    TutorialController* controller = nullptr;

    // The tutorial's mirrors of what the screens hold as plain values.
    Reactive<bool> hasAttackTarget{false};
    // Copied from PetsPage::CurrentPet on each page refresh, so between refreshes it keeps the
    // last copied value.
    Reactive<std::string> currentPet{std::string()};
    /// Holds back the race page's event result while the event-card step explains the card.
    bool tutorBlock = false;

protected:
    void OnCreate() override {
        TutorialHooks::EventBlocked = &EventController::Blocked;
        TutorialHooks::InRobbery = &RobberyController::InRoberry;
        TutorialHooks::InAttack = &AttackController::InAttack;
        TutorialHooks::EventNow = &EventController::IsEventNow;
        TutorialHooks::CardsShowed = &EventController::CardsShowed;
        TutorialHooks::HasAttackTarget = &hasAttackTarget;
        TutorialHooks::CurrentPet = &currentPet;
        TutorialHooks::SwitchHandOnClosestCompetitor = [] {
            if (RaceController::Instance) RaceController::Instance->SwitchHandOnClosestCompetitor();
        };
        TutorialHooks::HideRaceHands = [] {
            if (RaceController::Instance) RaceController::Instance->HideHands();
        };
        // Cards without a closed face are skipped, so the list can be shorter than _cards and its
        // indices need not match the card indices. Without a controller it is empty.
        TutorialHooks::EventCards = [] {
            std::vector<Node*> faces;
            if (!EventController::Instance) return faces;
            for (auto& card : EventController::Instance->_cards)
                if (UIElement* closed = card._closed.TryGet()) faces.push_back(&closed->GetNode());
            return faces;
        };
        TutorialHooks::SetRaceTutorBlock = [this](bool on) { SetTutorBlock(on); };
        TutorialHooks::CanFreeActivate = [] { return PetManager::CanFreeActivate.Get(); };
        // Gives an empty string unless a pet is current and its duration is non-zero; a current
        // pet whose duration has run to zero counts as none.
        TutorialHooks::ActivePet = [] {
            return PetManager::Current && PetManager::Duration.Get() ? PetManager::Current->Id() : std::string();
        };

        RobberyController::AttemptToRob.Subscribe(*this, [] { TutorialHooks::AttemptToRob.Execute(); });
        PlayerInformation::OnOpen.Subscribe(*this, [] { TutorialHooks::OnPlayerInformationOpen.Execute(); });
        Personalization::OnOkPressed.Subscribe(*this, [] { TutorialHooks::OnPersonalizationOk.Execute(); });
        // The mirror is set before the hook runs, so that a step reacting to the refresh already
        // reads the new pet through CurrentPet.
        PetsPage::OnRefresh.Subscribe(*this, [this] {
            currentPet.Set(PetsPage::CurrentPet);
            TutorialHooks::OnPetsRefresh.Execute();
        });
        PetManager::OnUpdate.Subscribe(*this, [] { TutorialHooks::OnPetUpdate.Execute(); });
        GameManager::Target.Subscribe(*this, [this](const auto& target) { hasAttackTarget.Set(target != nullptr); });
        ShipNpcController::OnReminder.Subscribe(*this, [this](const std::string& name) {
            if (controller) controller->ChangeStep(name);
        });
        UIElements::Current().showCalled.Subscribe(*this, [this](const std::string& name, const std::string& category) {
            HoldBackRaceResult(name, category);
        });
    }

    void OnStart() override {
        // A controller that does not exist at this point is simply not linked, and nothing here
        // tries again later.
        if (AttackController* attack = AttackController::Instance) {
            attack->OnAttack.Subscribe(*this, [](const auto&, int) { TutorialHooks::OnAttack.Execute(); });
        }
        if (EventController* events = EventController::Instance) {
            events->OnCardOpened.Subscribe(*this, [] { TutorialHooks::OnCardOpened.Execute(); });
        }
    }

    // These three hooks lead into this component, two by pointing at its fields and one by
    // capturing this, so they would dangle after it is gone. The others set here refer to static
    // members or capture nothing.
    void OnDestroy() override {
        TutorialHooks::HasAttackTarget = nullptr;
        TutorialHooks::CurrentPet = nullptr;
        TutorialHooks::SetRaceTutorBlock = nullptr;
    }

private:
    // While the event-card step explains the card, the race page holds its result back and shows it after.
    void SetTutorBlock(bool on) {
        // The flag must drop before Show below: that call comes back through showCalled, and with
        // the flag still set the result would be held back again. Clearing _heldBack first makes
        // one held result show once, however often the block is lifted.
        tutorBlock = on;
        if (on || !_heldBack) return;
        _heldBack = false;
        UIElements::Current().Show(kRaceResult, kRaceCategory);
    }

    void HoldBackRaceResult(const std::string& name, const std::string& category) {
        if (!tutorBlock || name != kRaceResult || category != kRaceCategory) return;
        // Set at once, while the hiding waits for the zero-delay callback. Repeated show calls
        // during one block only set it again, so a single show follows.
        _heldBack = true;
        // Not inside the show call itself: the element finishes showing first.
        After("HoldBack", Seconds{0}, [] { UIElements::Current().Hide(kRaceResult, kRaceCategory, true); });
    }

    bool _heldBack = false;
};

}  // namespace

void LinkTutorialToScreens(Node& layer, TutorialController& controller) {
    // The controller is assigned after Add returns, which is why the reminder handler tests it for
    // null.
    layer.Add<TutorialLinks>().controller = &controller;
}

}  // namespace sr::scenes
