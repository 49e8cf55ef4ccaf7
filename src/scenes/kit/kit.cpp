/*
 * Builds the kit's pieces from nodes and widgets: `Box` makes and places a node, `Picture` or
 * `MakeLabel` puts an image or a text on it, and the larger builders combine these, up to
 * `PopupWindow`. Images from `Picture` and labels ignore the pointer by default, so a builder
 * whose picture must take taps turns that back on itself. Nothing is remembered between calls;
 * what a caller changes later comes back as references, or as pointers in small structs.
 * `PopupWindow` wires the closing but does not open the window: its caller has to show the
 * element.
 */
#include "scenes/kit/kit.h"

#include <algorithm>

#include "engine/assets/assets.h"
#include "engine/render/text/font.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/layout_group.h"
#include "engine/widgets/scroll_view.h"
#include "scenes/kit/window_fit.h"
#include "ui/sound/ui_sounds.h"

namespace sr::kit {

namespace {

constexpr const char* kAtlas = "kit/";
constexpr float kButtonTextLift = 6;  // the face of a button sits above its shadow edge
constexpr float kCloseSize = 120;
// The ribbon's tails reach this far past each side of its window, and the close button sits this far in from the
// panel's right edge; on a window nearly as wide as the screen both draw in so that neither runs off its side.
constexpr float kRibbonTails = 60;
constexpr float kCloseInset = 14;
// Kept free at each side of the screen: on the 1080-wide canvas a window's ribbon grows to 1060 at
// most.
constexpr float kScreenEdge = 10;
constexpr float kRibbonHeight = 170;
// A ribbon's title keeps its own share of the ribbon, and on a narrow window stops this far short of the close
// button, which stands over the ribbon's right end.
constexpr float kRibbonTitleShare = 0.76f;
constexpr float kTitleToClose = 10;
// The room a window keeps free above its ribbon and below its foot on a short screen.
constexpr float kWindowMargin = 30;
// On opening, the fade is over about halfway through the spring, so the overshoot plays on a
// window already opaque. On closing, both animations take `kShrinkOut`, so the window has faded
// out just as it stops shrinking.
constexpr Seconds kSpringIn{0.34};
constexpr Seconds kFadeIn{0.16};
constexpr Seconds kShrinkOut{0.18};

// The result becomes part of a sprite's name, so it has to match the atlas: `Tone::Red` leads to
// "button_red" and "button_red_pressed".
std::string_view ToneName(Tone tone) {
    switch (tone) {
        case Tone::Green: return "green";
        case Tone::Red: return "red";
        case Tone::Violet: return "violet";
        case Tone::Grey: return "grey";
        case Tone::Gold: return "gold";
        case Tone::Blue: return "blue";
    }
    // Reached only by a value outside the enum. With no `default` above, a compiler that checks
    // switches can warn when a new tone has no name.
    return "green";
}

// Takes the name without its atlas: "badge_dot" is looked up as "kit/badge_dot".
SpritePtr KitSprite(std::string_view name) {
    return Assets::GetSprite(kAtlas + std::string(name));
}

// The shared base of `Title` and `Body`. `size` is the largest the text gets; a text too long for
// its box shrinks, down to `kSmallest`. An `outline` of 0 leaves the outline unset. The label lets
// the pointer through, so a tap on a button's text reaches the button.
Label& MakeLabel(Node& parent, std::string name, const Place& place, std::string text, const Font& font, float size,
                 Color color, float outline) {
    Node& node = Box(parent, std::move(name), place);
    auto& label = node.Add<Label>();
    label.SetFont(font);
    label.SetSize(size);
    label.SetShrinkToFit(true, sizes::kSmallest);
    label.color = color;
    if (outline > 0) label.SetOutline({outline, colors::kNavy});
    label.raycastTarget = false;
    label.SetText(std::move(text));
    return label;
}

// Called by `TextButton` and `PictureButton`, and so covers `CloseButton` too; a new kind of
// button built without either has to call it itself.
void ClickSound(Button& button) {
    button.GetNode().Add<PlayClick>()._sound = "click";
}

}  // namespace

Node& Box(Node& parent, std::string name, const Place& place) {
    Node& node = parent.AddChild(std::move(name));
    place.ApplyTo(node);
    return node;
}

Image& Picture(Node& parent, std::string name, std::string_view sprite, const Place& place) {
    Node& node = Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(KitSprite(sprite));
    // The borders are known only once the sprite is set, and a sprite that was not found leaves
    // the image's type as it was.
    if (image.sprite && image.sprite->borders.Any()) image.SetType(ImageType::Sliced);
    image.raycastTarget = false;
    return image;
}

Image& AtlasPicture(Node& parent, std::string name, const std::string& address, const Place& place) {
    Node& node = Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(Assets::GetSprite(address));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

// Unlike `Picture`, this leaves `raycastTarget` alone. A window's shade relies on that to catch
// taps, so a fill that is mere decoration has to turn it off.
Image& Fill(Node& parent, std::string name, Color color, const Place& place) {
    Node& node = Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.color = color;
    return image;
}

Label& Title(Node& parent, std::string name, const Place& place, std::string text, float size) {
    return MakeLabel(parent, std::move(name), place, std::move(text), Fonts::Title(), size, Color::White(),
                     sizes::kOutline);
}

Label& Body(Node& parent, std::string name, const Place& place, std::string text, float size) {
    return MakeLabel(parent, std::move(name), place, std::move(text), Fonts::Body(), size, colors::kBrown, 0);
}

Button& TextButton(Node& parent, std::string name, Tone tone, const Place& place, std::string text, float textSize) {
    const std::string face = "button_" + std::string(ToneName(tone));
    Image& image = Picture(parent, std::move(name), face, place);
    image.raycastTarget = true;
    auto& button = image.GetNode().Add<Button>();
    button.pressed.sprite = KitSprite(face + "_pressed");
    button.pressed.color = Color::White();
    // Stretched over the whole button, then made 48 narrower and 36 lower: on a 620 by 170 button
    // the text gets 572 by 134.
    Title(image.GetNode(), "Label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, kButtonTextLift}, {-48, -36}}, std::move(text),
          textSize);
    ClickSound(button);
    return button;
}

Button& PictureButton(Node& parent, std::string name, std::string_view sprite, const Place& place) {
    Image& image = Picture(parent, std::move(name), sprite, place);
    image.raycastTarget = true;
    // Only parts of the picture at least half opaque take a tap, so the clear corners around a
    // round icon do not press it.
    image.alphaHitThreshold = 0.5f;
    auto& button = image.GetNode().Add<Button>();
    ClickSound(button);
    return button;
}

Button& CloseButton(Node& parent, std::string name, const Place& place) {
    return PictureButton(parent, std::move(name), "button_close", place);
}

Label& Ribbon(Node& parent, std::string name, const Place& place, std::string text) {
    Image& ribbon = Picture(parent, std::move(name), "ribbon_title", place);
    // Half of what the title leaves over: (1 - 0.76) / 2 = 0.12, so the title runs from 12% to 88%
    // of the ribbon's width. `PopupWindow` replaces these anchors with its own.
    constexpr float kSide = (1 - kRibbonTitleShare) / 2;
    return Title(ribbon.GetNode(), "Title", {{kSide, 0.2f}, {1 - kSide, 0.92f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                 std::move(text), sizes::kTitle + 8);
}

Node& Plaque(Node& parent, std::string name, const Place& place, bool dark) {
    return Picture(parent, std::move(name), dark ? "plaque_dark" : "plaque_cream", place).GetNode();
}

Node& ItemTile(Node& parent, std::string name, const Place& place, std::string_view icon, std::string amount) {
    Node& tile = Picture(parent, std::move(name), "item_tile", place).GetNode();
    Picture(tile, "Icon", icon, {{0.5f, 0.62f}, {0.5f, 0.62f}, {0.5f, 0.5f}, {0, 0}, {150, 150}}).preserveAspect = true;
    Title(tile, "Amount", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 18}, {-20, 80}}, std::move(amount), 60);
    return tile;
}

ScrollList VerticalScrollList(Node& parent, std::string name, const Place& place, float spacing) {
    Node& viewport = Box(parent, std::move(name), place);
    viewport.Add<Image>().color = Color::Hex(0xffffff, 0.0f);  // clear, but it takes the finger
    viewport.SetClipsChildren(true);
    // Anchored and pivoted at the viewport's top edge, so that the list grows downwards and its
    // first row stays put. The height of 100 is only a start, until `SizeFitter` fits it to the
    // rows.
    Node& content = Box(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}});
    auto& layout = content.Add<LayoutGroup>();
    layout.axis = LayoutGroup::Axis::Vertical;
    layout.spacing = spacing;
    layout.childAlignment = {0.5f, 1};
    content.Add<SizeFitter>();
    auto& scroll = viewport.Add<ScrollView>();
    scroll.content = content;
    return {&viewport, &content, &scroll};
}

