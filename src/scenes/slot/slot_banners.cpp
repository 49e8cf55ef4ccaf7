#include "scenes/slot/slot_banners.h"

#include <string>
#include <string_view>

#include "config/m_util.h"
#include "engine/scene/drawable.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/event_controller.h"
#include "slot/raids/robbery_controller.h"
#include "slot/slot_machine_controller.h"

namespace sr {

namespace {

using kit::Place;

constexpr Seconds kBannerOnScreen{1.3};
constexpr Vec2 kBannerSize{820, 400};
constexpr float kBannerY = -290;
constexpr const char* kCategory = "SlotMachine";

struct BannerLook {
    const char* name;
    const char* title;
    const char* icon;  // a picture of the slot atlas, or none
    int icons;         // how many of it
    bool amount;       // a number under the ribbon, written by the result
};

constexpr BannerLook kBanners[] = {
    {"ResultFake", "SlotMachine.Banner.Fake", nullptr, 0, false},
    {"ResultMoney", "SlotMachine.Banner.Money", "symbol_coin", 1, false},
    {"ResultMoney_2", "SlotMachine.Banner.Money2", "symbol_coin", 2, false},
    {"ResultMoney_3", "SlotMachine.Banner.Money3", "symbol_coin", 3, false},
    {"ResultMoneyPack", "SlotMachine.Banner.Pack", "symbol_coinpack", 1, false},
    {"ResultMoneyPack_2", "SlotMachine.Banner.Pack2", "symbol_coinpack", 2, false},
    {"ResultMoneyPack_3", "SlotMachine.Banner.Pack3", "symbol_coinpack", 3, false},
    {"ResultEnergy", "SlotMachine.Banner.Energy", "symbol_energy", 1, true},
    {"ResultShield", "SlotMachine.Banner.Shield", "symbol_shield", 1, false},
    {"ResultRobbery", "SlotMachine.Banner.Robbery", "symbol_robbery", 1, false},
    {"ResultAttack", "SlotMachine.Banner.Attack", "symbol_attack", 1, false},
    {"ResultFuel", "SlotMachine.Banner.Fuel", "symbol_fuel", 1, false},
    {"ResultEvent", "SlotMachine.Banner.Event", "symbol_event", 1, false},
    {"ResultTourCoin", "SlotMachine.Banner.TourCoin", "symbol_tourcoin", 1, true},
};

Image& SlotPicture(Node& parent, std::string name, const std::string& sprite, const Place& place) {
    return kit::AtlasPicture(parent, std::move(name), "slot/" + sprite, place);
}

UIElement& Element(Node& node, std::string name, Seconds autoHide) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = kCategory;
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.4f, -0.4f}, 0, Seconds{0.35}, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.25}, Seconds{0}, Ease::InQuad}};
    element.disableWhenHidden = true;
    element.autoHide = autoHide;
    return element;
}

/// A banner ends the spin once it has gone; a raid's banner opens its scene instead, which ends the spin when it
/// closes (ending it here would let auto-spin run under the scene).
void EndsTheSpin(UIElement& element, std::string_view name) {
    element.onOutFinish.Subscribe(element, [name] {
        if (name == "ResultAttack" && AttackController::Instance) return AttackController::Instance->InitScenary();
        if (name == "ResultRobbery" && RobberyController::Instance) return RobberyController::Instance->InitScenary();
        if (name == "ResultEvent" && EventController::Instance) return EventController::Instance->InitScenary();
        if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
    });
}

void BuildBanner(Node& over, const BannerLook& look) {
    // Low on the frame, so that the line just landed stays in sight.
    Node& node = kit::Box(over, look.name, Place::Center({0, kBannerY}, kBannerSize));
    UIElement& element = Element(node, look.name, kBannerOnScreen);
    EndsTheSpin(element, look.name);
    kit::Picture(node, "Glow", "glow", Place::Center({0, 60}, {760, 380})).raycastTarget = false;
    // The amount comes first, so that the result finds it as the banner's text.
    if (look.amount) kit::Title(node, "Amount", Place::Center({0, -120}, {500, 110}), "", 96);
    for (int i = 0; i < look.icons; ++i) {
        const float x = (float(i) - float(look.icons - 1) / 2) * 140;
        const float y = look.icons == 3 && i == 1 ? 125 : 105;
        SlotPicture(node, "Icon" + std::to_string(i), look.icon, Place::Center({x, y}, {150, 150}));
    }
    scenes::Live(kit::Ribbon(node, "Title", Place::Center({0, 0}, {700, 140}), ""), look.title);
}

}  // namespace

void BuildSlotBanners(Node& page, Node& machine) {
    Node& over = kit::Box(machine, "Banners", Place::Fill());
    for (const auto& look : kBanners) BuildBanner(over, look);

    // The result name line stays until the next spin clears it.
    Node& name = kit::Box(page, "ResultName", Place::Top(-200, {640, 100}));
    UIElement& nameElement = Element(name, "ResultName", Seconds{0});
    (void)nameElement;
    kit::Title(name, "Text", Place::Fill(), "", 84).color = Color::Hex(0xffd447);
}

}  // namespace sr
