#include <array>

#include "config/m_util.h"
#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "scenes/hud/hud_scene.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/page_fit.h"
#include "scenes/kit/side_column.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "scenes/meta/meta_scenes.h"
#include "scenes/race/race_page_scene.h"
#include "scenes/race/tournament_scene.h"
#include "scenes/raid/raid_scenes.h"
#include "scenes/ship/home_ship_scene.h"
#include "scenes/shop/offer_scene.h"
#include "scenes/shop/shop_scene.h"
#include "scenes/slot/slot_page_scene.h"
#include "scenes/tutorial/tutorial_overlay_scene.h"
#include "session/avatar_manager.h"
#include "slot/slot_machine_controller.h"
#include "ui/busy_ui.h"
#include "ui/hints_layer.h"
#include "ui/sound/music_controller.h"
#include "ui/sound/music_manager.h"
#include "ui/sound/sound_database.h"
#include "ui/tooltips.h"
#include "ui/ui_navigation.h"

namespace sr::scenes {

using kit::Place;

namespace {

constexpr Seconds kPageFade{0.2};

struct PageLook {
    const char* name;
    const char* title;  // shown on a page whose feature draws nothing of its own yet; null otherwise
    Color top;
    Color bottom;
};

// A page's own content between the bottom bar and the canvas top.
constexpr float kBarHeight = 190;
constexpr float kHeaderHeight = 170;
const Place kAboveBar{{0, 0}, {1, 1}, {0.5f, 1}, {0, 0}, {0, -kBarHeight}};

constexpr std::array<PageLook, 4> kPages{{
    {"SlotMachine", nullptr, Color::Hex(0x4fb8f5), Color::Hex(0x1479bd)},
    {"Homeship", nullptr, Color::Hex(0x6cd3ff), Color::Hex(0x0b5a9e)},
    {"Sailrace", nullptr, Color::Hex(0x33c3dd), Color::Hex(0x0a3a73)},
    {"Collections", nullptr, Color::Hex(0x22356b), Color::Hex(0x22356b)},
}};

UIElement& Element(Node& node, std::string name, std::string category, bool visible) {
    node.Add<Canvas>();
    auto& element = node.Add<UIElement>();
    element.name = std::move(name);
    element.category = std::move(category);
    element.visibleAtStart = visible;
    element.disableWhenHidden = true;
    element.inAnimations = {{UIAnimation::Kind::Fade, {}, -1, kPageFade, Seconds{0}, Ease::OutQuad}};
    element.outAnimations = {{UIAnimation::Kind::Fade, {}, -1, kPageFade, Seconds{0}, Ease::InQuad}};
    return element;
}

void BuildPage(Node& pages, const PageLook& look, bool current) {
    Node& page = kit::Box(pages, look.name, Place::Fill());
    UIElement& element = Element(page, look.name, "Main", current);
    // The home ship runs while another page shows: its rooms load at start-up and its flows (a finished room,
    // an attack) play over the slot page. Hidden, it is neither drawn nor hit.
    if (std::string_view(look.name) == "Homeship") element.disableWhenHidden = false;
    kit::Fill(page, "Sea", look.bottom, Place::Fill());
    kit::Fill(page, "Sky", look.top, {{0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    if (look.title) {
        Live(kit::Title(page, "Title", Place::Center({0, 80}, {900, 120}), MUtil::Tr(look.title)), look.title);
    }
}

// The race page's own panels: the map before the race unlocks, the race view, and its three side windows.
void BuildRacePanels(Node& canvas) {
    Node* page = canvas.Find("Pages/Sailrace");
    for (const char* name : {"Map", "Race", "Quests", "QuestsInfo", "Raiting"}) {
        Node& panel = kit::Box(*page, name, Place::Fill());
        Element(panel, name, "Sailrace", false);
    }
}

void BuildMusic(Node& root) {
    Node& music = kit::Box(root, "Music", Place::Fill());
    auto& manager = music.Add<MusicManager>();
    auto loop = [&music](std::string name, std::vector<std::string> clips) {
        auto& controller = kit::Box(music, std::move(name), Place::Fill()).Add<MusicController>();
        controller.clips = std::move(clips);
        controller._playOnStart = false;
        controller.loop = true;
        return &controller;
    };
    manager._musicSlotMachine = loop("SlotMachineMusic", {"harbour_morning"});
    manager._musicHomeShip = loop("HomeShipMusic", {"harbour_morning"});
    manager._atmoEngine = loop("EngineAtmo", {"engine_deck"});
    manager._atmoSailraceRunningMusic = loop("SailraceMusic", {"regatta_run"});
    manager._atmoSailraceBeforeStart = loop("SailraceWaitMusic", {"regatta_wait"});
    // No page switch starts music of its own: the slot page's arrival is wired here.
    UIElements::Current().gameEvent.Subscribe(manager, [&manager](const std::string& event) {
        if (event == "ShowSlotMachine") manager.OpenSlotMachine();
    });
}

void FillSounds() {
    // Every name the game plays, each with the clips that voice it.
    std::vector<SoundDatabase::Sound> sounds;
    for (const char* name :
         {"ship_transition_zoom_in", "ship_transition_zoom_out", "ship_room_complete", "ship_shop_menu_buy",
          "ship_build_start", "slot_press_start", "slot_rank_mark_win_appear"}) {
        sounds.push_back({name, {"window_open"}, 0});
    }
    for (const char* name : {"slot_match_coin_x2", "slot_match_coin_x3", "scena_robbery_coins_add_disappear"}) {
        sounds.push_back({name, {"coin"}, 0});
    }
    // The race's own sounds, each voiced by its clip of the same name.
    for (const char* name : {"sailrace_switch_transition", "sailrace_map_move", "sailrace_bar_fill"}) {
        sounds.push_back({name, {name}, 0});
    }
    for (const char* name : {"slot_spin_start", "slot_spin_stop", "Wheel_stop"}) {
        sounds.push_back({name, {"click"}, 0});
    }
    for (auto& sound : MetaSounds()) sounds.push_back(std::move(sound));
    SoundDatabase::Instance().SetSounds(std::move(sounds));
}

// The slot page shrinks to fit a wide window; while it shows, its side columns hold the offer icons and video
// buttons that the whole screen shows along the same edges, and the right one steps over the energy bar's plus.
void FitSlotPage(Node& page, Node& canvas) {
    auto& fit = page.Add<kit::PageFit>();
    fit.barHeight = kBarHeight;
    fit.headerHeight = kHeaderHeight;
    const auto host = [&canvas](kit::SideColumn& column, const char* path, const char* slot) {
        if (Node* icons = canvas.Find(path)) column.Host(*icons, slot);
    };
    host(kit::LeftColumn(page), "TriggeredOffers/Icons", "OfferIcons");
    host(kit::LeftColumn(page), "EnergyVideo", "EnergyVideo");
    host(kit::RightColumn(page), "SubscriptionTriggeredOffers/Icons", "VipIcons");
    host(kit::RightColumn(page), "MoneyVideo", "MoneyVideo");
    if (Node* plus = page.Find("Machine/EnergyPlus")) kit::RightColumn(page).avoid.emplace_back(*plus);
    // No icon stands on the machine or on the quest line over it: they stand under it, or over it in a tall window.
    for (const char* name : {"Machine", "QuestPanel"}) {
        if (Node* part = page.FindChild(name)) {
            kit::LeftColumn(page).avoid.emplace_back(*part);
            kit::RightColumn(page).avoid.emplace_back(*part);
        }
    }
    // A column's open tray leaves the reels, the quest line, the spin button and the bet in sight, and shuts when
    // a spin starts (also an automatic one) and when the page changes.
    for (kit::SideColumn* column : {&kit::LeftColumn(page), &kit::RightColumn(page)}) {
        for (const char* path : {"Machine/Frame", "QuestPanel", "SpinPlace", "Bet"}) {
            if (Node* part = page.Find(path)) column->keepClear.emplace_back(*part);
        }
        SlotMachineController::Blocked.Subscribe(*column, [column](bool spinning) {
            if (spinning) column->SetFoldOpen(false);
        });
        UINavigation::RxCurrent.Subscribe(*column, [column](UINavigation::Page) { column->SetFoldOpen(false); });
    }
    // A raid's toast drops in over the quest line and the race bar that the features have placed on the page, and
    // the out-of-energy window is drawn over everything.
    for (const char* name : {"RaidToastKeeper", "OfferEnergy"}) {
        if (Node* top = page.FindChild(name)) top->SetAsLastSibling();
    }
}

void BuildMain(Scene& scene) {
    FillSounds();
    // The loading screen holds this root at alpha 0 until the first login is through and the ship has loaded.
    Node& canvas = scene.AddRoot("MasterCanvas");
    canvas.SetAnchors({0, 0}, {1, 1});
    canvas.SetSizeDelta({0, 0});
    canvas.Add<UINavigation>();

    Node& pages = kit::Box(canvas, "Pages", Place::Fill());
    for (std::size_t i = 0; i < kPages.size(); ++i) BuildPage(pages, kPages[i], i == 0);
    BuildRacePanels(canvas);
    BuildRacePage(canvas);
    BuildSlotPage(*canvas.Find("Pages/SlotMachine"));
    BuildRaceSlotBar(*canvas.Find("Pages/SlotMachine"));
    BuildTournamentSlotParts(*canvas.Find("Pages/SlotMachine"));
    // The ship's cards sit just above the bar.
    BuildHomeShipPage(kit::Box(*canvas.Find("Pages/Homeship"), "Ship", Place::Fill()), kBarHeight);
    Node* shop = canvas.Find("Pages/Shop");
    BuildShopPage(shop ? *shop : kit::Box(pages, "Shop", Place::Fill()));

    // Started from the first scene, the avatar provider is already there.
    if (!AvatarManager::Instance) BuildAvatarManager(canvas);
    Button& menu = BuildHeader(canvas);
    BuildNavBar(canvas);
    BuildRaidScenes(canvas);
    BuildQuestPanel(canvas, *canvas.Find("Pages/SlotMachine"));
    BuildPetButton(*canvas.Find("Pages/SlotMachine"));
    BuildPetsPage(canvas);
    // The grid of sets is laid out for the reference height; a 3:4 window shrinks it to stand under the header.
    Node& collections = kit::Box(*canvas.Find("Pages/Collections"), "Fit", Place::Fill());
    auto& collectionsFit = collections.Add<kit::PageFit>();
    collectionsFit.barHeight = kBarHeight;
    collectionsFit.headerHeight = kHeaderHeight;
    BuildCollections(canvas, kit::Box(collections, "Cards", kAboveBar));
    BuildGradeQuest(*canvas.Find("Pages/Homeship/Ship"));
    BuildRaceWindows(canvas);
    BuildTournamentWindows(canvas);
    BuildShipOverlays(canvas);
    BuildShopWindows(canvas);
    // Chests open over every window that pays them.
    BuildChestContents(canvas);
    BuildChestScreen(canvas);
    Node& hints = kit::Box(canvas, "HintsLayer", Place::Fill());
    hints.Add<HintsLayer>();
    BuildDailyBonus(hints);
    BuildGiftHints(hints);
    UIElement& settings = BuildSettings(canvas);
    menu.AddListener(menu, [&settings] { settings.Show(); });
    BuildPersonalization(canvas);
    BuildNews(canvas);
    BuildRateUs(canvas);
    BuildFriendJoined(canvas);
    BuildFacebookConnect(canvas, *canvas.Find("Pages/SlotMachine"));
    BuildPushManager(canvas);
    BuildDeveloperMenu(canvas);
    BuildTutorialOverlay(canvas);
    // Started from the first scene, the busy overlay is already there, above the sign-in windows.
    if (!UIElements::Current().First("Busy", "LoginManager")) BuildBusy(canvas);
    kit::Box(canvas, "Tooltips", Place::Fill()).Add<Tooltips>();
    BuildMusic(canvas);
    FitSlotPage(*canvas.Find("Pages/SlotMachine"), canvas);
    LeaveRoomForOfferIcons(canvas);
    // The video offers stand beside the HUD, under every window that opens over it.
    if (Node* bar = canvas.FindChild("NavBar")) {
        for (const char* offer : {"MoneyVideo", "EnergyVideo"}) {
            if (Node* node = canvas.FindChild(offer)) node->SetSiblingIndex(bar->SiblingIndex() + 1);
        }
    }
}

const SceneRegistration kMain{"01_Main", BuildMain};

}  // namespace

}  // namespace sr::scenes
