#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/animation/animator.h"
#include "engine/animation/tween.h"
#include "engine/assets/assets.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/screen.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "protocol/sailrace.pb.h"
#include "protocol/shared.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/raid/raid_look.h"
#include "scenes/raid/raid_scenes.h"
#include "scenes/ship/ship_ui.h"
#include "session/ui_avatar_fb.h"
#include "slot/raids/attack_controller.h"
#include "slot/raids/bomb_explosion_sound.h"
#include "slot/raids/choose_target_controller.h"
#include "slot/raids/item_revenge_target.h"
#include "slot/raids/show_target.h"
#include "slot/slot_machine_controller.h"
#include "ui/widgets/layout_widgets.h"

namespace sr {

namespace {

// The word on a list's button while the list is empty: dark enough to read on the button's grey face.
constexpr Color kUnavailableText = Color::Hex(0x3d4660);

using kit::Place;
using raid_look::Motion;

constexpr const char* kCategory = "Attack";
constexpr Color kSky = Color::Hex(0x7cc8f0);
constexpr Color kSea = Color::Hex(0x2384c6);
constexpr float kSkyHeight = 430;
// On a 3:4 screen the target's ship stands high, right under the screen's top: the sky draws in to this height and
// the header over it shrinks and rises, so that the sky does not hide the ship's rooms or the engine's aim.
constexpr float kShortSkyHeight = 240;
constexpr float kHeaderTop = 150;
constexpr float kShortHeaderTop = 12;
constexpr float kShortHeaderScale = 0.75f;
constexpr float kShortHeight = 1440;
constexpr float kSeaHeight = 470;
constexpr Vec2 kSeaFloorSize{1440, 480};
// The bomb rocks on its fuse while it waits to go off; the blast bursts out past its size and settles.
constexpr float kFuseRock = 9;
constexpr Seconds kFuseBeat{0.09};
constexpr float kBlastFrom = 0.3f;
constexpr float kBlastPeak = 1.15f;
constexpr Seconds kBlastGrow{0.12};
constexpr Seconds kBlastSettle{0.1};

/// Plays the blast's burst each time it is switched on.
class BlastBurst : public Component {
protected:
    void OnEnable() override {
        Node& blast = GetNode();
        blast.SetScale({kBlastFrom, kBlastFrom});
        Animate(blast)
            .Scale({kBlastPeak, kBlastPeak}, kBlastGrow)
            .Ease(Ease::OutQuad)
            .Scale({1, 1}, kBlastSettle)
            .Ease(Ease::InOutSine);
    }
};

/// Draws the sky and the header in on a short screen, in step with the screen's height between 3:4 and the
/// reference height, and leaves them as laid out on a taller one.
class SkyFit : public Component {
public:
    Ref<Node> sky;
    Ref<Node> header;

protected:
    void OnEnable() override { Fit(); }
    void OnFrame() override { Fit(); }

private:
    void Fit() {
        Node* band = sky.TryGet();
        Node* top = header.TryGet();
        if (!band || !top) return;
        const float reference = Screen::kReferenceHeight;
        const float t = std::clamp((GetNode().Size().y - kShortHeight) / (reference - kShortHeight), 0.0f, 1.0f);
        band->SetSizeDelta({0, std::lerp(kShortSkyHeight, kSkyHeight, t)});
        top->SetAnchoredPosition({0, -std::lerp(kShortHeaderTop, kHeaderTop, t)});
        top->SetScale(std::lerp(kShortHeaderScale, 1.0f, t));
    }
};

// The target's ship is the home ship's view, drawn under this panel: the sky above it holds the header, the sea
// below it the choice and the prize, and both keep the screens behind from taps.
Node& BuildSea(Node& panel) {
    Node& sky = kit::Fill(panel, "Sky", kSky, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kSkyHeight}}).GetNode();
    kit::Fill(panel, "Sea", kSea, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kSeaHeight}});
    // The water under the ship has its fish and its floor; wider than the canvas, so a wide window still fills.
    raid_look::Picture(panel, "SeaFloor", "raid/sea_floor", Place::Bottom(0, kSeaFloorSize));
    raid_look::Picture(panel, "CloudLeft", "raid/cloud", Place::TopLeft({220, -60}, {320, 150}));
    raid_look::Picture(panel, "CloudRight", "raid/cloud", Place::TopRight({-200, -150}, {260, 120}));
    return sky;
}

