/*
 * Tests what surrounds the reels: the energy bar, the result banners and the spin button, all
 * added to the SlotTest machine. Energy and limit set on GameManager travel through the controller
 * to its labels and fill image, often with a delay, so most checks follow a Run. A landed result
 * shows a banner, and the banner's hiding calls ShowedPrize, which closes the spin and lets auto
 * spin go on. Elements are looked up by name and category, so the names built here have to match
 * those the page code asks for.
 */
#include "engine/animation/animator.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "slot/button_controller.h"
#include "slot/slotmachine_animation_event_reciever.h"
#include "slot/ui_slot_machine_result.h"
#include "slot_fixture.h"

namespace sr::testing {

namespace {

/// The machine with its energy bar, a spin button and a few banners that end the spin as they hide.
class SlotPageTest : public SlotTest {
protected:
    void SetUp() override {
        // The base goes first because it creates the controller whose node carries all the widgets
        // below.
        SlotTest::SetUp();
        Node& page = controller->GetNode();
        energyText = &page.AddChild("EnergyText").Add<Label>();
        energyFill = &page.AddChild("EnergyFill").Add<Image>();
        addedText = &page.AddChild("Added").Add<Label>();
        rollsText = &page.AddChild("Rolls").Add<Label>();
        controller->_energyText = *energyText;
        controller->_energyImg = *energyFill;
        controller->_addedEnergyText = *addedText;
        controller->_addedRerollsText = *rollsText;
        for (const char* name : {"ResultName", "ResultFake", "ResultMoney", "ResultMoney_2", "ResultMoney_3"}) {
            Node& node = page.AddChild(name);
            auto& element = node.Add<UIElement>();
            element.name = name;
            element.category = "SlotMachine";
            // A shown banner leaves by itself after half a second, which is what ends a spin in
            // these tests.
            element.autoHide = Seconds{0.5};
            node.AddChild("Text").Add<Label>();
            // ResultName appears together with one of the other banners. If its hiding reported
            // too, every result would call ShowedPrize twice.
            if (std::string(name) != "ResultName") {
                element.onOutFinish.Subscribe(element, [this] { controller->ShowedPrize(); });
            }
        }
        for (const char* name : {"BarEnergy", "BarRollEnergy"}) {
            auto& element = page.AddChild(name).Add<UIElement>();
            element.name = name;
            element.category = "SlotMachine";
        }
        Node& buttonNode = page.AddChild("SlotButton");
        button = &buttonNode.Add<ButtonController>();
        // Presses shorter than this are taps; the tests hold for 0.8 seconds to get past it.
        button->_timeToAutoSpin = 0.5f;
        Frames(2);
    }
    [[nodiscard]] static std::string TextOf(const char* element) {
        // Both lookups are followed without a check, so this is only for elements that SetUp gives
        // a Text child; the two energy bars have none.
        return UIElements::Current().First(element, "SlotMachine")->GetNode().GetInChildren<Label>(true)->Text();
    }
    [[nodiscard]] static bool Shown(const char* element) {
        return UIElements::Current().IsVisible(element, "SlotMachine");
    }

