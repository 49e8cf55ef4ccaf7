#include "scenes/raid/raid_look.h"

#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "scenes/kit/kit.h"

namespace sr::raid_look {

namespace {
constexpr Seconds kSpringIn{0.35};
constexpr Seconds kFadeIn{0.25};
constexpr Seconds kFadeOut{0.25};
constexpr Seconds kDropIn{0.45};
}  // namespace

UIElement& Element(Node& node, std::string name, std::string category, Motion motion, Seconds autoHide) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    switch (motion) {
        case Motion::Spring:
            element.inAnimations = {{UIAnimation::Kind::Scale, {-0.4f, -0.4f}, 0, kSpringIn, Seconds{0}, Ease::OutBack},
                                    {UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
            break;
        case Motion::Fade:
            element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
            break;
        case Motion::Drop:
            element.inAnimations = {{UIAnimation::Kind::Move, {0, 240}, 0, kDropIn, Seconds{0}, Ease::OutBack},
                                    {UIAnimation::Kind::Fade, {}, -1, kFadeIn, Seconds{0}, Ease::OutQuad}};
            break;
    }
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kFadeOut, Seconds{0}, Ease::InQuad}};
    element.disableWhenHidden = true;
    element.autoHide = autoHide;
    return element;
}

Image& Picture(Node& parent, std::string name, std::string_view sprite, const kit::Place& place) {
    Node& node = kit::Box(parent, std::move(name), place);
    auto& image = node.Add<Image>();
    image.SetSprite(Assets::GetSprite(std::string(sprite)));
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

Node& Panel(Node& parent, std::string name) {
    Node& node = kit::Box(parent, name, kit::Place::Fill());
    Element(node, std::move(name), "Main", Motion::Fade);
    return node;
}

}  // namespace sr::raid_look