// The raid asks the home ship for the target's view, its aims, hits and hit points.
void BindHomeShip(AttackController& attack) {
    AttackController* controller = &attack;
    attack._showTargetShip = [controller](const Protocol::Target& target) {
        ShipUI* ui = ShipUI::Instance;
        if (!ui) return;
        ui->onAttack = [controller](int item) {
            if (item < 0) {
                controller->AttackEngine();
            } else {
                controller->AttackRoom(item);
            }
        };
        ui->ShowTarget(target.ship());
    };
    attack._showDamage = [](int index) {
        if (ShipUI::Instance) ShipUI::Instance->Attack(index);
    };
    attack._hitPoint = [](int index) { return ShipUI::Instance ? ShipUI::Instance->HitPoint(index) : nullptr; };
    // The aims come with the view the player chooses; the hit takes them all away.
    attack._showAttackButtons = [](bool rooms, bool engine) {
        if (!rooms && !engine && ShipUI::Instance) ShipUI::Instance->HideAttackButtons();
    };
}

std::pair<Button*, Button*> BuildHeader(Node& panel, AttackController& attack) {
    // The band takes the fit to a short screen; the header in it drops in as it shows.
    Node& band = kit::Box(panel, "HeaderBand", Place::Top(-kHeaderTop, {1040, 330}));
    Node& header = kit::Box(band, "Header", Place::Fill());
    raid_look::Element(header, "Header", kCategory, Motion::Drop);
    scenes::Live(kit::Ribbon(header, "Title", Place::Top(0, {860, 150}), ""), "Attack.Title");
    // The target's plaque stands between the revenge and friends buttons, clear of both.
    Node& target = kit::Plaque(header, "Target", Place::Top(-165, {600, 110}), true);
    // The target's card: it follows the target while the player may still switch, and holds still after the hit.
    auto& card = target.Add<ShowTarget>();
    attack._targetUI = card;
    Image& face = raid_look::Picture(target, "Avatar", "hud/avatar_default", Place::Center({-235, 0}, {96, 96}));
    auto& avatar = face.GetNode().Add<UIAvatarFB>();
    avatar._img = &face;
    avatar._defaultImage = face.sprite;
    card._icon = avatar;
    card._name = kit::Title(target, "Name", Place::Center({-35, 18}, {300, 64}), "", 44);
    Label& money = kit::Body(target, "Money", Place::Center({-35, -30}, {300, 44}), "", 30);
    money.color = Color::Hex(0xffd447);
    card._money = money;
    Node* flipped = &target;
    Animator* effect = &raid_look::TargetChangeEffect(header, Place::Top(-65, {820, 310}));
    card._animation = [flipped, effect] {
        if (!flipped->ActiveInHierarchy()) return;  // a target that changes unseen needs no clip
        effect->Play("Change");
        StopTweens(*flipped);
        flipped->SetScale({1, 1});
        Animate(*flipped)
            .Scale({1, 0}, Seconds{0.3})
            .Wait(Seconds{1.2})
            .Scale({1, 1}, Seconds{0.3})
            .Ease(Ease::OutBack);
    };
    card._bet = raid_look::WinLine(target, Place::Center({200, 0}, {170, 70}), 32);

    Button& revenge =
        kit::TextButton(header, "RevengeButton", kit::Tone::Red, Place::TopLeft({100, -220}, {190, 110}), "", 40);
    scenes::Live(*revenge.GetNode().GetInChildren<Label>(true), "Attack.RevengeShort");
    Button& friends =
        kit::TextButton(header, "FriendsButton", kit::Tone::Blue, Place::TopRight({-100, -220}, {190, 110}), "", 40);
    scenes::Live(*friends.GetNode().GetInChildren<Label>(true), "Attack.FriendsShort");
    return {&revenge, &friends};
}