    Label* energyText = nullptr;
    Image* energyFill = nullptr;
    Label* addedText = nullptr;
    Label* rollsText = nullptr;
    ButtonController* button = nullptr;
};

std::shared_ptr<Protocol::GameProfile> Profile(int energy, int limit) {
    auto profile = std::make_shared<Protocol::GameProfile>();
    profile->set_energy(energy);
    profile->set_energylimit(limit);
    return profile;
}

}  // namespace

TEST_F(SlotPageTest, TheBarsGlowRedrawsItAndGrowsTheLimitOnlyWhenTheBarStandsForIt) {
    // With the flag off the glow only redraws the bar. With it on the limit grows by one before
    // the drawing, so the text reads 40/51 and the fill is 40 / 51 instead of 40 / 50.
    for (const bool grows : {false, true}) {
        GameManager::EnergyLimit.Set(50);
        GameManager::Energy.Set(40);
        Run(Seconds{2});
        auto& glow = controller->GetNode().AddChild("Glow").Add<SlotmachineAnimationEventReciever>();
        glow._slotMachineController = *controller;
        glow._canMinusEnergyLimit = grows;
        // Blanking the text proves that EnergyUp itself writes it again.
        energyText->SetText("");
        glow.EnergyUp();
        EXPECT_EQ(GameManager::EnergyLimit.Get(), grows ? 51 : 50);
        EXPECT_EQ(energyText->Text(), grows ? "40/51" : "40/50");
        EXPECT_FLOAT_EQ(energyFill->FillAmount(), grows ? 40.0f / 51 : 0.8f);
    }
}

TEST_F(SlotPageTest, WhatAChestHandsOverIsDrawnAsItFlies) {
    GameManager::EnergyLimit.Set(50);
    GameManager::Energy.Set(10);
    Run(Seconds{3});
    // Starts with the element hidden, so that its later appearance can only come from the chest's
    // energy.
    UIElements::Current().Hide("BarEnergy", "SlotMachine", true);
    chestOpen.Set(true);
    // The bar holds still while the chest opens.
    GameManager::Energy.Set(30);
    GameManager::RxData.Set(Profile(30, 50));
    Run(Seconds{3});
    // Neither the new energy nor the pushed profile moves the bar: 30 is already stored while 10
    // stays drawn.
    EXPECT_EQ(energyText->Text(), "10/50");
    UIElement* chestEnergy = UIElements::Current().First("Energy", "Chest");
    // Showing the chest's energy element releases the held rise, and the bar goes from 10 to 30 in
    // one step of +20.
    chestEnergy->Show();
    Run(Seconds{3});
    EXPECT_EQ(energyText->Text(), "30/50");
    EXPECT_EQ(addedText->Text(), "+20");
    // Its "+20" waits until the chest's energy has flown out.
    EXPECT_FALSE(Shown("BarEnergy"));
    chestEnergy->Hide();
    Run(Seconds{1});
    EXPECT_TRUE(Shown("BarEnergy"));

    // Room for more energy shows with the profile that follows its flight.
    GameManager::EnergyLimit.Set(60);
    EXPECT_EQ(energyText->Text(), "30/50");
    UIElement* chestLimit = UIElements::Current().First("EnergyLimit", "Chest");
    chestLimit->Show();
    Run(Seconds{1});
    chestLimit->Hide();
    Run(Seconds{1});
    EXPECT_EQ(energyText->Text(), "30/50");
    GameManager::RxData.Set(Profile(30, 60));
    EXPECT_EQ(energyText->Text(), "30/60");
}

TEST_F(SlotPageTest, TheEnergyBarNeverShowsMoreThanTheLimit) {
    GameManager::EnergyLimit.Set(10);
    GameManager::Energy.Set(9);
    Run(Seconds{2});
    // Of the three points gained, one fills the bar from 9 to its limit of 10 and the other two
    // are shown separately as rolls.
    GameManager::Energy.Set(12);
    Run(Seconds{2});
    EXPECT_EQ(energyText->Text(), "10/10");
    EXPECT_EQ(addedText->Text(), "+1");
    EXPECT_EQ(rollsText->Text(), "+2");
    EXPECT_FLOAT_EQ(energyFill->FillAmount(), 1.0f);
}

TEST_F(SlotPageTest, ANewerEnergyValueReplacesAnOlderRiseStillFilling) {
    GameManager::EnergyLimit.Set(50);
    GameManager::Energy.Set(10);
    Run(Seconds{2});
    GameManager::Energy.Set(30);  // a rise: it fills and writes its value after a second
    // Three frames start the rise to 30 but fall well short of the second it needs to write its
    // value.
    Frames(3);
    GameManager::Energy.Set(20);
    // Long enough for both changes to finish, so an older rise that had not been cancelled would
    // have written 30/50 by now.
    Run(Seconds{3});
    EXPECT_EQ(energyText->Text(), "20/50");
    EXPECT_NEAR(energyFill->FillAmount(), 0.4f, 0.001f);
}

TEST_F(SlotPageTest, WithoutALimitTheBarStaysEmpty) {
    GameManager::EnergyLimit.Set(0);
    GameManager::Energy.Set(7);
    Run(Seconds{2});
    // Dividing 7 by a limit of 0 would give an infinite fill, so the bar has to treat a missing
    // limit as empty; the text still shows both numbers.
    EXPECT_EQ(energyFill->FillAmount(), 0.0f);
    EXPECT_EQ(energyText->Text(), "7/0");
}

TEST_F(SlotPageTest, CoinsShowTheirBannerAndPrizeTimesTheBetInSixtyFourBits) {
    struct Case {
        int count;
        int prize;
        int bet;
        const char* banner;
        const char* name;
    };
    // The count picks the banner, and the name shows prize times bet: 150 x 3 = 450. The second
    // row's 6,000,000,000 is beyond the 2,147,483,647 a 32-bit int can hold, so the product has to
    // be widened before it is multiplied.
    for (const Case c :
         {Case{2, 150, 3, "ResultMoney_2", "450"}, Case{3, 2'000'000'000, 3, "ResultMoney_3", "6,000,000,000"},
          Case{0, 150, 3, "ResultFake", ""}}) {
        UISlotMacineResult::ShowResult(MDroppedResult(SlotType::Coin, SlotType::Coin, c.count, c.prize), c.bet);
        EXPECT_TRUE(Shown(c.banner)) << c.banner;
        EXPECT_TRUE(Shown("ResultName"));
        if (*c.name) {
            EXPECT_EQ(TextOf("ResultName"), c.name);
        }
        // Outlasts the half second after which a banner hides itself.
        Run(Seconds{2});
        EXPECT_FALSE(Shown(c.banner)) << c.banner;
        // Clears the amount so that the next row cannot match on text left by this one.
        UIElements::Current().First("ResultName", "SlotMachine")->GetNode().GetInChildren<Label>(true)->SetText("");
    }
}

TEST_F(SlotPageTest, EverySpinEndsByExactlyOneShownPrize) {
    // Down and up with no time between them make a tap, which starts one spin and no auto spin.
    button->OnPointerDown({});
    button->OnPointerUp({});
    EXPECT_EQ(spins.size(), 1u);
    GameManager::DroppedResult.Execute(Row(SlotType::Coin, 3));
    RunUntilStopped();
    EXPECT_TRUE(Shown("ResultMoney_3"));
    // The test never calls ShowedPrize: the banner hides during this wait and does it, which
    // completes the spin once and returns the button to normal.
    Run(Seconds{2});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(SlotMachineController::IsSpin());
    EXPECT_EQ(button->State(), ButtonStateType::Normal);
}

TEST_F(SlotPageTest, HoldingStartsAutoSpinUntilTheEnergyRunsShortAndATapEndsIt) {
    // At bet 1 this pays for exactly three spins.
    GameManager::Energy.Set(3);
    button->OnPointerDown({});
    Run(Seconds{0.8});
    button->OnPointerUp({});
    EXPECT_TRUE(ButtonController::IsAutoSpin.Get());
    // Each spin answered; the energy falls by one with each, as the server would push it.
    for (int i = 0; i < 6; ++i) {
        // Six rounds are played although the energy covers three. In the later ones no reel lands,
        // so RunUntilStopped runs to its limit, which leaves ample time for a wrong fourth spin to
        // show.
        GameManager::DroppedResult.Execute(Row(SlotType::Coin, 0));
        GameManager::Energy.Set(std::max(0, GameManager::Energy.Get() - 1));
        RunUntilStopped();
        // Leaves time for the banner to hide and for auto spin to send the next request before the
        // next answer.
        Run(Seconds{1.5});
    }
    EXPECT_EQ(spins.size(), 3u);
    EXPECT_FALSE(ButtonController::IsAutoSpin.Get());
    EXPECT_EQ(button->State(), ButtonStateType::Normal);

    GameManager::Energy.Set(10);
    button->OnPointerDown({});
    Run(Seconds{0.8});
    button->OnPointerUp({});
    ASSERT_TRUE(ButtonController::IsAutoSpin.Get());
    // A tap during auto spin switches it off within these two calls, with no frame run before the
    // check.
    button->OnPointerDown({});
    button->OnPointerUp({});
    EXPECT_FALSE(ButtonController::IsAutoSpin.Get());
}

}  // namespace sr::testing
