#include <glm/geometric.hpp>

#include "tutorial/tutorial_hooks.h"
#include "tutorial_fixture.h"

namespace sr::testing {
namespace {

/// The pets page and the pet state as the reminders hear them.
class PetReminderTest : public TutorialTest {
protected:
    PetReminderTest() {
        Player("Final", false);
        for (const char* name :
             {"SlotMachine", "PetButton", "PrevPet", "NextPet", "PetActivation", "PetFreeActivation"})
            Target(name, {static_cast<float>(_targets++) * 130, -600}, {100, 100});
        Node& page = root.AddChild("SlotPage");
        slotPage = &page.Add<UIElement>();
        slotPage->name = "SlotMachine";
        slotPage->category = "Main";
        TutorialHooks::CurrentPet = &shownPet;
        TutorialHooks::CanFreeActivate = [this] { return freeActivation; };
        TutorialHooks::ActivePet = [this] { return activePet; };
        Frames();
    }
    ~PetReminderTest() override {
        TutorialHooks::CurrentPet = nullptr;
        TutorialHooks::CanFreeActivate = nullptr;
        TutorialHooks::ActivePet = nullptr;
    }

    /// Where the hand points now, by the name of its target; empty when it is out of sight.
    std::string Pointed() {
        Frames();
        if (!controller->HandShown() || !controller->handAnchor->ActiveInHierarchy()) return {};
        for (const std::string& name : TutorialTargets::Names()) {
            const Vec2 centre = TutorialTargets::Find(name)->WorldRect().Center();
            if (glm::distance(centre, controller->handAnchor->WorldPosition()) < 1) return name;
        }
        return "?";
    }

    void Refresh(const std::string& pet) {
        shownPet.Set(pet);
        TutorialHooks::OnPetsRefresh.Execute();
    }

    UIElement* slotPage = nullptr;
    Reactive<std::string> shownPet{std::string()};
    bool freeActivation = false;
    std::string activePet;

private:
    int _targets = 0;
};

TEST_F(PetReminderTest, TheHandLeadsThroughThePetsPageToTheActivationOfThatPet) {
    controller->ChangeStep("FeedRacoon");
    EXPECT_EQ(Pointed(), "SlotMachine");
    slotPage->Show();
    EXPECT_EQ(Pointed(), "PetButton");
    Refresh("doggy");
    // The raccoon lies back from the dog and onwards from the parrot.
    EXPECT_EQ(Pointed(), "PrevPet");
    shownPet.Set("parrot");
    EXPECT_EQ(Pointed(), "NextPet");
    freeActivation = true;
    shownPet.Set("raccoon");
    EXPECT_EQ(Pointed(), "PetFreeActivation");
    // Waking another pet keeps the reminder; waking this one ends it and lowers the hand again.
    activePet = "doggy";
    TutorialHooks::OnPetUpdate.Execute();
    EXPECT_EQ(Pointed(), "PetFreeActivation");
    activePet = "raccoon";
    TutorialHooks::OnPetUpdate.Execute();
    EXPECT_EQ(Pointed(), "");
    EXPECT_EQ(controller->CurrentStep(), nullptr);
    EXPECT_EQ(controller->handCanvas->sortingOrder, TutorialController::kHandOrder);
}

TEST_F(PetReminderTest, APageOpenOnThatPetGoesStraightToActivation) {
    controller->ChangeStep("FeedParrot");
    slotPage->Show();
    Refresh("parrot");
    EXPECT_EQ(Pointed(), "PetActivation");
    // A hand on a control that goes out of sight goes with it, and comes back with it.
    TutorialTargets::Find("PetActivation")->SetActive(false);
    EXPECT_EQ(Pointed(), "");
    TutorialTargets::Find("PetActivation")->SetActive(true);
    EXPECT_EQ(Pointed(), "PetActivation");
}

}  // namespace
}  // namespace sr::testing
