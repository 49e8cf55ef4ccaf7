// The social-network connect offer: its window among the slot page's popups, and its side button with the
// offer's countdown on the slot page.

#include "config/m_util.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "session/facebook_connect.h"
#include "shop/no_money_offer.h"
#include "shop/offers/triggered_offer.h"
#include "slot/skip_energy_offer.h"
#include "ui/ui_navigation.h"

namespace sr::scenes {
namespace {

using kit::Place;

constexpr Vec2 kWindowSize{900, 1040};
constexpr Vec2 kSideButtonSize{180, 210};

Label& LiveLabel(Label& label, const std::string& key) {
    return Live(label, key);
}

void RewardLine(Node& body, const char* name, float y, const char* icon, Ref<Label>& text) {
    Node& line = kit::Plaque(body, name, Place::Top(y, {700, 130}));
    kit::Picture(line, "Icon", icon, Place::Center({-270, 0}, {96, 96}));
    text = &kit::Title(line, "Text", Place::Center({60, 0}, {540, 100}), "", 50);
}

}  // namespace

void BuildFacebookConnect(Node& canvas, Node& slotPage) {
    kit::Window window = kit::PopupWindow(canvas, FacebookConnect::kWindowName, "Main", kWindowSize,
                                          MUtil::Tr("fbconnect.connect.title"));
    LiveLabel(*window.title, "fbconnect.connect.title");
    auto& offer = canvas.AddChild("FacebookConnectOffer").Add<FacebookConnect>();
    offer._window = window.element;
    FacebookConnect::QueuePopup = [](UIElement& element) { UINavigation::ShowInSlotMachine(element); };

    Node& body = *window.body;
    kit::Picture(body, "Chest", "icon_chest", Place::Top(-20, {260, 220}));
    LiveLabel(kit::Body(body, "Text", Place::Top(-250, {780, 120}), MUtil::Tr("fbconnect.connect.text"), 40),
              "fbconnect.connect.text");
    RewardLine(body, "Energy", -390, "icon_lightning", offer._energy);
    RewardLine(body, "Coins", -540, "icon_coin", offer._coins);
    Button& connect = kit::TextButton(body, "Connect", kit::Tone::Blue, Place::Bottom(20, {560, 150}),
                                      MUtil::Tr("fbconnect.connect.button"), 56);
    LiveLabel(*connect.GetNode().GetInChildren<Label>(true), "fbconnect.connect.button");
    connect.AddListener(offer, [&offer] { offer.Connect(); });
    // The frame's close button hides the window as any popup's does; the offer goes on behind its side button.

    Node& side = kit::SideWidget(slotPage, "FacebookConnectButton", kSideButtonSize);
    offer._sideButton = side;
    Button& open = kit::PictureButton(side, "Open", "icon_chest", Place::Top(0, {170, 150}));
    open.AddListener(offer, [&offer] { offer.ShowAgain(); });
    Node& plaque = kit::Plaque(side, "Timer", Place::Bottom(0, {180, 60}), true);
    offer._timer = &kit::Title(plaque, "Text", Place::Fill(4), "", 30);
    side.SetActive(false);

    // A guest who turns down coins, energy or the new players' pack that stands in for them is offered the
    // connect reward instead.
    FacebookConnect::Triggers = {{&SkipNoMoneyOffer::OnSkip, FacebookConnect::kNoMoneyTag},
                                 {&SkipEnergyOffer::OnSkip, FacebookConnect::kNoEnergyTag},
                                 {&NewPlayersPack::OnSkip, FacebookConnect::kNoEnergyTag}};
}

}  // namespace sr::scenes
