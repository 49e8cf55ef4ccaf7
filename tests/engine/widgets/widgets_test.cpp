
/*
 * Builds node trees under the live root, then sets values, feeds input, runs frames or forces a
 * layout, and checks the widgets' state, events and pixels. Canvas coordinates run upwards from
 * the bottom-left corner, while rows read back from the renderer count down from the top. The
 * `Widgets` tests need no window of their own and treat a pixel as a canvas unit. The
 * `WidgetsDrawn` tests paint into a 540 by 960 window, where one pixel spans two units.
 */
#include <gtest/gtest.h>

#include "alloc_count.h"
#include "engine/animation/particles.h"
#include "engine/engine_fixture.h"
#include "engine/input/input.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_painter.h"
#include "engine/render/window.h"
#include "engine/scene/screen.h"
#include "engine/widgets/button.h"
#include "engine/widgets/drop_down.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/mask.h"
#include "engine/widgets/scroll_view.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text_field.h"

namespace sr {
namespace {

// Anchors and pivot both sit at the bottom-left corner, so `rect` reads as plain coordinates
// inside the parent: its minimum becomes the position and its size the size. A negative y
// therefore hangs the child below the parent's bottom edge, as the drop-down's list does.
Node& Place(Node& parent, const std::string& name, Rect rect) {
    Node& node = parent.AddChild(name);
    node.SetAnchors({0, 0});
    node.SetPivot({0, 0});
    node.SetSize(rect.Size());
    node.SetAnchoredPosition(rect.Min());
    return node;
}

// Every byte starts at 255, which makes the image white; the loop then rewrites each fourth byte
// from index 3, the alpha. Widening `w` first keeps the size product in `std::size_t`.
PixelImage Solid(int w, int h, std::uint8_t alpha) {
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255)};
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = alpha;
    return image;
}

class Widgets : public testing::EngineTest {
protected:
    // Anchors spanning 0 to 1 with no size delta stretch the root over its whole parent, so the
    // rects given to `Place` count from the canvas corner.
    Node& Root() {
        Node& root = LiveRoot();
        root.SetAnchors({0, 0}, {1, 1});
        root.SetSizeDelta({0, 0});
        return root;
    }

    // Window pixels and canvas units coincide at the reference size.
    void Tap(Vec2 at) {
        // Press and release get frames of their own, so a widget passes through its held state as
        // it would under a real finger.
        engine.GetInput().Feed(PointerEvent{PointerEvent::Kind::Down, 0, at});
        Frames();
        engine.GetInput().Feed(PointerEvent{PointerEvent::Kind::Up, 0, at});
        Frames();
    }
};

