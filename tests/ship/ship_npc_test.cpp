/*
 * Checks a crew member's speech bubble, its tap action and the hop that answers a tap. The fixture
 * builds the member by hand among three walking points. A test then calls Show, opens a bubble
 * with SetText and stands in for the tap with ExecuteCallback. The static flag
 * CutSceneController::InCutScene closes the bubble and keeps it shut during a dialogue.
 */
#include "scenes/ship/ship_npc.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/ship/cut_scene_controller.h"

namespace sr {
namespace {

class ShipNpcTest : public testing::EngineTest {
protected:
    void SetUp() override {
        Node& points = LiveRoot("NpcPoints");
        // The points are in place before SetNpcToCabin receives their parent. The member is a
        // child of the same node, added after them.
        for (float x : {0.0f, 60.0f, -60.0f}) points.AddChild("Point").SetAnchoredPosition({x, 0});
        Node& node = points.AddChild("member");
        ShipNpc& member = node.Add<ShipNpc>();
        Node& popUp = node.AddChild("PopUp");
        // Every part the member uses is assigned before Frames runs the engine, so it never runs
        // half wired.
        member._popUp = popUp;
        member._textOnly = popUp.AddChild("TextOnly");
        member._iconOnly = popUp.AddChild("IconOnly");
        member._textAndIcon = popUp.AddChild("TextAndIcon");
        member._textFromTextGroup = member._textOnly->AddChild("Text").Add<Label>();
        member._iconFromIconGroup = member._iconOnly->AddChild("Icon").Add<Image>();
        member._textFromTextAndIconGroup = member._textAndIcon->AddChild("Text").Add<Label>();
        member._iconFromTextAndIconGroup = member._textAndIcon->AddChild("Icon").Add<Image>();
        // The bubble starts closed, so a test that finds it open knows that SetText opened it.
        popUp.SetActive(false);
        member._figure = node.AddChild("Figure").Add<Image>();
        member._shadow = node.AddChild("Shadow");
        member.SetNpcToCabin(points);
        npc = member;
        Frames();
    }
    void TearDown() override {
        // The flag is static: left on by a failed test, it would keep every bubble shut in the
        // next one.
        CutSceneController::InCutScene.Set(false);
        EngineTest::TearDown();
    }

    Ref<ShipNpc> npc;
};

TEST_F(ShipNpcTest, TheBubbleTakesTheLayoutOfWhatItCarriesAndATapRunsItsActionOnce) {
    // A blank sprite will do, since only its presence and its identity are compared.
    const SpritePtr icon = std::make_shared<Sprite>();
    struct Case {
        std::string text;
        SpritePtr icon;
        bool textOnly, iconOnly, both;
    };
    // Neither text nor icon still opens the text-and-icon layout, empty, so the tap has something to close.
    for (const Case& c : {Case{"Ahoy", nullptr, true, false, false}, Case{"", icon, false, true, false},
                          Case{"Ahoy", icon, false, false, true}, Case{"", nullptr, false, false, true}}) {
        SCOPED_TRACE(c.text + (c.icon ? " with icon" : " without icon"));
        int taps = 0;
        // Needed in every round, because the one before ended by hiding the member.
        npc->Show();
        npc->SetText(c.text, c.icon, [&taps] { ++taps; });
        ASSERT_TRUE(npc->BubbleShown());
        EXPECT_EQ(npc->_textOnly->ActiveSelf(), c.textOnly);
        EXPECT_EQ(npc->_iconOnly->ActiveSelf(), c.iconOnly);
        EXPECT_EQ(npc->_textAndIcon->ActiveSelf(), c.both);
        if (c.textOnly) {
            EXPECT_EQ(npc->_textFromTextGroup->Text(), c.text);
        }
        // This also covers the bubble with neither text nor icon, where the image must end up
        // without a sprite.
        if (c.both) {
            EXPECT_EQ(npc->_iconFromTextAndIconGroup->sprite, c.icon);
        }
        npc->ExecuteCallback();
        // The first call used up the action and closed the bubble, so the second finds nothing to
        // run and taps stays at 1.
        npc->ExecuteCallback();
        EXPECT_EQ(taps, 1);
        EXPECT_FALSE(npc->BubbleShown());
        // The member stays until the crew is hidden; hiding drops any action left.
        EXPECT_TRUE(npc->Visible());
        npc->DisableNpc();
        EXPECT_FALSE(npc->Visible());
    }
    // A bubble opened without an action only closes.
    npc->Show();
    // The action may be null; the tap must then close the bubble without calling anything.
    npc->SetText("Ahoy", nullptr, nullptr);
    npc->ExecuteCallback();
    EXPECT_FALSE(npc->BubbleShown());
}

TEST_F(ShipNpcTest, ADialogueClosesAnOpenBubbleDropsItsActionAndLetsNoneOpenWhileItPlays) {
    int taps = 0;
    npc->Show();
    npc->SetText("Ahoy", nullptr, [&taps] { ++taps; });
    // No frame runs before the checks, so the member must react to the flag at once. The tap that
    // follows finds the action already dropped.
    CutSceneController::InCutScene.Set(true);
    EXPECT_FALSE(npc->BubbleShown());
    npc->ExecuteCallback();
    EXPECT_EQ(taps, 0);
    // He still stands in his cabin, quiet.
    npc->SetText("Ahoy again", nullptr, [&taps] { ++taps; });
    EXPECT_FALSE(npc->BubbleShown());
    EXPECT_TRUE(npc->Visible());
    CutSceneController::InCutScene.Set(false);
    npc->SetText("Ahoy again", nullptr, [&taps] { ++taps; });
    npc->ExecuteCallback();
    EXPECT_EQ(taps, 1);
}

TEST_F(ShipNpcTest, HisShadowStaysOnTheFloorWhileHeHopsAndIsSmallerAndFainterInTheAir) {
    Node& figure = npc->_figure->GetNode();
    Node& shadow = *npc->_shadow;
    // Taken before any hop, as the resting values that the later checks measure against.
    const Vec2 floor = shadow.AnchoredPosition();
    const float size = shadow.Scale().x;
    const float alpha = shadow.Alpha();
    // After a while standing, a tap on his bubble makes him hop; at its middle he is highest.
    Run(Seconds{2});
    npc->Show();
    npc->SetText("Ahoy", nullptr, nullptr);
    npc->ExecuteCallback();
    Run(Seconds{0.5});
    // The figure must be more than 20 units up while the shadow has not moved at all, so the two
    // cannot be moved as one.
    EXPECT_GT(figure.AnchoredPosition().y, floor.y + 20);
    EXPECT_EQ(shadow.AnchoredPosition(), floor);
    // The limits on both sides demand a visible change but no vanishing: between half and nine
    // tenths of the resting width, and an alpha still above 0.3.
    EXPECT_LT(shadow.Scale().x, size * 0.9f);
    EXPECT_GT(shadow.Scale().x, size * 0.5f);
    EXPECT_LT(shadow.Alpha(), alpha * 0.9f);
    EXPECT_GT(shadow.Alpha(), 0.3f);
    // Down again, it is whole.
    Run(Seconds{1});
    EXPECT_EQ(shadow.AnchoredPosition(), floor);
    EXPECT_NEAR(shadow.Alpha(), alpha, 0.02f);
    // Only the size is compared, not the sign, so a shadow mirrored along with him still passes.
    EXPECT_NEAR(std::abs(shadow.Scale().x), size, 0.02f);
}

}  // namespace
}  // namespace sr
