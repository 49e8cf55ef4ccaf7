/*
 * Plays short scripts through the cut-scene controller and checks what the player would see: the
 * overlay, the text, the portraits, the tabs and whether swiping works. The fixture builds the
 * controller on bare nodes and replaces the portrait lookup and the camera with small functions. A
 * run begins with one of the start calls, moves on by one NextPhrase per tap and ends after the
 * last phrase or on Skip. InCutScene is true for as long as it lasts.
 */
#include "scenes/ship/cut_scene_controller.h"

#include <gtest/gtest.h>

#include "config/m_util.h"
#include "engine/engine_fixture.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/ship/ship_rooms_view.h"

namespace sr {
namespace {

class CutSceneControllerTest : public testing::EngineTest {
protected:
    // Wires by hand what the controller works with, all before Frames() lets the components start.
    // The returned reference belongs to the node tree, so it is good only while the root lives.
    CutSceneController& Make(std::vector<CutScene> script) {
        Node& root = LiveRoot("Flows");
        Node& overlay = root.AddChild("CutScene");
        auto& element = overlay.Add<UIElement>();
        element.name = "CutScene";
        element.category = "Homeship";
        auto& controller = root.Add<CutSceneController>();
        controller._overlay = element;
        controller._script = std::move(script);
        for (std::size_t i = 0; i < 3; ++i)
            controller._npcs[i] = overlay.AddChild("Npc" + std::to_string(i)).Add<Image>();
        controller._bubbleText = overlay.AddChild("Text").Add<Label>();
        // The name "gone" plays a portrait whose picture is missing; every other name gets a blank
        // sprite, so no image files are needed.
        controller._portrait = [](const std::string& name) {
            return name == "gone" ? nullptr : std::make_shared<Sprite>();
        };
        // Records the cabin instead of moving anything, so a test can tell both where the camera
        // was sent and how often.
        controller._moveCamera = [this](int cabin) { cabins.push_back(cabin); };
        tab = root.AddChild("Tab");
        hiddenTab = root.AddChild("HiddenTab");
        // Hidden before any run starts, so a controller that simply showed every tab at the end
        // would be caught.
        hiddenTab->SetActive(false);
        controller._pageControls = {tab, hiddenTab};
        Frames();
        return controller;
    }
    std::vector<int> cabins;
    Ref<Node> tab, hiddenTab;
};

// Builds a phrase with two portraits, the speaker first; both get the same name key because the
// tests look only at pictures and text.
CutScenePhrase Line(std::string speaker, std::string listener, std::string key) {
    return {{{std::move(speaker), "n"}, {std::move(listener), "n"}}, std::move(key)};
}

TEST_F(CutSceneControllerTest, ShowsAPhrasePerTapThenEndsAndIgnoresLaterTaps) {
    auto& controller = Make({{0, 0, 0, {Line("a", "b_small", "One"), Line("gone", "b_small", "Two")}}});
    // The flag is static, so it is given a known value here; the check that it is true again at
    // the end depends on it.
    ShipRoomsView::EnableSwipe = true;
    controller.StartCabinCutScene();
    EXPECT_TRUE(CutSceneController::InCutScene.Get());
    // The camera cannot be swiped away from the talking cabin.
    EXPECT_FALSE(ShipRoomsView::EnableSwipe);
    EXPECT_FALSE(tab->ActiveSelf());
    EXPECT_TRUE(controller._overlay->Visible());
    EXPECT_EQ(cabins, std::vector<int>{0});
    // Compared through Tr on both sides, so the check holds whatever texts are loaded.
    EXPECT_EQ(controller._bubbleText->Text(), MUtil::Tr("One"));
    EXPECT_FLOAT_EQ(controller._npcs[0]->GetNode().Scale().x, 1.2f);
    // In this phrase of two portraits the enlarged speaker takes slot 0, and slot 1 is switched
    // off.
    EXPECT_FALSE(controller._npcs[1]->GetNode().ActiveSelf());

    // A portrait without a picture drops out, and the phrase still plays.
    controller.NextPhrase();
    EXPECT_EQ(controller._bubbleText->Text(), MUtil::Tr("Two"));
    EXPECT_FALSE(controller._npcs[0]->GetNode().ActiveSelf());
    // The script has two phrases, so this second tap finds none left and ends the run, undoing
    // what the start changed.
    controller.NextPhrase();
    EXPECT_FALSE(CutSceneController::InCutScene.Get());
    EXPECT_FALSE(controller._overlay->Visible());
    EXPECT_TRUE(ShipRoomsView::EnableSwipe);
    // The tabs come back as they were: one that something else had hidden stays hidden.
    EXPECT_TRUE(tab->ActiveSelf());
    EXPECT_FALSE(hiddenTab->ActiveSelf());
    // A tap while the overlay leaves finds nothing to show.
    controller.NextPhrase();
    EXPECT_FALSE(controller._overlay->Visible());
}

TEST_F(CutSceneControllerTest, ARoomWithoutScenesEndsAtOnceAndSkipEndsTheRun) {
    auto& controller = Make({{3, 0, 0, {Line("a", "b_small", "One")}},
                             {0, 0, 0, {Line("a", "b_small", "x")}},
                             {0, 0, 0, {Line("a", "b_small", "y")}}});
    // No scene in the script answers to item 2, so the run is over before the call returns and
    // needs no tap to clear the overlay.
    controller.StartItemCutScene(2);
    EXPECT_FALSE(CutSceneController::InCutScene.Get());
    EXPECT_FALSE(controller._overlay->Visible());
    controller.StartCabinCutScene();
    EXPECT_TRUE(CutSceneController::InCutScene.Get());
    controller.Skip();
    EXPECT_FALSE(CutSceneController::InCutScene.Get());
    // More of the script is left for cabin 0, but a tap after Skip must not bring any of it back.
    controller.NextPhrase();
    EXPECT_FALSE(CutSceneController::InCutScene.Get());
}

}  // namespace
}  // namespace sr