void BuildChoice(Node& panel, AttackController& attack) {
    Node& part = kit::Box(panel, "ChoosePart", Place::Bottom(220, {960, 220}));
    raid_look::Element(part, "ChoosePart", kCategory, Motion::Spring);
    AttackController* controller = &attack;
    Button& rooms = kit::TextButton(part, "Cabin", kit::Tone::Green, Place::Center({-240, 0}, {440, 160}), "", 54);
    scenes::Live(*rooms.GetNode().GetInChildren<Label>(true), "Attack.Cabin");
    // The chosen part comes on view with its aims.
    rooms.AddListener(rooms, [controller] {
        controller->ChoosePart(false);
        if (controller->ChosenEngine() == false && ShipUI::Instance) ShipUI::Instance->ShowAttackRoom();
    });
    Button& engine = kit::TextButton(part, "Machine", kit::Tone::Violet, Place::Center({240, 0}, {440, 160}), "", 54);
    scenes::Live(*engine.GetNode().GetInChildren<Label>(true), "Attack.Engine");
    engine.AddListener(engine, [controller] {
        controller->ChoosePart(true);
        if (controller->ChosenEngine() == true && ShipUI::Instance) ShipUI::Instance->ShowAttackEngine();
    });
    attack._rooms = rooms;
    attack._machinePart = engine;
    attack._machinePartImage = *engine.GetNode().Get<Image>();

    Node& hint = kit::Box(panel, "ChooseItemToAttack", Place::Bottom(260, {900, 120}));
    raid_look::Element(hint, "ChooseItemToAttack", kCategory, Motion::Fade);
    kit::Plaque(hint, "Plaque", Place::Fill(), true);
    attack._cabinHint = scenes::Live(kit::Title(hint, "Text", Place::Fill(16), "", 48), "Attack.ChooseItem").GetNode();
    Label& engineHint = scenes::Live(kit::Title(hint, "EngineText", Place::Fill(16), "", 48), "Attack.ChooseEngine");
    engineHint.GetNode().SetActive(false);
    attack._engineHint = engineHint.GetNode();
}

void BuildBomb(Node& panel, AttackController& attack) {
    Node& layer = kit::Box(panel, "AnimationBomb", Place::Fill());
    raid_look::Element(layer, "AnimationBomb", kCategory, Motion::Fade);
    Node& start = kit::Box(layer, "BombStart", Place::Top(-80, {10, 10}));
    Node& parrotStart = kit::Box(layer, "ParrotStart", Place::TopRight({-160, -300}, {10, 10}));
    Node& bomb = kit::Box(layer, "Bomb", Place::Center({0, 0}, {170, 170}));
    Node& body = raid_look::Picture(bomb, "Picture", "raid/bomb", Place::Fill()).GetNode();
    Animate(body).Rotate(kFuseRock, kFuseBeat).Rotate(-kFuseRock, kFuseBeat).Loop();
    attack._attackAssistRect = bomb;
    attack._defaultAttackPosition = start;
    attack._defaultParrotAttackPosition = parrotStart;
    Node& blast = raid_look::Picture(bomb, "Blast", "raid/explosion", Place::Fill(-120)).GetNode();
    blast.Add<BlastBurst>();
    blast.SetActive(false);
    attack._blast = blast;

    Node& shield = kit::Box(panel, "Shield", Place::Center({0, 60}, {900, 900}));
    raid_look::Element(shield, "Shield", kCategory, Motion::Spring);
    raid_look::Picture(shield, "Dome", "raid/shield_dome", Place::Fill());
    scenes::Live(kit::Ribbon(shield, "Title", Place::Bottom(-40, {700, 140}), ""), "Attack.Shielded");
}