Bar ProgressBar(Node& parent, std::string name, const Place& place, Tone tone) {
    Image& track = Picture(parent, std::move(name), "progress_track", place);
    // Fills come in gold, green and blue only; any other tone gets the blue one.
    const std::string fillName = "progress_fill_" + std::string(tone == Tone::Gold    ? "gold"
                                                                : tone == Tone::Green ? "green"
                                                                                      : "blue");
    Image& fill = Picture(track.GetNode(), "Fill", fillName, Place::Fill(6));
    // Must come after `Picture`, which makes a sprite with borders sliced; the fill amount needs
    // the filled type.
    fill.SetType(ImageType::Filled);
    fill.SetFillAmount(0);
    // A bar stretched by its anchors has no height of its own yet: its text takes the body size.
    const float textSize = place.size.y > 0 ? place.size.y * 0.6f : sizes::kBody;
    Label& text = Title(track.GetNode(), "Text", Place::Fill(4), "", textSize);
    return {&track.GetNode(), &fill, &text};
}

// The count is fixed when the badge is built, as the sprite and the presence of a text both depend
// on it. A negative count gives the dot, like 0. The number's size comes from the height in
// `place`, so a numbered badge needs a height of its own, not only stretched anchors.
Node& Badge(Node& parent, std::string name, const Place& place, int count) {
    Image& badge = Picture(parent, std::move(name), count > 0 ? "badge_number" : "badge_dot", place);
    if (count > 0) Title(badge.GetNode(), "Count", Place::Fill(6), std::to_string(count), place.size.y * 0.6f);
    return badge.GetNode();
}

