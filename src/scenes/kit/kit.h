#pragma once

#include <string>
#include <string_view>

#include "engine/geometry.h"
#include "scenes/kit/place.h"

namespace sr {
class Button;
class Image;
class Label;
class Node;
class ScrollView;
class UIElement;
}  // namespace sr

/// The game's interface kit: the buttons, windows, ribbons, plaques, bars, badges and icons every screen is built
/// from, in the game's one look (navy outlines, top-lit colours, cream windows in wooden frames). Each builder adds
/// named nodes under a parent and returns what a feature connects to. Texts are passed in already translated.
namespace sr::kit {

/// What a button's colour says: green goes forward or buys, red closes, violet is special, grey is unavailable,
/// gold is reward, blue chooses.
enum class Tone { Green, Red, Violet, Grey, Gold, Blue };

namespace colors {
inline constexpr Color kNavy = Color::Hex(0x1b2440);
inline constexpr Color kBrown = Color::Hex(0x6b3f1d);
inline constexpr Color kWarning = Color::Hex(0xc8372d);
inline constexpr Color kCream = Color::Hex(0xfdf3dc);
inline constexpr Color kShade = Color::Hex(0x0d1430, 0.62f);
}  // namespace colors

/// Sizes of text on the 1080-wide canvas; nothing is smaller than `kSmallest`.
namespace sizes {
inline constexpr float kSmallest = 26;
inline constexpr float kBody = 40;
inline constexpr float kTitle = 64;
inline constexpr float kButton = 72;
inline constexpr float kOutline = 7;
}  // namespace sizes

/// An empty node placed in `parent`.
Node& Box(Node& parent, std::string name, const Place& place);

/// A picture of the kit's atlas ("button_green"), nine-sliced when the picture has borders.
Image& Picture(Node& parent, std::string name, std::string_view sprite, const Place& place);

/// A picture of any atlas by its whole address ("slot/reel_frame"), keeping its aspect, not hit by the pointer.
Image& AtlasPicture(Node& parent, std::string name, const std::string& address, const Place& place);

/// A plain rectangle of one colour (a shade behind a window, a divider).
Image& Fill(Node& parent, std::string name, Color color, const Place& place);

/// A title or number: Roboto Slab Bold, white with the navy outline, shrinking to fit its box.
Label& Title(Node& parent, std::string name, const Place& place, std::string text, float size = sizes::kTitle);

/// Running text: Open Sans Bold, brown, wrapping and shrinking to fit its box.
Label& Body(Node& parent, std::string name, const Place& place, std::string text, float size = sizes::kBody);

/// A coloured button with a title on it. It sinks while held and clicks with the "click" sound.
Button& TextButton(Node& parent, std::string name, Tone tone, const Place& place, std::string text,
                   float textSize = sizes::kButton);

/// A button that is only a picture (an icon, a tile).
Button& PictureButton(Node& parent, std::string name, std::string_view sprite, const Place& place);

/// The round red close button of windows.
Button& CloseButton(Node& parent, std::string name, const Place& place);

/// A red ribbon with a title across it, as over every window.
Label& Ribbon(Node& parent, std::string name, const Place& place, std::string text);

/// A cream (or dark) plaque: the tile behind an amount, a row, a counter.
Node& Plaque(Node& parent, std::string name, const Place& place, bool dark = false);

/// An icon with an amount under it on a cream tile, as in a pack's contents.
Node& ItemTile(Node& parent, std::string name, const Place& place, std::string_view icon, std::string amount);

/// A progress bar: a dark track and a coloured fill whose fill amount shows progress, with a label on it.
struct Bar {
    Node* node = nullptr;
    Image* fill = nullptr;
    Label* text = nullptr;
};
Bar ProgressBar(Node& parent, std::string name, const Place& place, Tone tone = Tone::Blue);

/// A list that scrolls: a clipped viewport named `name` (it takes the drags) and its content, which stacks its
/// children from the top, `spacing` apart, and grows with them.
struct ScrollList {
    Node* viewport = nullptr;
    Node* content = nullptr;
    ScrollView* scroll = nullptr;
};
ScrollList VerticalScrollList(Node& parent, std::string name, const Place& place, float spacing);

/// A red badge on a corner: a dot when `count` is 0, else the number.
Node& Badge(Node& parent, std::string name, const Place& place, int count = 0);

/// A violet burst with a short text, for discounts ("-60%").
Node& Burst(Node& parent, std::string name, const Place& place, std::string text);

/// A popup window: a shade over the screen, a cream panel in a wooden frame that springs in, a ribbon title
/// and a close button. The window is a UI element named (name, category); `body` is where its content goes.
struct Window {
    Node* root = nullptr;
    Node* panel = nullptr;
    Node* body = nullptr;
    UIElement* element = nullptr;
    Button* close = nullptr;
    Label* title = nullptr;
};
Window PopupWindow(Node& parent, std::string name, std::string category, Vec2 size, std::string title);

}  // namespace sr::kit
