#include "base/log.h"
#include "config/m_util.h"
#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"

namespace sr::kit {

namespace {

constexpr Vec2 kWindowSize{900, 1180};
constexpr Color kBackdropBottom = Color::Hex(0x15203f);

/// Opens the sample's window once the scene has started, so that it springs in as a popup does.
class OpenOnStart : public Component {
public:
    UIElement* element = nullptr;

protected:
    void OnStart() override { element->Show(); }
};

void BuildOfferWindow(Node& canvas) {
    Window window = PopupWindow(canvas, "Offer", "Sample", kWindowSize, MUtil::Tr("Kit.Offer.Title"));
    canvas.Add<OpenOnStart>().element = window.element;
    // Said in the log so that a test driving a real window can tell what the mouse did.
    UIElement& element = *window.element;
    element.onInFinish.Subscribe(element, [] { Log::Info("Offer window shown"); });
    element.onOutFinish.Subscribe(element, [] { Log::Info("Offer window closed"); });
    Node& body = *window.body;
    Body(body, "Subtitle", Place::Top(-70, {760, 70}), MUtil::Tr("Kit.Offer.Subtitle"), 44);

    Node& hero = Box(body, "Hero", Place::Top(-150, {700, 380}));
    Picture(hero, "Glow", "glow", Place::Center({0, 0}, {520, 380}));
    Picture(hero, "Sack", "icon_sack", Place::Center({-200, -40}, {190, 190}));
    Picture(hero, "Barrel", "icon_barrel", Place::Center({200, -40}, {150, 190}));
    Picture(hero, "Chest", "icon_chest", Place::Center({0, -10}, {300, 260}));
    Picture(hero, "SparkleLeft", "sparkle", Place::Center({-250, 130}, {70, 70}));
    Picture(hero, "SparkleRight", "sparkle", Place::Center({230, 150}, {50, 50}));
    Burst(*window.panel, "Discount", Place::TopRight({-60, -330}, {190, 190}), MUtil::Tr("Kit.Offer.Discount", 60));

    Node& items = Box(body, "Items", Place::Top(-560, {760, 260}));
    ItemTile(items, "Coins", Place::Center({-260, 0}, {230, 250}), "icon_coin", "750K");
    ItemTile(items, "Energy", Place::Center({0, 0}, {230, 250}), "icon_lightning", "120");
    ItemTile(items, "Shields", Place::Center({260, 0}, {230, 250}), "icon_shield", "x3");

    Label& ends = Body(body, "EndsIn", Place::Top(-840, {760, 60}), MUtil::Tr("Kit.Offer.EndsIn", "02:14:07"), 40);
    ends.color = colors::kWarning;
    TextButton(body, "Buy", Tone::Green, Place::Top(-920, {620, 170}), MUtil::Tr("Kit.Offer.Price", "1.99"), 84);
}

void BuildSample(Scene& scene) {
    Node& canvas = scene.AddRoot("Canvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    Fill(canvas, "Backdrop", kBackdropBottom, Place::Fill(-400)).raycastTarget = false;
    BuildOfferWindow(canvas);
}

// The kit's offer window over a plain backdrop, for looking at the kit and for the journeys that check it.
// Development builds open it with `--scene KitSample`.
const SceneRegistration kSample{"KitSample", BuildSample};

}  // namespace

}  // namespace sr::kit