TEST_F(Widgets, ButtonSinksWhileHeldAndClicksOnReleaseOnlyWhenInteractable) {
    Node& root = Root();
    Node& node = Place(root, "OkButton", {100, 100, 300, 120});
    node.Add<Image>();
    auto& button = node.Add<Button>();
    Scope owner;
    int clicks = 0;
    // Keeps the handle so that this listener can be dropped alone later, while `owner` still holds
    // the other one.
    Subscription single = button.AddListener(owner, [&] { ++clicks; });
    Frames();

    engine.GetInput().Feed(PointerEvent{PointerEvent::Kind::Down, 0, {200, 150}});
    Frames();
    EXPECT_TRUE(button.Held());
    EXPECT_LT(node.Scale().x, 1.0f);
    EXPECT_EQ(clicks, 0) << "a click waits for the release";
    engine.GetInput().Feed(PointerEvent{PointerEvent::Kind::Up, 0, {200, 150}});
    Frames();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(node.Scale().x, 1.0f);

    button.SetInteractable(false);
    EXPECT_EQ(node.Get<Image>()->grey, 1.0f);
    // A disabled button neither counts the click nor stays sunk, so both the count and the scale
    // must be as they were.
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(node.Scale().x, 1.0f);

    button.SetInteractable(true);
    int others = 0;
    button.AddListener(owner, [&] { ++others; });
    // Both listeners share one owner. Disposing this subscription must silence the first and leave
    // the second, hence `clicks` stays at 1 while `others` reaches 1.
    single.Dispose();
    Tap({200, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(others, 1);
    button.RemoveAllListeners();
    Tap({200, 150});
    EXPECT_EQ(others, 1);
    EXPECT_FALSE(button.HasListeners());
}

TEST_F(Widgets, AnImageWithAnAlphaThresholdIsHitOnlyWhereItIsOpaque) {
    Node& root = Root();
    PixelImage pixels = Solid(4, 4, 255);
    for (int y = 0; y < 4; ++y) {
        // Columns 2 and 3 get alpha 60, about 0.24 of full and so under the 0.5 threshold; columns
        // 0 and 1 stay opaque.
        for (int x = 2; x < 4; ++x) pixels.rgba[(y * 4 + x) * 4 + 3] = 60;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Texture::FromPixels(pixels, "half");
    sprite->texture->KeepPixels(pixels);
    sprite->pixels = {0, 0, 4, 4};
    Node& node = Place(root, "Shape", {0, 0, 400, 400});
    auto& image = node.Add<Image>();
    image.sprite = sprite;
    image.alphaHitThreshold = 0.5f;
    Frames();
    // The 4-pixel sprite is stretched over 400 units, 100 units to a pixel: x = 100 falls on the
    // opaque half and x = 300 on the faint one, where nothing else is there to take the hit.
    EXPECT_EQ(engine.GetInput().HitTest({100, 200}), &node);
    EXPECT_EQ(engine.GetInput().HitTest({300, 200}), nullptr);
    // The native size comes from the sprite's 4 by 4 pixel rect and replaces the 400 by 400 given
    // above.
    image.SetNativeSize();
    EXPECT_EQ(node.Size(), Vec2(4, 4));
}

TEST_F(Widgets, ScrollViewMapsZeroToTheBottomAndOneToTheTopAndGlidesAfterAFling) {
    Node& root = Root();
    Node& view = Place(root, "List", {0, 0, 400, 500});
    view.Add<Image>();
    // The content is 2000 tall in a view of 500, which leaves 1500 to travel. At y = -1500 its top
    // edge is at 500, level with the view's, so the list starts at the top.
    Node& content = Place(view, "Content", {0, -1500, 400, 2000});
    auto& scroll = view.Add<ScrollView>();
    scroll.content = content;
    std::vector<float> seen;
    Scope owner;
    scroll.changed.Subscribe(owner, [&](Vec2 p) { seen.push_back(p.y); });
    Frames();
    EXPECT_TRUE(view.ClipsChildren());

    scroll.SetVerticalPosition(1);
    EXPECT_NEAR(content.LocalPosition().y + content.Size().y, 500, 0.01f) << "top edges meet";
    scroll.SetVerticalPosition(0);
    EXPECT_NEAR(content.LocalPosition().y, 0, 0.01f) << "bottom edges meet";
    // A quarter of the way up from the bottom puts the content at y = -375, a quarter of the 1500
    // units of travel.
    scroll.SetVerticalPosition(0.25f);
    EXPECT_NEAR(scroll.VerticalPosition(), 0.25f, 1e-4f);
    // The two reports are the moves from 1 to 0 and from 0 to 0.25. A call that moves nothing must
    // not notify.
    EXPECT_EQ(seen.size(), 2u) << "the first call found the content at the top already";
    scroll.SetVerticalPosition(3);
    EXPECT_NEAR(scroll.VerticalPosition(), 1, 1e-4f) << "clamped";

    // A quick drag downwards shows more of the top... from the top there is nothing more, so fling upwards.
    auto& input = engine.GetInput();
    input.Feed(PointerEvent{PointerEvent::Kind::Down, 0, {200, 100}});
    Frames();
    for (int i = 1; i <= 5; ++i) {
        // The finger climbs 40 units a frame, 200 in all, and pulls the content up with it. That
        // uncovers lower rows, so the position drops from 1. One frame per move gives the view a
        // speed to carry on with.
        input.Feed(PointerEvent{PointerEvent::Kind::Move, 0, {200, 100.0f + i * 40}});
        Frames();
    }
    input.Feed(PointerEvent{PointerEvent::Kind::Up, 0, {200, 300}});
    Frames();
    const float released = scroll.VerticalPosition();
    EXPECT_LT(released, 1.0f);
    Frames(5);
    EXPECT_LT(scroll.VerticalPosition(), released) << "it glides on after the finger lifts";
    Frames(300);
    // The comparison is exact, so the glide has to end at a true zero; a speed that merely kept
    // shrinking would fail here.
    EXPECT_EQ(scroll.Velocity(), Vec2(0, 0)) << "and comes to rest";
}

TEST_F(Widgets, LayoutGroupsSkipInactiveChildrenAndFittersSizeToThem) {
    Node& root = Root();
    Node& column = Place(root, "Column", {0, 0, 300, 100});
    auto& group = column.Add<LayoutGroup>();
    group.axis = LayoutGroup::Axis::Vertical;
    group.spacing = 10;
    group.padding = {5, 5, 5, 5};
    // The fitter must replace the column's given height of 100 with the height its rows need.
    column.Add<SizeFitter>();
    std::vector<Node*> rows;
    for (int i = 0; i < 4; ++i) rows.push_back(&Place(column, "Row" + std::to_string(i), {0, 0, 200, 50}));
    rows[1]->SetActive(false);
    // Lays the column out at once, so the sizes can be read without running a frame.
    RebuildLayoutNow(column);
    // Three active rows of 50, two gaps of 10 and padding of 5 at both ends make 180. Counting the
    // inactive row would add 60.
    EXPECT_NEAR(column.Size().y, 5 + 50 * 3 + 10 * 2 + 5, 0.01f);
    const float top = column.LocalRect().Top();
    EXPECT_NEAR(rows[0]->WorldRect().Top(), column.WorldRect().Top() - 5, 0.01f);
    // `Top()` is a rect's upper edge and `y` its lower one, so this measures the gap between row
    // 0's bottom and row 2's top.
    EXPECT_NEAR(rows[2]->WorldRect().Top(), rows[0]->WorldRect().y - 10, 0.01f) << "the inactive row takes no room";
    EXPECT_NEAR(rows[3]->WorldRect().Top(), rows[2]->WorldRect().y - 10, 0.01f);
    (void)top;

    Node& grid = Place(root, "Grid", {0, 0, 330, 400});
    auto& cells = grid.Add<LayoutGroup>();
    cells.axis = LayoutGroup::Axis::Grid;
    // Three cells and two gaps take 320 of the 330 units; a fourth cell would need 430, so item 3
    // opens the second row.
    cells.cellSize = {100, 100};
    cells.gridSpacing = {10, 10};
    std::vector<Node*> items;
    for (int i = 0; i < 5; ++i) items.push_back(&Place(grid, "Cell", {0, 0, 1, 1}));
    RebuildLayoutNow(grid);
    EXPECT_NEAR(items[3]->WorldRect().x, grid.WorldRect().x, 0.01f) << "three to a row";
    // The second row starts one cell and one gap lower: 100 + 10.
    EXPECT_NEAR(items[3]->WorldRect().Top(), grid.WorldRect().Top() - 110, 0.01f);
    // The grid's cell size overrides the 1 by 1 the items were placed with.
    EXPECT_EQ(items[4]->Size(), Vec2(100, 100));
}

TEST_F(Widgets, SliderClampsRoundsAndFollowsTheFinger) {
    Node& root = Root();
    Node& track = Place(root, "Volume", {100, 100, 400, 40});
    track.Add<Image>();
    Node& fill = Place(track, "Fill", {0, 0, 0, 0});
    // The fill spans the track's height and starts with no width. The slider widens it by moving
    // the right anchor, so the value shows as a fraction of the track.
    fill.SetAnchors({0, 0}, {0, 1});
    auto& slider = track.Add<Slider>();
    slider.fill = fill;
    slider.max = 10;
    slider.wholeNumbers = true;
    std::vector<float> values;
    Scope owner;
    slider.valueChanged.Subscribe(owner, [&](float v) { values.push_back(v); });
    // 3.4 rounds to 3 and 99 is clamped to the maximum of 10. The silent 5 must be missing from
    // `values` yet still move the fill to 5 / 10.
    slider.SetValue(3.4f);
    slider.SetValue(99);
    slider.SetValueWithoutNotify(5);
    EXPECT_EQ(values, (std::vector<float>{3, 10}));
    EXPECT_NEAR(fill.AnchorMax().x, 0.5f, 1e-6f);
    Frames();
    // The tap lands at 0.72 of the track, which is 7.2 on a scale of 10, and whole numbers round
    // it to 7.
    Tap({100 + 400 * 0.72f, 120});
    EXPECT_EQ(slider.Value(), 7);
}

TEST_F(Widgets, TextFieldTakesTypedTextUpToItsLimitAndEndsTheEditOnEnter) {
    Node& root = Root();
    Node& field = Place(root, "Name", {0, 0, 500, 100});
    field.Add<Image>();
    auto& label = Place(field, "Text", {0, 0, 500, 100}).Add<Label>();
    auto& input = field.Add<TextField>();
    input.text = label;
    input.characterLimit = 5;
    Scope owner;
    std::vector<bool> wanted;
    std::vector<std::string> ended;
    TextField::TextEntryWanted().Subscribe(owner, [&](bool w) { wanted.push_back(w); });
    input.endEdit.Subscribe(owner, [&](const std::string& s) { ended.push_back(s); });
    Frames();
    Tap({250, 50});
    ASSERT_TRUE(input.Focused());
    // Six characters meet a limit of five, so the last letter is dropped and the backspace then
    // takes the space. Cyrillic letters are two bytes each in UTF-8: a limit counted in bytes
    // would cut the word itself.
    engine.GetInput().Feed(KeyEvent{KeyEvent::Key::None, "Ёжик в"});
    engine.GetInput().Feed(KeyEvent{KeyEvent::Key::Backspace, {}});
    Frames();
    EXPECT_EQ(input.Text(), "Ёжик");
    EXPECT_EQ(label.Text(), "Ёжик");
    engine.GetInput().Feed(KeyEvent{KeyEvent::Key::Enter, {}});
    Frames();
    EXPECT_FALSE(input.Focused());
    EXPECT_EQ(ended, std::vector<std::string>{"Ёжик"});
    // Text entry is asked for when the field gains focus and given up when Enter ends the edit,
    // once each.
    EXPECT_EQ(wanted, (std::vector<bool>{true, false}));
}

TEST_F(Widgets, DropDownListsItsOptionsAndChoosesTheTappedOne) {
    Node& root = Root();
    Node& box = Place(root, "Language", {0, 1000, 400, 100});
    box.Add<Image>();
    auto& drop = box.Add<DropDown>();
    drop.caption = Place(box, "Caption", {0, 0, 400, 100}).Add<Label>();
    Node& list = Place(box, "List", {0, -300, 400, 300});
    list.Add<LayoutGroup>();
    drop.list = list;
    // Supplies one row for an option, with a label inside to show it. The row has an `Image`, like
    // the other nodes these tests tap.
    drop.row = [](Node& parent) -> Node& {
        Node& row = parent.AddChild("Row");
        row.SetSize({400, 100});
        row.Add<Image>();
        row.AddChild("Text").Add<Label>();
        return row;
    };
    drop.SetOptions({"English", "Русский"});
    Scope owner;
    std::vector<int> chosen;
    drop.valueChanged.Subscribe(owner, [&](int v) { chosen.push_back(v); });
    Frames();
    // The first option is shown before anything has been chosen.
    EXPECT_EQ(drop.caption->Text(), "English");
    Tap({200, 1050});
    ASSERT_TRUE(drop.Open());
    // Stops the test here if the rows are missing, since `Child(1)` is used next.
    ASSERT_EQ(list.ChildCount(), 2u);
    // The layout group decides where the rows go, so the tap takes its point from the row's own
    // rect.
    Tap(list.Child(1).WorldRect().Center());
    EXPECT_FALSE(drop.Open());
    EXPECT_EQ(chosen, std::vector<int>{1});
    EXPECT_EQ(drop.caption->Text(), "Русский");
}

// Drawing through the scene tree needs a GL context.
class WidgetsDrawn : public testing::EngineTest {
protected:
    // Declared first, so it is built before the renderer and painter and destroyed after them.
    Window window{{"test", 540, 960, false}};
    Renderer renderer;
    ScenePainter painter;

    void Draw() {
        // The size must be set before the frames run, so that the tree is laid out for the window
        // it is painted into.
        engine.SetWindowSize(window.PixelSize());
        Frames();
        renderer.BeginFrame(window.PixelSize(), Color::Hex(0x1b2440));
        painter.Paint(engine, renderer);
        renderer.EndFrame();
    }
};

TEST_F(WidgetsDrawn, TwoThousandNodesWithFourHundredShownTakeFewDrawCallsAndNoAllocations) {
    Node& root = LiveRoot();
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    auto atlas = Texture::FromPixels(Solid(64, 64, 255), "atlas");
    std::vector<SpritePtr> sprites;
    for (int i = 0; i < 8; ++i) {
        auto s = std::make_shared<Sprite>();
        s->texture = atlas;
        s->pixels = {static_cast<float>(i * 8), 0, 8, 8};
        sprites.push_back(s);
    }
    for (int i = 0; i < 2000; ++i) {
        // Forty columns 27 apart and fifty rows 38 apart fill 1080 by 1900 units without overlap.
        Node& n = Place(root, "Item", {static_cast<float>(i % 40) * 27, static_cast<float>(i / 40) * 38, 25, 36});
        n.Add<Image>().sprite = sprites[i % 8];
        if (i % 100 == 0) Place(n, "Count", {0, 0, 25, 36}).Add<Label>().SetText("12");
        // Every fifth node stays active, 400 in all. The 20 labelled ones are among them, as
        // multiples of 100 are also multiples of 5.
        if (i % 5 != 0) n.SetActive(false);
    }
    // Two warm-up draws let buffers and caches reach their working size, so the count below covers
    // a steady frame.
    Draw();
    Draw();
    const std::size_t before = test::Allocations();
    Draw();
    const std::size_t made = test::Allocations() - before;
    // The eight sprites share one atlas texture, which lets their quads be drawn together.
    EXPECT_LT(renderer.Stats().drawCalls, 10);
    EXPECT_GE(renderer.Stats().quads, 400);
    EXPECT_EQ(made, 0U);
}

TEST_F(WidgetsDrawn, AMaskCutsItsSubtreeToItsPicture) {
    Node& root = LiveRoot();
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    Node& window540 = Place(root, "Panel", {0, 0, 1080, 1920});
    auto& mask = window540.Add<Mask>();
    auto shape = std::make_shared<Sprite>();
    PixelImage half = Solid(2, 1, 255);
    // Byte 7 is the second pixel's alpha: 1 * 4 + 3.
    half.rgba[7] = 0;  // right half transparent
    shape->texture = Texture::FromPixels(half, "half");
    shape->pixels = {0, 0, 2, 1};
    mask.sprite = shape;
    Node& inside = Place(window540, "Red", {0, 0, 1080, 1920});
    inside.Add<Image>().color = Color::Hex(0xff0000);
    // Added after the panel and outside it, along the bottom 200 units, which are the window's
    // last 100 rows.
    Node& after = Place(root, "Blue", {0, 0, 1080, 200});
    after.Add<Image>().color = Color::Hex(0x0000ff);
    Draw();
    const PixelImage shot = renderer.ReadPixels();
    auto at = [&](int x, int yDown) { return &shot.rgba[(static_cast<std::size_t>(yDown) * shot.width + x) * 4]; };
    EXPECT_EQ(at(100, 300)[0], 255);
    EXPECT_EQ(at(100, 300)[2], 0);
    // The clear colour has a red of 27, so a value under 60 means the red image left no mark here.
    EXPECT_LT(at(440, 300)[0], 60) << "right of the mask";
    // This point is also right of the mask's opaque half, so full blue shows that the mask ended
    // with its own subtree.
    EXPECT_EQ(at(440, 950)[2], 255) << "the sibling after the mask is whole";
}

TEST_F(WidgetsDrawn, ParticlesDrawWhereTheyFlyInTheirColour) {
    Node& root = LiveRoot();
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    Node& emitter = Place(root, "Sparks", {500, 900, 80, 80});
    auto& sparks = emitter.Add<ParticleSystem>();
    // With no steady rate, no speed and a life of 5 seconds, the particles drawn are the three
    // from `Emit`, still where they were born.
    sparks.rate = 0;
    sparks.speedMin = sparks.speedMax = 0;
    sparks.sizeMin = sparks.sizeMax = 60;
    sparks.startColor = sparks.endColor = Color::Hex(0xffd000);
    sparks.lifetimeMin = sparks.lifetimeMax = 5;
    Draw();
    sparks.Emit(3);
    Draw();
    const PixelImage shot = renderer.ReadPixels();
    auto at = [&](int x, int yDown) { return &shot.rgba[(static_cast<std::size_t>(yDown) * shot.width + x) * 4]; };
    // The emitter's pivot is its bottom-left corner: canvas (500, 900), window (250, 960 - 450).
    EXPECT_GT(at(250, 510)[0], 200);
    // The clear colour is (27, 36, 64), so the red and green bounds tell a particle from the
    // background, with slack for blending.
    EXPECT_GT(at(250, 510)[1], 150);
    EXPECT_LT(at(250, 510)[2], 80);
    EXPECT_LT(at(100, 510)[0], 60) << "nothing far from the emitter";
}

}  // namespace
}  // namespace sr