Node& Burst(Node& parent, std::string name, const Place& place, std::string text) {
    Image& burst = Picture(parent, std::move(name), "discount_burst", place);
    burst.GetNode().SetRotation(-12);
    // Both the inset and the text follow the burst's size: at 190 by 190 the inset is 34.2 and the
    // text 57. The text is a child of the turned node, so it tilts with it.
    Title(burst.GetNode(), "Text", Place::Fill(place.size.x * 0.18f), std::move(text), place.size.y * 0.3f);
    return burst.GetNode();
}

Window PopupWindow(Node& parent, std::string name, std::string category, Vec2 size, std::string title) {
    Window window;
    // `name` is copied here, not moved, because the element below still needs it.
    Node& root = Box(parent, name, Place::Fill());
    root.Add<Canvas>();
    window.root = &root;
    // The shade takes every tap that misses the panel, so nothing under an open window answers.
    Fill(root, "Shade", colors::kShade, Place::Fill(-400));

    Image& panel = Picture(root, "Panel", "window_panel", Place::Center({0, -40}, size));
    panel.raycastTarget = true;
    auto& fit = panel.GetNode().Add<WindowFit>();
    // The same 76.5 by which the ribbon is raised over the panel's top below; change both
    // together, or the fit reckons with the wrong height.
    fit.overhang = kRibbonHeight * 0.45f;
    fit.margin = kWindowMargin;
    window.panel = &panel.GetNode();
    window.body = &Box(panel.GetNode(), "Body", Place::Fill(60));
    const float halfRoom = Screen::kCanvasWidth / 2 - kScreenEdge;
    const float ribbonWidth = std::min(size.x + 2 * kRibbonTails, 2 * halfRoom);
    // Measured from the panel's right edge to the button's centre. A 900-wide panel gives min(-14,
    // 530 - 60 - 450 = 20) = -14; a 1000-wide one gives min(-14, -30) = -30, which keeps the
    // button's right side 10 off the screen's edge.
    const float closeX = std::min(-kCloseInset, halfRoom - kCloseSize / 2 - size.x / 2);
    window.title = &Ribbon(panel.GetNode(), "Ribbon", Place::Top(kRibbonHeight * 0.45f, {ribbonWidth, kRibbonHeight}),
                           std::move(title));
    window.close = &CloseButton(panel.GetNode(), "Close", Place::TopRight({closeX, -40}, {kCloseSize, kCloseSize}));
    // The title stays centred, so it gives up as much on its left as it must on its right.
    const float closeLeft = size.x / 2 + closeX - kCloseSize / 2;
    // For a 900-wide panel the ribbon is 1020 wide and the button's left side is 450 - 14 - 60 =
    // 376 from the centre, so the half width is min(387.6, 366) = 366. Divided by 1020, that puts
    // the anchors at about 0.14 and 0.86.
    const float titleHalf = std::min(kRibbonTitleShare * ribbonWidth / 2, closeLeft - kTitleToClose);
    window.title->GetNode().SetAnchors({0.5f - titleHalf / ribbonWidth, 0.2f}, {0.5f + titleHalf / ribbonWidth, 0.92f});

    auto& element = root.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.35f, -0.35f}, 0, kSpringIn, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Scale, {-0.15f, -0.15f}, 0, kShrinkOut, Seconds{0}, Ease::InBack},
                             {UIAnimation::Kind::Fade, {}, -1, kShrinkOut, Seconds{0}, Ease::InQuad}};
    element.inStartSound = "window_open";
    element.outStartSound = "window_close";
    element.disableWhenHidden = true;
    window.element = &element;
    UIElement* shown = &element;
    // The listener holds a bare pointer to the element on `root`, so the button should stay under
    // that root and not outlive it.
    window.close->AddListener(*window.close, [shown] { shown->Hide(); });
    return window;
}

}  // namespace sr::kit
