/*
 * Checks where nodes end up on the canvas and how nodes and components are found in the tree.
 * Placement follows from anchors in the parent's rect, the node's pivot, size, scale and rotation,
 * and is read back in world coordinates with y pointing up. The expected numbers are worked out
 * for a canvas of 1080 x 1920 units. The search tests build small trees with inactive parts and
 * look things up by path, name, index and type.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/component.h"
#include "engine_fixture.h"

namespace sr {
namespace {

using testing::EngineTest;

// The tolerance of a thousandth of a unit absorbs float rounding in the transforms.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST_F(EngineTest, AnchorsPivotAndSizePlaceARectOnTheCanvasWithYUp) {
    Node& canvas = LiveRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    ExpectRect(canvas.WorldRect(), {0, 0, 1080, 1920});

    Node& corner = canvas.AddChild("Corner");
    corner.SetAnchors({1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 50});
    corner.SetAnchoredPosition({-10, -20});
    // The pivot is the top-right corner and lands at (1080 - 10, 1920 - 20) = (1070, 1900). The
    // rect reaches 100 left and 50 down from there.
    ExpectRect(corner.WorldRect(), {970, 1850, 100, 50});

    Node& inset = canvas.AddChild("Inset");
    inset.SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size is added to the parent's: 1080 - 40 = 1040 and 1920 - 80 =
    // 1840. The pivot is in the middle, so the margins are 20 and 40 on either side.
    inset.SetSizeDelta({-40, -80});
    ExpectRect(inset.WorldRect(), {20, 40, 1040, 1840});

    // A child follows when its parent moves or grows.
    Node& dot = inset.AddChild("Dot");
    dot.SetAnchors({0, 0});
    dot.SetSizeDelta({10, 10});
    // WorldPosition is where the pivot lies, here on the bottom-left corner of Inset.
    ExpectNear(dot.WorldPosition(), {20, 40});
    inset.SetAnchoredPosition({5, 5});
    ExpectNear(dot.WorldPosition(), {25, 45});
    engine.SetWindowSize({900, 2100});  // a taller window: the canvas grows in height
    // The width stays 1080, so a window pixel is 1080 / 900 = 1.2 units and the height becomes
    // 2100 * 1.2 = 2520.
    ExpectRect(canvas.WorldRect(), {0, 0, 1080, 2520});
}

TEST_F(EngineTest, ScaleRotationAndMirroringTransformCorners) {
    Node& root = LiveRoot();
    root.SetAnchors({0, 0});
    // A root without size puts the arrow's pivot at (500, 500), whatever its anchors are.
    root.SetSizeDelta({0, 0});
    root.SetAnchoredPosition({500, 500});
    Node& arrow = root.AddChild("Arrow");
    arrow.SetSizeDelta({100, 20});
    arrow.SetPivot({0, 0.5f});

    arrow.SetScale({-1, 1});
    // Local points are measured from the pivot, so the tip at 100 is mirrored to 500 - 100 = 400.
    ExpectNear(arrow.LocalToWorld({100, 0}), {400, 500});
    arrow.SetScale({1, 1});
    arrow.SetRotation(90);
    ExpectNear(arrow.LocalToWorld({100, 0}), {500, 600});
    // The rect encloses the turned arrow: 100 long and 20 thick becomes 20 wide and 100 high, with
    // the pivot at the middle of its lower edge.
    ExpectRect(arrow.WorldRect(), {490, 500, 20, 100});
    ExpectNear(arrow.WorldToLocal({500, 600}), {100, 0});
}

TEST_F(EngineTest, ReparentingCanKeepTheWorldPlacement) {
    Node& root = LiveRoot();
    Node& a = root.AddChild("A");
    a.SetAnchoredPosition({100, 0});
    // Scaled here and turned in B, so keeping the placement must convert scale and rotation too,
    // not only the position.
    a.SetScale(2);
    Node& b = root.AddChild("B");
    b.SetAnchoredPosition({-200, 50});
    b.SetRotation(30);
    Node& coin = a.AddChild("Coin");
    coin.SetAnchoredPosition({10, 10});
    const Vec2 before = coin.WorldPosition();

    coin.SetParent(b, true);
    EXPECT_EQ(coin.Parent(), &b);
    ExpectNear(coin.WorldPosition(), before);
    EXPECT_NEAR(coin.WorldScale().x, 2, 1e-4f);
    // B is turned by 30 degrees, so the coin's own rotation has to become -30 to cancel it.
    EXPECT_NEAR(coin.WorldRotation(), 0, 1e-4f);

    coin.SetParent(a);
    EXPECT_NE(coin.WorldPosition(), before) << "without keeping, the local placement stays";
}

TEST_F(EngineTest, ChildrenAreFoundByNamePathIndexAndDepthFirstUnderInactiveParents) {
    Node& root = LiveRoot();
    Node& list = root.AddChild("List");
    Node& first = list.AddChild("Row");
    Node& second = list.AddChild("Row");
    Node& badge = second.AddChild("Badge");
    // Everything below List is now inactive, and the searches by path, name and index find it all
    // the same.
    list.SetActive(false);

    EXPECT_EQ(root.Find("List/Row"), &first);
    EXPECT_EQ(root.Find("List/Row/Badge"), nullptr) << "a path follows the first match of each name";
    EXPECT_EQ(root.FindDeep("Badge"), &badge);
    EXPECT_EQ(engine.Find("Root/List"), &list);
    EXPECT_EQ(&list.Child(1), &second);

    second.SetAsFirstSibling();
    EXPECT_EQ(second.SiblingIndex(), 0u);
    // The other Row is now the first match, so the same path leads to the badge.
    EXPECT_EQ(root.Find("List/Row/Badge"), &badge);
    second.SetAsLastSibling();
    EXPECT_EQ(&list.Child(1), &second);
}

TEST_F(EngineTest, ComponentsAreFoundOnTheNodeInChildrenInParentsAndInTheScene) {
    struct Label : Component {};
    struct Window : Component {};
    Node& root = LiveRoot();
    Window& window = root.Add<Window>();
    Node& body = root.AddChild("Body");
    Node& hidden = body.AddChild("Hidden");
    hidden.SetActive(false);
    Label& label = hidden.Add<Label>();
    Label& shown = body.AddChild("Shown").Add<Label>();

    // Hidden comes first in the tree but is inactive, so it is passed over unless the argument
    // asks for inactive nodes as well.
    EXPECT_EQ(body.GetInChildren<Label>(), &shown);
    EXPECT_EQ(body.GetInChildren<Label>(true), &label);
    EXPECT_EQ(hidden.GetInParent<Window>(), &window);
    EXPECT_EQ(engine.FindOfType<Label>(), &shown);
    // Counts across the engine follow the same rule: one label is active, and with inactive nodes
    // there are two.
    EXPECT_EQ(engine.CountOfType<Label>(), 1u);
    EXPECT_EQ(engine.CountOfType<Label>(true), 2u);
    EXPECT_EQ(root.GetAllInChildren<Label>(true).size(), 2u);
}

}  // namespace
}  // namespace sr
