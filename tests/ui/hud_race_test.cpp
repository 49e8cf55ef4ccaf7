/*
 * Drives the HUD widgets through a live race and through stretches of engine time, and checks what
 * the player would see or hear. The fixture adds a race manager to the scene of RaceTest, and Sail
 * pushes a whole race message and runs frames so that the widgets redraw. The tests build the
 * widgets by hand, assign their parts and run frames before they judge anything. The widgets are
 * not handed to one another: race data, stars, settings and page changes reach them through shared
 * state, so the order of the calls in a test matters.
 */
#include <gtest/gtest.h>

#include "../race/race_fixture.h"
#include "config/settings_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/message_ids.h"
#include "race/sailrace_manager.h"
#include "ui/hud/control_vfx_position.h"
#include "ui/hud/ui_header_pop_ups.h"
#include "ui/hud/ui_player_data.h"
#include "ui/sound/settings_audio_source.h"
#include "ui/ui_navigation.h"

namespace sr::testing {

namespace {

using Messages = Velmora::Protocol::Messages;

class HudRaceTest : public RaceTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, so that the manager joins a scene that is ready for
        // it.
        RaceTest::SetUp();
        root.Add<SailraceManager>();
    }
    /// A race of the player and one bot; the player's ship has these numbers.
    void Sail(int fuel, int distance = 10, int boost = 0, int crash = 0) {
        Velmora::Protocol::Sailrace race;
        race.SetId(1);
        race.SetLeague(Velmora::Protocol::League::Losers);
        // The own ship has to be added first, because Mutable(0) below gives the fuel, boost,
        // crash and speed to whichever ship is at the front.
        AddShip(race, kOwnId, false, 0, distance);
        AddShip(race, 100, true, 0, 20);
        auto* own = race.Ships().Mutable(0);
        own->SetFuel(fuel);
        own->SetBoost(boost);
        own->SetCrash(crash);
        // The message says 12 whatever the fuel is, so a HUD that reads 0 knots has taken that
        // from the empty tank.
        own->SetSpeed(12);
        Push(Messages::Sailrace, race);
        Frames();
    }
    Label& Text(const std::string& name) { return root.AddChild(name).Add<Label>(); }

    Node& root = LiveRoot();
};

TEST_F(HudRaceTest, TheFuelBarShowsTheTimeWheneverFuelIsLeft) {
    UIHeaderPopUps* made = nullptr;
    // The label and the image are assigned inside the builder, so the header has both before the
    // first frame draws "No fuel".
    root.Instantiate([&made](Node& parent) -> Node& {
        Node& panel = parent.AddChild("Header");
        made = &panel.Add<UIHeaderPopUps>();
        made->_fuelTime = &panel.AddChild("Time").Add<Label>();
        made->_fuelFill = &panel.AddChild("Fill").Add<Image>();
        return panel;
    });
    UIHeaderPopUps& header = *made;
    Frames();
    EXPECT_EQ(header._fuelTime->Text(), "No fuel") << "before any race";
    struct Case {
        int fuel;
        // 135 is 2 * 60 + 15, shown as 02H 15M; below an hour the hour part is left out.
        const char* shown;
        // The share of a tank of 600 minutes: 135 / 600 = 0.225.
        float fill;
    };
    // Fuel rising by one minute between redraws still shows the time; only an empty tank reads 00M.
    for (const Case& c : {Case{135, "02H 15M", 0.225f}, Case{50, "50M", 50 / 600.0f}, Case{51, "51M", 51 / 600.0f},
                          Case{0, "00M", 0}}) {
        Sail(c.fuel);
        EXPECT_EQ(header._fuelTime->Text(), c.shown) << c.fuel;
        EXPECT_FLOAT_EQ(header._fuelFill->FillAmount(), c.fill) << c.fuel;
    }
}

TEST_F(HudRaceTest, PipsDistanceAndMarkersFollowTheOwnShip) {
    auto& hud = root.AddChild("Hud").Add<UIPlayerData>();
    // The cases light three pips at most, so the fourth shows up in the count if too many are
    // switched on.
    for (int i = 0; i < 4; ++i) hud._fuels.push_back(&root.AddChild("Pip" + std::to_string(i)));
    hud._distance = &Text("Distance");
    hud._speed = &Text("Speed");
    hud._boostIcon = &root.AddChild("Boost");
    hud._crashIcon = &root.AddChild("Crash");
    hud._speedArrow = &root.AddChild("Needle");
    Frames();
    struct Case {
        // A started half hour lights a whole pip: 61 minutes need 3, while 30 and 90 are exactly 1
        // and 3.
        int fuel, boost, crash;
        int pips;
        const char* speed;
        bool boostOn, crashOn;
        float needle;
    };
    // Thirty minutes a unit; crash outweighs boost; an empty tank stops the ship and leaves the needle.
    const Case cases[] = {{61, 0, 0, 3, "12 knots", false, false, 0},
                          {30, 2, 0, 1, "12 knots", true, false, -94.7143f},
                          {90, 1, 1, 3, "12 knots", false, true, 119.9569f},
                          {0, 1, 0, 0, "0 knots", false, false, 119.9569f}};
    // The rows share one HUD and their order matters. The dry ship in the last row has a boost,
    // yet its needle must still stand at 119.9569, where the crash in the row before left it.
    for (const Case& c : cases) {
        Sail(c.fuel, 12345, c.boost, c.crash);
        int shown = 0;
        for (Node* pip : hud._fuels) shown += pip->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.pips) << c.fuel;
        EXPECT_EQ(hud._speed->Text(), c.speed) << c.fuel;
        EXPECT_EQ(hud._boostIcon->ActiveSelf(), c.boostOn) << c.fuel;
        EXPECT_EQ(hud._crashIcon->ActiveSelf(), c.crashOn) << c.fuel;
        EXPECT_FLOAT_EQ(hud._speedArrow->Rotation(), c.needle) << c.fuel;
    }
    EXPECT_EQ(hud._distance->Text(), "12,345 m");
}