void BuildParrot(Node& panel, AttackController& attack) {
    Node& parrot = kit::Box(panel, "ParrotAttack", Place::Center({0, -120}, {860, 760}));
    raid_look::Element(parrot, "ParrotAttack", kCategory, Motion::Drop);
    kit::Picture(parrot, "Frame", "window_panel", Place::Fill());
    raid_look::Picture(parrot, "Parrot", "raid/parrot", Place::Top(-40, {320, 320}));
    scenes::Live(kit::Body(parrot, "Line", Place::Top(-380, {740, 130}), "", 40), "Attack.Parrot");
    Button& go = kit::TextButton(parrot, "ParrotGo", kit::Tone::Violet, Place::Bottom(40, {480, 130}), "");
    scenes::Live(*go.GetNode().GetInChildren<Label>(true), "Attack.ParrotGo");
    AttackController* controller = &attack;
    go.AddListener(go, [controller] { controller->StartParrotAttack(); });
}

void BuildPrize(Node& panel, AttackController& attack) {
    Node& prize = kit::Box(panel, "Prize", Place::Center({0, -120}, {900, 820}));
    raid_look::Element(prize, "Prize", kCategory, Motion::Spring);
    kit::Picture(prize, "Frame", "window_panel", Place::Fill());
    attack._prizeTitle = kit::Ribbon(prize, "Ribbon", Place::Top(40, {820, 150}), "");
    attack._rewardText = kit::Body(prize, "Result", Place::Top(-150, {760, 150}), "", 42);
    kit::Picture(prize, "Coin", "icon_coin", Place::Center({-200, 40}, {130, 130})).raycastTarget = false;
    Label& amount = kit::Title(prize, "Amount", Place::Center({60, 40}, {420, 120}), "", 84);
    amount.color = Color::Hex(0xffd447);
    attack._prizeAmount = amount;
    Node& bet = kit::Plaque(prize, "BetMultiplier", Place::Center({0, -100}, {380, 96}), true);
    attack._betText = kit::Title(bet, "Text", Place::Fill(10), "", 52);
    attack._betLine = bet;
    // The prize clip's moment where the bet's multiplication completes the prize.
    auto& clip = kit::Box(prize, "PrizeClip", Place::Fill()).Add<AnimationEventReciever>();
    clip.EventNames = {"OnBetMull"};
    attack._animationEventReciever = clip;
    Node& parrotDone = kit::Box(prize, "ParrotHelped", Place::TopRight({-90, -90}, {170, 170}));
    raid_look::Picture(parrotDone, "Parrot", "raid/parrot", Place::Fill());
    attack._parrotNotifier = parrotDone;

    Node& buttons = kit::Box(prize, "Buttons", Place::Bottom(40, {760, 140}));
    Button& close = kit::TextButton(buttons, "CloseAttack", kit::Tone::Green, Place::Center({-160, 0}, {380, 130}), "");
    Button& share =
        kit::TextButton(buttons, "ShareAttack", kit::Tone::Blue, Place::Center({220, 0}, {320, 130}), "", 48);
    scenes::Live(*share.GetNode().GetInChildren<Label>(true), "Share.Button");
    AttackController* sharer = &attack;
    share.AddListener(share, [sharer] { sharer->Share(); });
    scenes::Live(*close.GetNode().GetInChildren<Label>(true), "Attack.Collect");
    AttackController* controller = &attack;
    close.AddListener(close, [controller] {
        controller->HideScenary();
        if (SlotMachineController::Instance) SlotMachineController::Instance->ShowedPrize();
    });
    attack._buttons = buttons;
}

