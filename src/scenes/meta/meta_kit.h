#pragma once

#include <string>

#include "engine/geometry.h"
#include "scenes/kit/kit.h"

namespace sr {
class Button;
class Image;
class Node;
class ParticleSystem;
class UIElement;
}  // namespace sr

namespace sr::scenes {

/// A picture that does not take taps and keeps its proportions; an empty address leaves it blank until code
/// gives it one.
Image& Art(Node& parent, std::string name, const std::string& address, const kit::Place& place);
/// A button drawn with a picture of any atlas; the whole of its box takes the tap.
Button& SpriteButton(Node& parent, std::string name, const std::string& address, const kit::Place& place);
/// Makes `node` a window of its own, named for the navigation: on its own canvas, and off while hidden.
UIElement& Element(Node& node, std::string name, std::string category);
/// A burst of sparkles that falls back as it fades; it plays when asked, not on its own.
ParticleSystem& Sparkles(Node& parent, std::string name, const kit::Place& place, int count, float speed, Color color);
/// Gold confetti falling from a line `width` wide, `rate` pieces a second, each living `lifeMin` to `lifeMax`
/// seconds; it lets taps through.
ParticleSystem& Confetti(Node& parent, std::string name, const kit::Place& place, float width, float rate,
                         float lifeMin, float lifeMax);

}  // namespace sr::scenes
