/*
 * Small builders that the pet and quest scenes share for pictures, sprite buttons, named windows
 * and particle effects. Apart from Element, which dresses a node it is given, they make a new node
 * under the parent, add a component, set its fields and return a reference to that component.
 * Callers then change what differs, as the pets page does when it turns taps back on for a
 * picture.
 */
#include "scenes/meta/meta_kit.h"

#include "engine/animation/particles.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"

namespace sr::scenes {

namespace {

// Share of the caller's speed by which single sparks vary: a speed of 360 gives 360 * 0.4 = 144 up
// to 360 * 1.6 = 576.
constexpr float kSparkSpeedSpread = 0.6f;
constexpr float kSparkLifeMin = 0.6f;
constexpr float kSparkLifeMax = 1.1f;
constexpr float kSparkSizeMin = 24;
constexpr float kSparkSizeMax = 56;
constexpr float kSparkFall = -300;

}  // namespace

Image& Art(Node& parent, std::string name, const std::string& address, const kit::Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    if (!address.empty()) image.SetSprite(Assets::GetSprite(address));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Button& SpriteButton(Node& parent, std::string name, const std::string& address, const kit::Place& place) {
    Button& button = kit::PictureButton(parent, std::move(name), "", place);
    // The pointer is used unchecked, so this relies on the kit's button carrying an Image on its
    // own node.
    auto* image = button.GetNode().Get<Image>();
    image->SetSprite(Assets::GetSprite(address));
    image->preserveAspect = true;
    image->alphaHitThreshold = 0;
    return button;
}

UIElement& Element(Node& node, std::string name, std::string category) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    element.disableWhenHidden = true;
    return element;
}

ParticleSystem& Sparkles(Node& parent, std::string name, const kit::Place& place, int count, float speed, Color color) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& sparks = node.Add<ParticleSystem>();
    sparks.texture = Assets::GetSprite("kit/sparkle");
    sparks.loop = false;
    sparks.playOnEnable = false;
    sparks.rate = 0;
    // With a rate of zero and no loop, this burst at time zero is the sole source of sparks.
    sparks.bursts = {{Seconds{0}, count, 1, Seconds{0.1}}};
    sparks.spread = 180;
    sparks.speedMin = speed * (1 - kSparkSpeedSpread);
    sparks.speedMax = speed * (1 + kSparkSpeedSpread);
    sparks.lifetimeMin = kSparkLifeMin;
    sparks.lifetimeMax = kSparkLifeMax;
    sparks.sizeMin = kSparkSizeMin;
    sparks.sizeMax = kSparkSizeMax;
    sparks.endSizeScale = 0.2f;
    sparks.gravity = {0, kSparkFall};
    sparks.startColor = color;
    // The end colour keeps the hue and drops just the alpha, so sparks fade without changing tint.
    sparks.endColor = Color{color.r, color.g, color.b, 0};
    sparks.unscaledTime = true;
    return sparks;
}

ParticleSystem& Confetti(Node& parent, std::string name, const kit::Place& place, float width, float rate,
                         float lifeMin, float lifeMax) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& confetti = node.Add<ParticleSystem>();
    confetti.texture = Assets::GetSprite("kit/sparkle");
    confetti.raycastTarget = false;
    confetti.rate = rate;
    confetti.emitArea = {width, 20};
    // Minus 90 points straight down, since y grows upwards here.
    confetti.direction = -90;
    confetti.spread = 25;
    confetti.speedMin = 150;
    confetti.speedMax = 320;
    confetti.sizeMin = 24;
    confetti.sizeMax = 48;
    confetti.spinMin = -180;
    confetti.spinMax = 180;
    confetti.lifetimeMin = lifeMin;
    confetti.lifetimeMax = lifeMax;
    confetti.startColor = Color::Hex(0xffe680);
    confetti.endColor = Color::Hex(0xff7a66, 0.0f);
    return confetti;
}

}  // namespace sr::scenes
