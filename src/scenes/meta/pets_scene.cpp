/*
 * Builds the pet button of the slot page and the pets window, and wires their nodes to PetButton
 * and PetsPage, which hold the behaviour. Taps are forwarded to methods of those two components,
 * while their fields are pointed at labels, bars and pictures that are mostly built blank or
 * hidden. The ids in kPets tie the pieces together, as they name the art and key the entries given
 * to both components. BuildPetsPage also sets the hook through which the page asks for a rewarded
 * video.
 */
#include <string>

#include "config/m_util.h"
#include "engine/animation/particles.h"
#include "engine/assets/assets.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/pets/pets_page.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/meta/meta_kit.h"
#include "scenes/meta/meta_scenes.h"
#include "shop/ads_manager.h"
#include "tutorial/tutorial_targets.h"

namespace sr::scenes {

namespace {

using kit::Place;

// These ids are keys: they form the art addresses ("pets/raccoon_awake"), the node names and the
// entries handed to the page and the button. A new id therefore needs awake and asleep pictures,
// and an ability icon at the same index below.
constexpr const char* kPets[] = {"parrot", "raccoon", "doggy"};
// Paired with kPets by index, so the raccoon at 1 gets the smuggling icon. The loop that reads
// both runs to this array's length, so kPets must not be the shorter one.
constexpr const char* kAbilityIcons[] = {"items/item_money", "items/item_smuggling", "items/item_shield"};
constexpr Seconds kLevelUpOnScreen{1.6};
constexpr Vec2 kPictureSize{460, 460};
constexpr float kBurstSpeed = 360;

Button& KeyButton(Node& parent, std::string name, kit::Tone tone, const Place& place, const std::string& key) {
    Button& button = kit::TextButton(parent, std::move(name), tone, place, MUtil::Tr(key), 52);
    // The text set above is the translation at build time; the label is then handed to Live under
    // the same key, so callers name the key once. The label is dereferenced unchecked and must
    // exist below the button.
    Live(*button.GetNode().GetInChildren<Label>(), key);
    return button;
}

// A soft pulsing glow behind a button, the page's hint at what to do next.
Ref<Node> Hint(Node& parent, std::string name, const Place& place) {
    Node& glow = kit::Box(parent, std::move(name), place);
    auto& image = glow.Add<Image>();
    image.SetSprite(Assets::GetSprite("kit/glow"));
    // The glow is larger than the button it backs and reaches over its neighbours, so it must not
    // catch their taps.
    image.raycastTarget = false;
    glow.SetActive(false);
    return glow;
}

// Each pet gets one root holding both looks and two particle bursts. The child names repeat from
// pet to pet, so a search for "Awake" has to start from the root of the pet that is meant.
void BuildPictures(Node& stage, PetsPage& page) {
    for (const char* id : kPets) {
        Node& root = kit::Box(stage, id, Place::Center({0, 0}, kPictureSize));
        Art(root, "Awake", std::string("pets/") + id + "_awake", Place::Fill());
        Art(root, "Asleep", std::string("pets/") + id + "_asleep", Place::Fill());
        Sparkles(root, "LevelUpParticles", Place::Center({0, 120}, {10, 10}), 60, kBurstSpeed, Color::Hex(0xffe27a));
        Sparkles(root, "AwakeParticles", Place::Center({0, 120}, {10, 10}), 30, kBurstSpeed, Color::Hex(0xbff3ff));
        // The roots lie on the same spot and would cover each other, so they start hidden and the
        // page is handed them by id.
        root.SetActive(false);
        page.Items.push_back({id, root});
    }
}

void BuildLevelUp(Node& window) {
    Node& banner = kit::Box(window, "LevelUp", Place::Center({0, 360}, {760, 150}));
    banner.Add<Canvas>();
    auto& element = banner.Add<UIElement>();
    element.name = "LevelUp";
    element.category = "Pets";
    element.disableWhenHidden = true;
    element.autoHide = kLevelUpOnScreen;
    // The fade takes 0.2 seconds and the scaling 0.4, so the banner is already opaque when OutBack
    // swings past full size and settles.
    element.inAnimations = {{UIAnimation::Kind::Scale, {-0.6f, -0.6f}, 0, Seconds{0.4}, Seconds{0}, Ease::OutBack},
                            {UIAnimation::Kind::Fade, {}, -1, Seconds{0.2}, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, Seconds{0.3}, Seconds{0}, Ease::InQuad}};
    Live(kit::Ribbon(banner, "Ribbon", Place::Fill(), MUtil::Tr("Pets.LevelUp")), "Pets.LevelUp");
}

void BuildPage(Node& canvas, PetsPage& page) {
    kit::Window window = kit::PopupWindow(canvas, "Pets", "Main", {980, 1560}, MUtil::Tr("pets.title"));
    Live(*window.title, "pets.title");
    Node& body = *window.body;
    // The pet on its stage, with the arrows either side.
    Node& stage = kit::Box(body, "Stage", Place::Top(-150, {900, 480}));
    kit::Picture(stage, "Shadow", "shadow", Place::Center({0, -200}, {360, 70}));
    BuildPictures(stage, page);
    // While the window shows, a sideways swipe turns to the next pet or back; the stage takes the touches that
    // would otherwise reach the page below.
    Image& swipe = kit::Fill(stage, "Swipe", Color::Hex(0x000000, 0.01f), Place::Fill());
    swipe.raycastTarget = true;
    auto& detector = swipe.GetNode().Add<SwipeDetector>();
    detector._canvas = window.element;
    // The handler holds the page by reference and so must not outlive it; the page is also what
    // the subscription is made with.
    detector.OnSwipe.Subscribe(page, [&page](const SwipeDetector::SwipeData& swiped) { page.Swipe(swiped.Direction); });
    Button& previous = kit::PictureButton(body, "Previous", "button_blue", Place::Top(-330, {110, 130}));
    // Place::Top takes just a vertical offset, so the sideways shift is set afterwards. This call
    // sets both coordinates, which is why -330 is repeated: a change to one has to be made in the
    // other. The bar and the ability icons below do the same.
    previous.GetNode().SetAnchoredPosition({-400, -330});
    kit::Title(previous.GetNode(), "Arrow", Place::Fill(), "<", 72);
    Button& next = kit::PictureButton(body, "Next", "button_blue", Place::Top(-330, {110, 130}));
    next.GetNode().SetAnchoredPosition({400, -330});
    kit::Title(next.GetNode(), "Arrow", Place::Fill(), ">", 72);
    previous.AddListener(page, [&page] { page.Previous(); });
    next.AddListener(page, [&page] { page.Next(); });
    page._previousArrow = previous.GetNode();
    // The tutorial refers to these nodes by the names given here, so renaming one means changing
    // the tutorial too.
    ConnectRectToTutorial::Connect(previous.GetNode(), "PrevPet");
    ConnectRectToTutorial::Connect(next.GetNode(), "NextPet");
    page._nextArrow = next.GetNode();

    page._name = kit::Title(body, "Name", Place::Top(-10, {700, 90}), "", 64);
    Node& level = kit::Plaque(body, "LevelPlaque", Place::Top(-100, {260, 70}), true);
    page._level = kit::Title(level, "Level", Place::Center({60, 0}, {100, 60}), "", 44);
    Live(kit::Title(level, "Caption", Place::Center({-50, 0}, {150, 50}), MUtil::Tr("Pets.Level"), 32), "Pets.Level");

    kit::Bar bar = kit::ProgressBar(body, "Experience", Place::Top(-660, {640, 70}), kit::Tone::Blue);
    // Shifted right to make room for the ability icon: 640 wide around 50, the bar starts at -270,
    // and the icon, 100 wide around -330, ends at -280.
    bar.node->SetAnchoredPosition({50, -660});
    page._progress = *bar.fill;
    page._progressText = *bar.text;
    // The icons share one place left of the bar and, unlike the pet pictures, are left active
    // here. The page gets them by pet id and has to hide those that do not belong to the pet on
    // show.
    for (std::size_t i = 0; i < std::size(kAbilityIcons); ++i) {
        Image& icon = Art(body, std::string(kPets[i]) + "Ability", kAbilityIcons[i], Place::Top(-650, {100, 100}));
        icon.GetNode().SetAnchoredPosition({-330, -650});
        page.AbilityIcons.push_back({kPets[i], icon});
    }
    page._description = kit::Body(body, "Description", Place::Top(-750, {800, 110}), "", 38);
    page._duration = kit::Body(body, "Duration", Place::Top(-860, {800, 56}), "", 36);
    page._nextDuration = kit::Body(body, "NextDuration", Place::Top(-916, {800, 50}), "", 32);

    // The pools: food and experience.
    Node& pools = kit::Box(body, "Pools", Place::Top(-990, {800, 90}));
    Node& food = kit::Plaque(pools, "Food", Place::Center({-190, 0}, {320, 86}), true);
    Art(food, "Icon", "items/item_food", Place::Center({-110, 0}, {80, 80}));
    page._food = kit::Title(food, "Count", Place::Center({30, 0}, {180, 70}), "", 48);
    Node& xp = kit::Plaque(pools, "Xp", Place::Center({200, 0}, {300, 86}), true);
    Art(xp, "Icon", "items/item_xp", Place::Center({-110, 0}, {80, 80}));
    page._xp = kit::Title(xp, "Count", Place::Center({30, 0}, {180, 70}), "", 48);
    Image& plus = Art(food, "Shop", "hud/button_plus", Place::Center({150, 0}, {70, 76}));
    // Art turns taps off; this picture is a button, so they are turned on again.
    plus.raycastTarget = true;
    plus.GetNode().Add<Button>().AddListener(page, [&page] { page.ShowShop(); });

    // While the pet on the page is at work, its time left.
    Node& timer = kit::Plaque(body, "TimerPlaque", Place::Top(-560, {300, 70}), true);
    page._timer = kit::Title(timer, "Timer", Place::Fill(6), "", 44);
    page._timerItemsList.push_back(timer);
    timer.SetActive(false);

    // Owned: the buttons. Not owned: when it joins.
    Node& bought = kit::Box(body, "Bought", Place::Bottom(20, {900, 300}));
    Node& notBought = kit::Box(body, "NotBought", Place::Bottom(20, {900, 300}));
    page._bought = bought;
    page._notBought = notBought;
    page._unlockInfo = kit::Title(notBought, "Unlock", Place::Center({0, 60}, {800, 100}), "", 52);

    // The feed and shop hints share the place behind the feed button, and the free hint lies
    // behind the free one. At 460 by 300 around a button of 380 by 130, a glow shows 40 units at
    // either side and 85 above and below.
    page._petActivationVFX = Hint(bought, "FeedHint", Place::Center({-220, 70}, {460, 300}));
    page._petActivationFreeVFX = Hint(bought, "FreeHint", Place::Center({220, 70}, {460, 300}));
    page._petShopVFX = Hint(bought, "ShopHint", Place::Center({-220, 70}, {460, 300}));
    Button& feed = KeyButton(bought, "Activate", kit::Tone::Green, Place::Center({-220, 70}, {380, 130}), "Pets.Feed");
    feed.AddListener(page, [&page] { page.Activate(); });
    page._activateNotif = kit::Badge(feed.GetNode(), "Badge", Place::TopRight({-10, -10}, {56, 56}));
    ConnectRectToTutorial::Connect(feed.GetNode(), "PetActivation");
    Button& free =
        KeyButton(bought, "ActivateFree", kit::Tone::Violet, Place::Center({220, 70}, {380, 130}), "Pets.Free");
    free.AddListener(page, [&page] { page.ActivateFree(); });
    page._activateFree = free.GetNode();
    ConnectRectToTutorial::Connect(free.GetNode(), "PetFreeActivation");
    Button& upgrade =
        KeyButton(bought, "Upgrade", kit::Tone::Gold, Place::Center({-220, -80}, {380, 130}), "Pets.Upgrade");
    upgrade.AddListener(page, [&page] { page.Upgrade(); });
    page._upgrade = upgrade.GetNode();
    page._upgradeNotif = kit::Badge(upgrade.GetNode(), "Badge", Place::TopRight({-10, -10}, {56, 56}));
    Button& select = KeyButton(bought, "Select", kit::Tone::Blue, Place::Center({220, -80}, {380, 130}), "Pets.Select");
    select.AddListener(page, [&page] { page.Select(); });
    page._select = select.GetNode();
    // Takes the place of the Select button at (220, -80), so just one of the two should show at a
    // time.
    Node& selected = kit::Plaque(bought, "Selected", Place::Center({220, -80}, {380, 120}), true);
    Live(kit::Title(selected, "Text", Place::Fill(8), MUtil::Tr("Pets.Selected"), 52), "Pets.Selected");
    page._selected = selected;

    BuildLevelUp(*window.panel);
}

}  // namespace

void BuildPetButton(Node& slotPage) {
    Node& root = kit::SideWidget(slotPage, "PetButton", {210, 230});
    auto& button = root.Add<PetButton>();
    ConnectRectToTutorial::Connect(root, "PetButton");
    for (const char* id : kPets) {
        // Two looks for each of three pets make six backs, stacked on one place and hidden. The
        // button gets them keyed by id and look: "raccoon_inactive" pairs the back
        // "pets/pet_button_inactive" with the picture "pets/raccoon_asleep".
        for (const char* look : {"_active", "_inactive"}) {
            Node& back = kit::Box(root, std::string(id) + look, Place::Top(0, {200, 200}));
            Art(back, "Back", std::string("pets/pet_button") + look, Place::Fill());
            // Wrapped in a string because comparing two char pointers would compare addresses, not
            // text.
            Art(back, "Pet", std::string("pets/") + id + (std::string(look) == "_active" ? "_awake" : "_asleep"),
                Place::Center({0, 10}, {170, 170}));
            back.SetActive(false);
            button._buttonBacks.push_back({std::string(id) + look, back});
        }
    }
    Node& bubble = kit::Box(root, "Bubble", Place::TopRight({-10, -10}, {110, 92}));
    Art(bubble, "Picture", "pets/bubble", Place::Fill());
    button._bubble = bubble;
    button._name = kit::Title(root, "Name", Place::Bottom(0, {230, 50}), "", 32);
    Node& badge = kit::Badge(root, "Badge", Place::TopLeft({20, -20}, {60, 60}), 1);
    button._notification = badge;
    button._notificationText = badge.GetInChildren<Label>(true);
    // Invisible, yet a drawable that takes taps needs some alpha.
    constexpr Color kTapColor = Color::Hex(0x000000, 0.01f);
    Image& area = kit::Fill(root, "Open", kTapColor, Place::Fill());
    Button& open = area.GetNode().Add<Button>();
    // The button's own state colours are set as well, so that its tint does not make the tap area
    // visible.
    open.normal.color = open.pressed.color = kTapColor;
    open.AddListener(button, [&button] { button.OpenPets(); });
}

void BuildPetsPage(Node& canvas) {
    // The page component sits on a holder beside the window rather than inside it, so it does not
    // depend on the window's nodes being active.
    Node& holder = kit::Box(canvas, "PetsPage", Place::Fill());
    auto& page = holder.Add<PetsPage>();
    BuildPage(canvas, page);
    // The free activation plays the game's rewarded video; a video closed early sends nothing.
    PetsPage::ShowRewardedAd = [](std::function<void(bool)> done) {
        // Static, so a wait for a video is not bound to the life of one page.
        static Scope videos;
        // The handler has to end its own subscription, which does not exist yet when the lambda is
        // made. The shared pointer gives both sides one place for it, and the captured copy keeps
        // that alive until the result comes.
        auto wait = std::make_shared<Subscription>();
        *wait = AdsManager::ShowRewardedAd().Subscribe(videos, [wait, done = std::move(done)](const bool& rewarded) {
            // Copied out because disposing may destroy the handler, and with it what it captured.
            const bool watched = rewarded;
            const auto call = done;  // the handler goes with its subscription
            // Disposed before the call, so that a callback which starts another video is not
            // answered by this handler as well.
            wait->Dispose();
            call(watched);
        });
    };
}

}  // namespace sr::scenes