TEST_F(HudRaceTest, EachStarPopUpAddsItsStarOnceHoweverItGoes) {
    // The HUD and the header hold no pointer to each other, so the HUD's count is the proof that a
    // pop-up has paid its star.
    auto& hud = root.AddChild("Hud").Add<UIPlayerData>();
    Node& layer = root.AddChild("PopUps");
    auto& header = layer.Add<UIHeaderPopUps>();
    header.starsAnchor = &layer;
    header._starTemplate = [](Node& parent) -> Node& {
        Node& popUp = parent.AddChild("Star");
        auto& element = popUp.Add<UIElement>();
        element.name = "Star";
        element.category = "Test";
        // With 0.1 s to fade in, 0.5 s before it hides itself and 0.1 s to fade out, a pop-up is
        // over well within the 2 s run below.
        element.autoHide = Seconds{0.5};
        element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.1}}};
        return popUp;
    };
    Frames();
    header.OnStar();
    // Short of the automatic hide, so the first pop-up is still busy and the second star needs one
    // of its own.
    Run(Seconds{0.2});
    header.OnStar();
    EXPECT_EQ(header.Stars().size(), 2u) << "a second pop-up while the first still shows";
    Run(Seconds{2});
    EXPECT_EQ(hud.Stars(), 2);
    header.OnStar();
    EXPECT_EQ(header.Stars().size(), 2u) << "a hidden pop-up is used again";
    // With the star above, three pop-ups now show and none has had time to end. The page change
    // must therefore bring the counter from 2 to 2 + 3 = 5 at once.
    header.OnStar();
    header.OnStar();
    Frames();
    UINavigation::RxCurrent.Set(UINavigation::Page::Sailrace);
    Frames();
    EXPECT_EQ(hud.Stars(), 5) << "leaving for the race page pays each pop-up still showing";
    for (UIElement* popUp : header.Stars()) EXPECT_FALSE(popUp->Visible() || popUp->Animating());
    header.OnStar();
    EXPECT_EQ(hud.Stars(), 6) << "on the race page a star goes straight to the counter";
}

TEST_F(HudRaceTest, AStarEndsItsTimeEvenWhenThePieceUnderItIsGone) {
    Node& layer = root.AddChild("Effects");
    auto& effect = layer.Add<ControlVFXPosition>();
    effect._star = [](Node& parent) -> Node& { return parent.AddChild("Star"); };
    int shown = 0;
    effect._onStarShown = [&shown] { ++shown; };
    Frames();
    Node& piece = root.AddChild("Piece");
    piece.SetAnchoredPosition({120, 40});
    // Both stars start from the same piece, so both lose the node under them when it is destroyed
    // 0.2 s later.
    ControlVFXPosition::BuildAnimationUnscaled.Execute(Ref<Node>(piece));
    ControlVFXPosition::BuildAnimationUnscaled.Execute(Ref<Node>(piece));
    Run(Seconds{0.2});
    piece.Destroy();
    // With the 0.2 s above, 0.8 s have passed. Both stars must have run out by then and each must
    // have made its callback.
    Run(Seconds{0.6});
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(effect.Flying(), 0u);
    // The piece is gone, so the layer serves as the starting point. The third star takes over one
    // of the two finished ones, which keeps the layer at 2 children instead of 3.
    ControlVFXPosition::BuildAnimationUnscaled.Execute(Ref<Node>(layer));
    EXPECT_EQ(layer.ChildCount(), 2u) << "the pool is used again";
}

TEST_F(HudRaceTest, SourcesFollowTheSettingsAndEffectsFallSilentWhilePaused) {
    AudioSource effect, music;
    auto& effectVolume = root.AddChild("Effect").Add<SettingsAudioSource>();
    effectVolume._source = &effect;
    auto& musicVolume = root.AddChild("Music").Add<SettingsAudioSource>();
    musicVolume._source = &music;
    // The other source leaves this flag at its default and so follows the effects volume.
    musicVolume._isMusic = true;
    SettingsManager::Instance().SetSFXVolume(0.3f);
    SettingsManager::Instance().SetMusicVolume(0.6f);
    Frames();
    EXPECT_FLOAT_EQ(effect.Volume(), 0.3f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);
    // A time scale of 0 is the pause. Frames still run, so the effect can drop to 0 while the
    // music keeps its 0.6.
    engine.SetTimeScale(0);
    Frames();
    EXPECT_FLOAT_EQ(effect.Volume(), 0.0f);
    EXPECT_FLOAT_EQ(music.Volume(), 0.6f);
}

}  // namespace

}  // namespace sr::testing
