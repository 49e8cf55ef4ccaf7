/*
 * Feeds pointer events to the engine's input and checks which nodes hear of them, and in what
 * order. An event is fed and a frame is run, in which the input finds the node under the point and
 * calls its handler. The pads write what they get into the fixture's journal, tagged with their
 * node's name, so one list shows the order across nodes. Other tests ask the raycast directly for
 * its hits, topmost first, or read the touches and the pinch of the last frame.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/drawable.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using ::testing::ElementsAre;
using testing::EngineTest;

/// A drawable that notes the pointer events it gets.
class Pad : public Drawable, public PointerHandler {
public:
    // Note writes through this without a check, so it has to be set before the first event. AddPad
    // does that.
    std::vector<std::string>* journal = nullptr;
    // Drag is left out, so a pad hears of drags only when a test sets that flag.
    std::uint8_t interests = kPointerPress | kPointerHover;

    std::uint8_t PointerInterests() const override { return interests; }
    void OnPointerDown(const PointerInfo&) override { Note("down"); }
    void OnPointerUp(const PointerInfo&) override { Note("up"); }
    void OnClick(const PointerInfo&) override { Note("click"); }
    void OnPointerExit(const PointerInfo&) override { Note("exit"); }
    void OnDragBegin(const PointerInfo&) override { Note("drag"); }
    void OnDragEnd(const PointerInfo&) override { Note("drag end"); }

private:
    void Note(const char* what) { journal->push_back(GetNode().Name() + " " + what); }
};

/// The canvas is the window here (1080 x 1920 pixels), so window and canvas points agree.
class InputTest : public EngineTest {
protected:
    // The engine belongs to the base class and is complete by now, so the scene can be built in
    // the initialiser.
    InputTest() : root(LiveRoot("Canvas")) {
        root.SetAnchors({0, 0}, {1, 1});
        root.SetSizeDelta({0, 0});
    }
    // Anchors and pivot both at the bottom-left corner make the rect read directly in the parent's
    // units: {100, 100, 200, 100} covers x 100 to 300 and y 100 to 200.
    Pad& AddPad(Node& parent, const std::string& name, Rect rect) {
        Node& node = parent.AddChild(name);
        node.SetAnchors({0, 0});
        node.SetPivot({0, 0});
        node.SetAnchoredPosition(rect.Min());  // from the parent's bottom-left corner
        node.SetSizeDelta(rect.Size());
        Pad& pad = node.Add<Pad>();
        pad.journal = &journal;
        return pad;
    }
    // Runs a frame for its single event, so a Down and the Up after it fall in different frames.
    void Pointer(PointerEvent::Kind kind, Vec2 at, int id = 0) {
        engine.GetInput().Feed(PointerEvent{kind, id, at, 0});
        Frames();
    }
    void Tap(Vec2 at) {
        Pointer(PointerEvent::Kind::Down, at);
        Pointer(PointerEvent::Kind::Up, at);
    }
    Node& root;
};

TEST_F(InputTest, ClickFiresOnReleaseOverThePressedNodeAndAfterTheGlobalPointerDown) {
    AddPad(root, "Spin", {100, 100, 200, 100});
    // The subscription needs an owner, here a component on a kept root outside the canvas.
    engine.GetInput().primaryDown.Subscribe(engine.Kept().AddRoot("Watcher").Add<Component>(),
                                            [&](Vec2) { journal.push_back("primary down"); });
    Pointer(PointerEvent::Kind::Down, {150, 150});
    EXPECT_TRUE(engine.GetInput().PrimaryWentDown());
    // Still inside the pad though not where it was pressed, which is enough for a click.
    Pointer(PointerEvent::Kind::Up, {160, 140});
    EXPECT_FALSE(engine.GetInput().PrimaryWentDown());
    EXPECT_THAT(journal, ElementsAre("primary down", "Spin down", "Spin up", "Spin click", "Spin exit"));

    journal.clear();
    Pointer(PointerEvent::Kind::Down, {150, 150});
    Pointer(PointerEvent::Kind::Move, {500, 500});
    // The pressed node gets the release even though the pointer has left it. Only the click is
    // lost.
    Pointer(PointerEvent::Kind::Up, {500, 500});
    EXPECT_THAT(journal, ElementsAre("primary down", "Spin down", "Spin exit", "Spin up")) << "released elsewhere";
}

TEST_F(InputTest, TopmostHittableDrawableTakesThePress) {
    // Both pads cover the same square, so the order of siblings decides: the later one is on top.
    Pad& under = AddPad(root, "Under", {0, 0, 500, 500});
    Pad& over = AddPad(root, "Over", {0, 0, 500, 500});
    Tap({10, 10});
    EXPECT_THAT(journal, ElementsAre("Over down", "Over up", "Over click", "Over exit"));
    journal.clear();

    // A node that is not interactable lets the press through to the one below.
    over.GetNode().SetInteractable(false);
    Tap({10, 10});
    EXPECT_THAT(journal, ElementsAre("Under down", "Under up", "Under click", "Under exit"));
    journal.clear();

    over.GetNode().SetInteractable(true);
    // Over is interactable again but is no raycast target, and Under gets a disabled canvas, so
    // nothing is left to hit.
    over.raycastTarget = false;
    under.GetNode().Add<Canvas>().SetEnabled(false);  // not drawn: not hit
    Tap({10, 10});
    EXPECT_TRUE(journal.empty());
    EXPECT_THAT(engine.GetInput().RaycastAll({10, 10}), ElementsAre());
    over.raycastTarget = true;
    EXPECT_THAT(engine.GetInput().RaycastAll({10, 10}), ElementsAre(Ref<Node>(over.GetNode())));
}

TEST_F(InputTest, SortingOrderOfCanvasesDecidesWhatIsOnTop) {
    Pad& popup = AddPad(root, "Popup", {0, 0, 500, 500});
    auto& layer = popup.GetNode().Add<Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 5;
    // As the later sibling this would lie above Popup, if Popup's canvas did not have order 5.
    AddPad(root, "Later", {0, 0, 500, 500});
    // A root of a scene loaded later, put behind everything.
    Scene& world = engine.NewScene("World");
    Node& sea = world.AddRoot("Sea");
    sea.Add<Canvas>().overrideSorting = true;
    sea.Get<Canvas>()->sortingOrder = -1;
    sea.SetAnchors({0, 0}, {1, 1});
    sea.SetSizeDelta({0, 0});
    world.Activate();
    // Has no canvas of its own and takes order -1 from Sea, so it comes last although its scene
    // was activated last.
    AddPad(sea, "Water", {0, 0, 1080, 1920});

    EXPECT_THAT(engine.GetInput().RaycastAll({10, 10}),
                ElementsAre(Ref<Node>(popup.GetNode()), Ref<Node>(*root.FindChild("Later")),
                            Ref<Node>(*sea.FindChild("Water"))));
}

TEST_F(InputTest, DragOnAParentCancelsTheClickOfTheChild) {
    Pad& list = AddPad(root, "List", {0, 0, 1000, 1000});
    // Drag alone, so the list writes no press or hover lines and the row beneath the finger takes
    // the press.
    list.interests = kPointerDrag;
    AddPad(list.GetNode(), "Row", {0, 0, 1000, 100});
    Pointer(PointerEvent::Kind::Down, {50, 50});
    Pointer(PointerEvent::Kind::Move, {50, 90});
    // At y = 90 the pointer is still within the row, which is 100 high. The click is missing
    // because of the drag, not because the row was left.
    Pointer(PointerEvent::Kind::Up, {50, 90});
    EXPECT_THAT(journal, ElementsAre("Row down", "List drag", "Row up", "List drag end", "Row exit"));
}

TEST_F(InputTest, WorldSeenThroughACameraIsHitThroughItsView) {
    Scene& world = engine.NewScene("World");
    Node& sea = world.AddRoot("Sea");
    sea.SetAnchors({0, 0});
    sea.SetPivot({0, 0});
    sea.SetSizeDelta({0, 0});
    auto& camera = sea.Add<Canvas>();
    camera.useView = true;
    // Two canvas units a world unit, the world origin at the canvas centre.
    camera.view = glm::mat3(2, 0, 0, 0, 2, 0, 540, 960, 1);
    world.Activate();
    AddPad(sea, "Buoy", {10, 10, 20, 20});
    // The buoy spans 10 to 30 in the world, so x 560 to 600 and y 980 to 1020 on the canvas. This
    // tap at (570, 990) maps back to (15, 15).
    Tap({540 + 2 * 15, 960 + 2 * 15});
    EXPECT_THAT(journal, ElementsAre("Buoy down", "Buoy up", "Buoy click", "Buoy exit"));
    journal.clear();
    // (555, 975) maps back to (7.5, 7.5), just outside the buoy.
    Tap({540 + 15, 960 + 15});
    EXPECT_TRUE(journal.empty()) << "the unmapped point misses";
}

TEST_F(InputTest, MouseWithoutAButtonIsNoFingerAndTwoFingersPinch) {
    AddPad(root, "Sea", {0, 0, 1080, 1920});
    Pointer(PointerEvent::Kind::Move, {100, 100});
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(engine.GetInput().Touches().empty());

    // The fingers start 200 apart and end 400 apart, so the pinch is 400 / 200 = 2.
    Pointer(PointerEvent::Kind::Down, {400, 1000}, 1);
    Pointer(PointerEvent::Kind::Down, {600, 1000}, 2);
    engine.GetInput().Feed(PointerEvent{PointerEvent::Kind::Move, 2, {800, 1000}, 0});
    Frames();
    EXPECT_FLOAT_EQ(engine.GetInput().PinchThisFrame(), 2.0f);
    // Finger 1 is down but had no event in this frame, so the moved finger is listed alone.
    ASSERT_EQ(engine.GetInput().Touches().size(), 1u);
    EXPECT_EQ(engine.GetInput().Touches()[0].phase, TouchPhase::Moved);
    Frames();
    // The pinch compares with the frame before, so resting fingers give 1, not the 2 of the whole
    // gesture.
    EXPECT_FLOAT_EQ(engine.GetInput().PinchThisFrame(), 1.0f);
}

}  // namespace
}  // namespace sr