ItemRevengeTarget& BuildTargetRow(Node& root, int index) {
    Node& node = kit::Plaque(root, "Row" + std::to_string(index), Place::Top(-20 - float(index) * 150, {760, 136}));
    auto& row = node.Add<ItemRevengeTarget>();
    auto& profile = node.Add<ShowProfileController>();
    row.Profile = profile;
    Image& face = raid_look::Picture(node, "Avatar", "hud/avatar_default", Place::Center({-300, 0}, {100, 100}));
    auto& avatar = face.GetNode().Add<UIAvatarFB>();
    avatar._img = &face;
    avatar._defaultImage = face.sprite;
    profile._icon = avatar;
    profile._name = kit::Body(node, "Name", Place::Center({-90, 22}, {300, 60}), "", 36);
    profile._money = kit::Body(node, "Money", Place::Center({-90, -26}, {300, 50}), "", 30);
    row.Attack = kit::TextButton(node, "Attack", kit::Tone::Red, Place::Center({240, 0}, {230, 100}), "", 40);
    scenes::Live(*row.Attack->GetNode().GetInChildren<Label>(true), "Attack.Attack");
    row.Revenge = kit::TextButton(node, "Revenge", kit::Tone::Red, Place::Center({240, 0}, {230, 100}), "", 40);
    scenes::Live(*row.Revenge->GetNode().GetInChildren<Label>(true), "Attack.Revenge");
    row.RevengeOff = kit::TextButton(node, "RevengeOff", kit::Tone::Grey, Place::Center({240, 0}, {230, 100}), "", 40);
    // The hint stands over the row's button; a tap on it takes it away.
    Button& hint = kit::PictureButton(node, "Hint", "plaque_dark", Place::Center({120, 100}, {520, 90}));
    scenes::Live(kit::Body(hint.GetNode(), "Text", Place::Fill(8), "", 28), "Attack.NothingToHit").color =
        Color::White();
    ItemRevengeTarget* hinted = &row;
    hint.AddListener(hint, [hinted] { hinted->DisableHint(); });
    row.hint = hint.GetNode();
    hint.GetNode().SetActive(false);
    return row;
}

ChooseTargetController& BuildChooseTarget(Node& panel, Node& keeper) {
    kit::Window window = kit::PopupWindow(panel, "ChooseTarget", kCategory, {900, 1100}, "");
    auto& choose = keeper.Add<ChooseTargetController>();
    choose._headerTxt = *window.title;
    Node& list = kit::Box(*window.body, "List", Place::Fill());
    choose._root = list;
    choose._prefab = BuildTargetRow;
    ChooseTargetController* chooser = &choose;
    window.close->AddListener(*window.close, [chooser] { chooser->HideHints(); });
    return choose;
}

}  // namespace

void BuildAttackScene(Node& canvas) {
    // The controller sits beside its panel, so that it runs while the panel is hidden.
    Node& keeper = kit::Box(canvas, "AttackScene", Place::Fill());
    Node& panel = raid_look::Panel(keeper, "Attack");
    auto& attack = keeper.Add<AttackController>();
    attack._bombSound = keeper.Add<BombExplosionSound>();
    Node& sky = BuildSea(panel);
    BindHomeShip(attack);
    BuildChoice(panel, attack);
    BuildBomb(panel, attack);
    BuildParrot(panel, attack);
    BuildPrize(panel, attack);
    const auto [revenge, friends] = BuildHeader(panel, attack);
    auto& fit = panel.Add<SkyFit>();
    fit.sky = sky;
    fit.header = *panel.FindChild("HeaderBand");
    ChooseTargetController& choose = BuildChooseTarget(panel, keeper);
    choose._revengeButton = *revenge;
    choose._friendsButton = *friends;
    // An empty list greys its button's word and takes its outline away.
    for (Button* button : {revenge, friends}) button->GetNode().Add<Interactable>()._disable = kUnavailableText;
}

}  // namespace sr
