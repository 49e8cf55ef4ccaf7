#include <deque>
#include <optional>

#include "config/build/build_config_loader.h"
#include "config/build/build_system_settings.h"
#include "config/core_model.h"
#include "config/fire_cache.h"
#include "config/firebase_config.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "engine/assets/assets.h"
#include "engine/engine.h"
#include "engine/scene/drawable.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "meta/collections/collection_manager.h"
#include "meta/pets/pet_manager.h"
#include "meta/quests/quest_manager.h"
#include "net/client.h"
#include "net/storage_handler.h"
#include "platform/local/local_notification_center.h"
#include "platform/local/sheet_desk.h"
#include "race/sailrace_manager.h"
#include "race/tournament/tournament_manager.h"
#include "scenes/kit/kit.h"
#include "scenes/main/live_text.h"
#include "scenes/main/main_parts.h"
#include "scenes/startup/game_start.h"
#include "session/avatar_manager.h"
#include "session/fb_connect_fail.h"
#include "session/first_fb_connect.h"
#include "session/first_screen.h"
#include "session/force_update.h"
#include "session/game_manager.h"
#include "session/invite_manager.h"
#include "session/login_manager.h"
#include "session/profile_service.h"
#include "session/ui_avatar_fb.h"
#include "session/welcome.h"
#include "ship/ship_manager.h"
#include "ship/ships_manager.h"
#include "shop/ads_manager.h"
#include "shop/store_purchases.h"
#include "slot/bonus/bonus_wheel_manager.h"

namespace sr::startup {

namespace {

using kit::Place;
using kit::Tone;

// Draw order of the first scene's layers over the main scene: the loading screen, then the sign-in windows, then
// the stand-ins' sheets, the busy overlay on top of all.
constexpr int kLoadingOrder = 50;
constexpr int kWindowsOrder = 60;
constexpr int kSheetsOrder = 90;  // a store or video sheet answers above the busy overlay its tap raised
constexpr int kBusyOrder = 80;

constexpr const char* kBoat = "ships/ship_default";
constexpr const char* kPreload = "settings/FakeRoom.json";
constexpr const char* kDefaultAvatar = "avatars/default";
// Each entry is both a ship's id and its picture's name: "Ship_Sloop" is drawn from
// "ships/Ship_Sloop".
constexpr const char* kShipArt[] = {"ship_default", "Ship_Clipper", "Ship_Schooner", "Ship_Sloop"};

constexpr Color kSkyTop = Color::Hex(0x2f86d8);
constexpr Color kSkyLow = Color::Hex(0xb9e6ff);
constexpr Color kSeaTop = Color::Hex(0x22b8c8);
constexpr Color kSeaLow = Color::Hex(0x0c5f93);
constexpr Color kSun = Color::Hex(0xffc93c);

constexpr Vec2 kLoginSize{900, 1180};
// The offer to save the progress has one button fewer than the first sign-in, and is that much shorter.
constexpr Vec2 kConnectSize{900, 1005};
constexpr Vec2 kSmallWindow{900, 760};
constexpr Vec2 kSheetSize{900, 820};
constexpr Vec2 kWideButton{640, 150};
// From the top of one button to the top of the next: 150 of button and 25 of gap. One button fewer
// makes the connect window 1180 - 175 = 1005 high.
constexpr float kButtonStep = 175;
// The most answers a sheet can show, since ShowNext goes through the window's buttons and not the
// sheet's.
constexpr std::size_t kSheetButtons = 3;
constexpr Seconds kBannerTime{4};

/// Keeps its node, and so the first scene's managers, alive across the load of the main scene. It waits for
/// the start, since moving a root while the scene creates its components would skip the roots after it.
class Persistent : public Component {
protected:
    void OnStart() override { GetEngine().KeepAcrossLoads(GetNode()); }
};

/// Tells the loading screen when the player's own ship has arrived.
class ShipWatch : public Component {
protected:
    // A null ship is passed over, so an emptied value does not lower the flag; that is left to the
    // disconnect below.
    void OnCreate() override {
        ShipManager::RxData.Subscribe(*this, [](const ShipManager::ShipPtr& ship) {
            if (ship) FirstScreen::ShipLoaded.Set(true);
        });
        // After a drop the flag stays down until a ship arrives again, so one from the lost
        // connection does not count for the next login.
        Corvex::Client::OnDisconnect.Subscribe(*this, [] { FirstScreen::ShipLoaded.Set(false); });
    }
};

/// Shows the questions of the desktop stand-ins one at a time in a plain window marked as a stand-in; its
/// buttons answer, its close button dismisses.
class SheetWindow : public Component {
public:
    // The builder sets these after adding the component; they must be in place before OnCreate,
    // which uses them at once.
    UIElement* element = nullptr;
    Label* title = nullptr;
    Label* text = nullptr;
    // Runs parallel to `buttonTexts`: entry i of both is the same button, and i is also the answer
    // given to the desk.
    std::vector<Button*> buttons;
    std::vector<Label*> buttonTexts;

protected:
    // Questions put before this scene existed are taken from each desk's open sheets; later ones
    // come through its Requested event. Both go into one queue, so the desks share a single
    // window.
    void OnCreate() override {
        element->Hide(true);
        for (SheetDesk* desk : LocalServices::Desks()) {
            for (const Sheet& sheet : desk->Open()) _queue.push_back({desk, sheet});
            desk->Requested().Subscribe(*this, [this, desk](const Sheet& sheet) {
                _queue.push_back({desk, sheet});
                ShowNext();
            });
            // A sheet is known by its desk and id together, so equal ids at two desks are not
            // mixed up. One that is closed while still waiting leaves the queue without being
            // shown.
            desk->Closed().Subscribe(*this, [this, desk](const std::uint64_t& id) {
                std::erase_if(_queue, [&](const Pending& p) { return p.desk == desk && p.sheet.id == id; });
                if (_current && _current->desk == desk && _current->sheet.id == id) {
                    // Emptied before Hide, because the onOutStart handler below would otherwise
                    // dismiss a sheet that its desk has already closed.
                    _current.reset();
                    element->Hide();
                    // Gives the window time to leave before it returns with the next question. If
                    // a new request fills the window within the 0.3 seconds, this call finds
                    // `_current` set and does nothing.
                    After("Next", Seconds{0.3}, [this] { ShowNext(); });
                }
            });
        }
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            buttons[i]->AddListener(*this, [this, i] {
                // Answering does not touch `_current`; the window moves on when the desk reports
                // the sheet closed. A tap while no sheet is current is ignored.
                if (_current) _current->desk->Answer(_current->sheet.id, i);
            });
        }
        element->onOutStart.Subscribe(*this, [this] {
            // The close button: a sheet put away without a choice.
            if (_current) {
                // The copy keeps the desk and id at hand once `_current` is emptied, which has to
                // come before Dismiss because the desk may report back during that call.
                auto current = *_current;
                _current.reset();
                current.desk->Dismiss(current.sheet.id);
            }
        });
        // Starts on the sheets gathered above; without this they would wait for the next request.
        ShowNext();
    }

private:
    struct Pending {
        SheetDesk* desk = nullptr;
        Sheet sheet;
    };

    // Does nothing while a sheet is up or none is waiting, so it can be called after any change to
    // the queue. Sheets are shown in the order they came in.
    void ShowNext() {
        if (_current || _queue.empty()) return;
        _current = _queue.front();
        _queue.pop_front();
        // A sheet with a key speaks the player's language; one without shows its own texts.
        const Sheet& sheet = _current->sheet;
        // With the key "Gift", the label of the second button is looked up as
        // "StandIn.Gift.Button1".
        const std::string prefix = "StandIn." + sheet.key + ".";
        // The arguments are filled into translated texts alone; a sheet without a key has its own
        // text shown unchanged.
        const auto shown = [&](const std::string& part, const std::string& own) {
            return sheet.key.empty() ? own : MUtil::Format(MUtil::Tr(prefix + part), sheet.args);
        };
        title->SetText(MUtil::Tr("StandIn.Title", shown("Title", sheet.title)));
        text->SetText(shown("Text", sheet.text));
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            // A sheet with two answers switches on buttons 0 and 1 and switches off button 2. This
            // is set anew for each sheet, as the one before may have had another number.
            const bool used = i < sheet.buttons.size();
            buttons[i]->GetNode().SetActive(used);
            if (used) buttonTexts[i]->SetText(shown("Button" + std::to_string(i), sheet.buttons[i]));
        }
        element->Show();
    }

    // Holds the waiting sheets only: the one on show has been moved out to `_current`, so a sheet
    // is never in both.
    std::deque<Pending> _queue;
    std::optional<Pending> _current;
};

/// Shows each local notification that comes due as the desktop's banner: its title and text at the top of the
/// screen for a few seconds.
class NotificationBanner : public Component {
public:
    UIElement* element = nullptr;
    Label* title = nullptr;
    Label* text = nullptr;

protected:
    // Without a notification centre nothing is subscribed and the banner stays hidden.
    void OnCreate() override {
        element->Hide(true);
        if (auto* center = LocalServices::Notifications()) {
            center->OnFired().Subscribe(*this, [this](const FiredNotification& fired) {
                // There is no queue here: a notification that fires while the banner is up
                // replaces the texts of the one before.
                title->SetText(fired.notification.title);
                text->SetText(fired.notification.text);
                element->Show();
            });
        }
    }
};

/// The bar and its label follow the loading screen's progress.
class ProgressView : public Component {
public:
    FirstScreen* screen = nullptr;
    kit::Bar bar;

protected:
    void OnCreate() override {
        // The value goes to the bar unscaled, and the label has a text of its own, so the per cent
        // is not worked out here.
        screen->Progress.Subscribe(*this, [this](const float& value) { bar.fill->SetFillAmount(value); });
        screen->ProgressText.Subscribe(*this, [this](const std::string& text) { bar.text->SetText(text); });
    }
};

// Anchors from corner to corner with no size delta make the layer fill the screen at any size.
// Being a root of its own, it can be kept across a load or left to go with its scene;
// overrideSorting makes the given order count.
Node& Layer(Scene& scene, const char* name, int order) {
    Node& root = scene.AddRoot(name);
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    auto& canvas = root.Add<Canvas>();
    canvas.sortingOrder = order;
    canvas.overrideSorting = true;
    return root;
}

/// The first scene's managers, created in this order: the build settings, the client (which drains the
/// main-thread queue), the configuration download and model, the cloud readiness, the login manager (the first
/// to hear of a drop), the promo picture cache, and every message handler that must hear the first login.
void BuildManagers(Scene& scene) {
    Node& root = scene.AddRoot("Managers");
    root.Add<Persistent>();
    root.Add<BuildConfigLoader>();
    // Tells a missing key from an empty value: the first gives nullopt, the second an empty
    // string. Get alone would return "" for both.
    const auto global = [](const std::string& key) -> std::optional<std::string> {
        const auto* settings = Util::Global();
        if (!settings || !BuildSystemSettings::Contains(*settings, key)) return std::nullopt;
        return BuildSystemSettings::Get(*settings, key, "");
    };
    const auto user = [](const std::string& key) -> std::optional<std::string> {
        const auto* settings = Util::User();
        if (!settings || !BuildSystemSettings::Contains(*settings, key)) return std::nullopt;
        return BuildSystemSettings::Get(*settings, key, "");
    };
    // The settings are read while the scene is being built, so the server's addresses must have
    // been written by then, as StartGame does.
    root.Add<Corvex::Client>(Corvex::ClientSettings::Read(global, user));
    root.Add<CoreModel>();
    root.Add<GameModel>();
    root.Add<FirebaseConfig>();
    root.Add<LoginManager>();
    root.Add<FireCache>();
    root.Add<Corvex::StorageHandler>();
    root.Add<GameManager>();
    root.Add<ProfileService>();
    root.Add<InviteManager>();
    root.Add<ShipManager>();
    root.Add<CollectionManager>();
    root.Add<PetManager>();
    root.Add<QuestManager>();
    root.Add<SailraceManager>();
    root.Add<BonusWheelManager>();
    root.Add<TournamentManager>();
    root.Add<ShipWatch>();
    // The ships' art by id: the first is what a ship of an unknown id looks like.
    auto& ships = root.AddChild("ShipsManager").Add<ShipsManager>();
    for (const char* id : kShipArt)
        ships._ships.push_back({id, Assets::GetSprite(std::string("ships/") + id), nullptr});
    // Pictures of players are wanted from the welcome window on, before the main scene.
    root.Add<AvatarManager>()._default = Assets::GetSprite(kDefaultAvatar);
    root.Add<AdsManager>();
    root.Add<StorePurchases>();
}

/// A sunny sky over the sea with a small boat, the title and the bar with its per cent.
FirstScreen& BuildLoadingScreen(Scene& scene) {
    // This layer gets no Persistent, so it goes when the main scene takes over.
    Node& root = Layer(scene, "LoadingScreen", kLoadingOrder);
    // The negative inset carries the sky 400 past each edge. As a raycast target it also catches
    // taps, so they do not reach what lies beneath the loading screen.
    kit::Fill(root, "Sky", kSkyTop, Place::Fill(-400)).raycastTarget = true;
    // The bands overlap, and later ones are drawn over earlier ones. The haze reaches up to 55% of
    // the height, the sea to 30% and the deep water to 15%, so haze is seen between 30% and 55%.
    kit::Fill(root, "Haze", kSkyLow, {{0, 0}, {1, 0.55f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    kit::Picture(root, "Sun", "glow", Place::TopRight({-230, -330}, {360, 360})).color = kSun;
    kit::Fill(root, "Sea", kSeaTop, {{0, 0}, {1, 0.3f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    kit::Fill(root, "Deep", kSeaLow, {{0, 0}, {1, 0.15f}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Anchored at 0.3, the top of the sea, so the boat keeps to the waterline at any window
    // height. Its centre is 140 above that line and its box 420 high, which puts the lower edge
    // 210 - 140 = 70 below it.
    Image& boat = kit::Picture(root, "Boat", "glow", {{0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {0, 140}, {640, 420}});
    boat.SetSprite(Assets::GetSprite(kBoat));
    boat.SetType(ImageType::Simple);
    boat.preserveAspect = true;
    // The name keeps its height over the middle, where the waiting wheel turns, however short the window.
    kit::Title(root, "Title", Place::Center({0, 340}, {960, 200}), "Sailrace Dash", 150);
    auto& screen = root.Add<FirstScreen>();
    screen._preload = kPreload;
    auto& view = root.Add<ProgressView>();
    // The view shares a node with the screen it listens to, so the two go together.
    view.screen = &screen;
    view.bar =
        kit::ProgressBar(root, "Bar", {{0.5f, 0.3f}, {0.5f, 0.3f}, {0.5f, 0.5f}, {0, -200}, {760, 72}}, Tone::Green);
    // Dies with the loading screen, so that a later reconnect of a returning guest asks nothing again.
    root.Add<FirstFBConnect>();
    return screen;
}

// With `closable` false the close button is switched off but still exists, and the player has to
// leave through one of the window's own buttons.
kit::Window LoginWindow(Node& layer, const char* name, Vec2 size, const char* titleKey, bool closable) {
    kit::Window window = kit::PopupWindow(layer, name, LoginManager::Category, size, MUtil::Tr(titleKey));
    scenes::Live(*window.title, titleKey);
    window.close->GetNode().SetActive(closable);
    return window;
}

// `row` counts down from the top: row 0 starts at -260, row 1 at -435 and row 3 at -785, where a
// button 150 high ends 935 below the top of the body.
Button& WindowButton(Node& body, const char* name, Tone tone, int row, const char* key) {
    Button& button = kit::TextButton(
        body, name, tone, Place::Top(-260 - kButtonStep * static_cast<float>(row), kWideButton), MUtil::Tr(key), 60);
    if (auto* label = button.GetNode().GetInChildren<Label>()) scenes::Live(*label, key);
    return button;
}

// At the default height the text ends at -60 - 170 = -230, just above button row 0. A caller that
// moves it down must start its buttons on a lower row.
void Text(Node& body, const char* key, float y = -60) {
    scenes::Live(kit::Body(body, "Text", Place::Top(y, {760, 170}), MUtil::Tr(key), 44), key);
}

// This layer outlasts the loading screen, on which `connect` lives. The listeners that capture
// `connect` therefore name it as their owner, so that they end with it.
void BuildLoginWindows(Scene& scene, FirstFBConnect& connect) {
    Node& layer = Layer(scene, "LoginWindows", kWindowsOrder);
    layer.Add<Persistent>();
    // Turns a LoginManager method without arguments into a button listener. The manager is looked
    // up at the tap, not now, and with none the tap does nothing.
    const auto login = [](void (LoginManager::*call)()) {
        return [call] {
            if (LoginManager::Instance) (LoginManager::Instance->*call)();
        };
    };

    kit::Window first = LoginWindow(layer, LoginManager::UiFirstLogin, kLoginSize, "Login.First.Title", false);
    Text(*first.body, "Login.First.Text");
    // Also owns the retry listener of the lost-connection window further down, which is in the
    // same layer.
    auto& owner = *first.element;
    WindowButton(*first.body, "Guest", Tone::Green, 0, "Login.Guest")
        .AddListener(owner, login(&LoginManager::SignInGuest));
    // Written out because the call takes an argument, which `login` has no room for.
    WindowButton(*first.body, "Social", Tone::Blue, 1, "Login.Social").AddListener(owner, [] {
        if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
    });
    WindowButton(*first.body, "Apple", Tone::Blue, 2, "Login.Apple")
        .AddListener(owner, login(&LoginManager::SignInWithApple));
    WindowButton(*first.body, "Google", Tone::Blue, 3, "Login.Google")
        .AddListener(owner, login(&LoginManager::SignInWithGoogle));

    kit::Window welcome = LoginWindow(layer, LoginManager::UiWelcome, kLoginSize, "Login.Welcome.Title", false);
    auto& invite = welcome.root->Add<Welcome>();
    Image& face = kit::Picture(*welcome.body, "Inviter", "glow", Place::Top(-10, {190, 190}));
    face.SetSprite(Assets::GetSprite(kDefaultAvatar));
    face.preserveAspect = true;
    // A child of the face, so it moves with it; the inset of -8 makes it 190 + 16 = 206 across, a
    // rim around the picture.
    kit::Picture(face.GetNode(), "Ring", "glow", Place::Fill(-8)).SetSprite(Assets::GetSprite("avatars/ring"));
    auto& inviter = face.GetNode().Add<UIAvatarFB>();
    inviter._img = &face;
    // Read after the default avatar has been set on the face above; taken earlier, it would be the
    // "glow" picture.
    inviter._defaultImage = face.sprite;
    // Until a profile is known the value is null and the default face stays.
    invite.Inviter.Subscribe(inviter, [&inviter](const std::shared_ptr<Velmora::Protocol::Profile>& profile) {
        if (profile) inviter.LoadAvatar(profile);
    });
    Label& name = kit::Title(*welcome.body, "Name", Place::Top(-210, {760, 80}), "", 60);
    invite.InviterName.Subscribe(invite, [&name](const std::string& text) { name.SetText(text); });
    // The face and name push the text down to -265, so it ends at -435, exactly where button row 1
    // begins. That is why the buttons of this window start at row 1.
    Text(*welcome.body, "Login.Welcome.Text", -265);
    WindowButton(*welcome.body, "AuthGuest", Tone::Green, 1, "Login.Guest").AddListener(invite, [&invite] {
        invite.AuthGuest();
    });
    WindowButton(*welcome.body, "AuthFB", Tone::Blue, 2, "Login.Social").AddListener(invite, [&invite] {
        invite.AuthFB();
    });
    WindowButton(*welcome.body, "AuthApple", Tone::Blue, 3, "Login.Apple").AddListener(invite, [&invite] {
        invite.AuthApple();
    });

    // Its listeners work on the component of the loading screen, not on one in this window as the
    // welcome window's do.
    kit::Window offer = LoginWindow(layer, FirstFBConnect::UiFbConnect, kConnectSize, "Login.Connect.Title", false);
    Text(*offer.body, "Login.Connect.Text");
    WindowButton(*offer.body, "PlayAsGuest", Tone::Green, 0, "Login.PlayAsGuest").AddListener(connect, [&connect] {
        connect.PlayAsGuest();
    });
    WindowButton(*offer.body, "FbAuth", Tone::Blue, 1, "Login.Social").AddListener(connect, [&connect] {
        connect.FbAuth();
    });
    WindowButton(*offer.body, "AppleAuth", Tone::Blue, 2, "Login.Apple").AddListener(connect, [&connect] {
        connect.AppleAuth();
    });

    // The one sign-in window with a close button. Closing it has to be told to FbConnectFail as
    // well, hence the extra listener on that button.
    kit::Window failed = LoginWindow(layer, LoginManager::UiFbConnectFail, kSmallWindow, "Login.Fail.Title", true);
    auto& fail = failed.root->Add<FbConnectFail>();
    Text(*failed.body, "Login.Fail.Text");
    WindowButton(*failed.body, "Login", Tone::Green, 0, "Login.Retry").AddListener(fail, [&fail] { fail.Login(); });
    failed.close->AddListener(fail, [&fail] { fail.Close(); });

    // Has no close button, so the player cannot put it away and play on without a connection; the
    // retry goes to Relogin.
    kit::Window lost = LoginWindow(layer, LoginManager::UiNoConnection, kSmallWindow, "Login.Lost.Title", false);
    Text(*lost.body, "Login.Lost.Text");
    WindowButton(*lost.body, "Retry", Tone::Green, 0, "Login.Retry").AddListener(owner, login(&LoginManager::Relogin));

    kit::Window update = LoginWindow(layer, ForceUpdate::UiForceUpdate, kSmallWindow, "Login.Update.Title", false);
    // Put on the window's own root, so the component lasts as long as the button that calls it.
    auto& force = update.root->Add<ForceUpdate>();
    Text(*update.body, "Login.Update.Text");
    WindowButton(*update.body, "Activate", Tone::Green, 0, "Login.Update").AddListener(force, [&force] {
        force.Activate();
    });
}

void BuildSheets(Scene& scene) {
    Node& layer = Layer(scene, "StandInSheets", kSheetsOrder);
    layer.Add<Persistent>();
    kit::Window window = kit::PopupWindow(layer, "StandIn", "Platform", kSheetSize, "");
    // Sits on the layer and not in the window, so that switching off the hidden window does not
    // switch off the component that has to show it again.
    auto& sheets = layer.Add<SheetWindow>();
    sheets.element = window.element;
    window.element->disableWhenHidden = true;
    sheets.title = window.title;
    sheets.text = &kit::Body(*window.body, "Message", Place::Top(-60, {760, 220}), "", 40);
    // The buttons start at -320, -495 and -670, the first green and the rest blue. They are added
    // in answer order, since their place in the list is the answer sent back.
    for (std::size_t i = 0; i < kSheetButtons; ++i) {
        Button& button = kit::TextButton(*window.body, "Answer" + std::to_string(i), i == 0 ? Tone::Green : Tone::Blue,
                                         Place::Top(-320 - kButtonStep * static_cast<float>(i), kWideButton), "", 52);
        sheets.buttons.push_back(&button);
        sheets.buttonTexts.push_back(button.GetNode().GetInChildren<Label>());
    }
}

void BuildBanner(Scene& scene) {
    Node& layer = Layer(scene, "NotificationBanner", kSheetsOrder);
    layer.Add<Persistent>();
    Node& banner = kit::Plaque(layer, "Banner", Place::Top(-30, {980, 220}), true);
    auto& element = banner.Add<UIElement>();
    element.name = "Notification";
    element.category = "Platform";
    element.disableWhenHidden = true;
    // Takes the banner away by itself, as it has no close button and NotificationBanner never
    // hides it once shown.
    element.autoHide = kBannerTime;
    // The banner hangs 30 below the top edge and is 220 high, so it needs 250 to clear the screen;
    // moving by 260 leaves 10 to spare. A taller banner needs a longer way, in both animations.
    element.inAnimations = {{UIAnimation::Kind::Move, {0, 260}, 0, Seconds{0.3}, Seconds{0}, Ease::OutBack}};
    element.outAnimations = {{UIAnimation::Kind::Move, {0, 260}, 0, Seconds{0.25}, Seconds{0}, Ease::InQuad}};
    auto& view = layer.Add<NotificationBanner>();
    view.element = &element;
    kit::Picture(banner, "Icon", "glow", Place::TopLeft({100, -110}, {140, 140}))
        .SetSprite(Assets::GetSprite("app/app_icon"));
    // Stretched across the banner: it starts 200 from the left, clear of the icon, and is 980 -
    // 230 = 750 wide, which leaves 30 on the right.
    view.title = &kit::Title(banner, "Title", {{0, 1}, {1, 1}, {0, 1}, {200, -24}, {-230, 70}}, "", 48);
    view.title->SetAlign(TextAlign::Left);
    // Measured from the bottom edge: 24 + 100 puts its top 96 below the banner's top, just under
    // the title, which ends at 24 + 70 = 94.
    view.text = &kit::Body(banner, "Text", {{0, 0}, {1, 0}, {0, 0}, {200, 24}, {-230, 100}}, "", 36);
    view.text->SetAlign(TextAlign::Left);
    view.text->color = kit::colors::kCream;
}

void BuildStart(Scene& scene) {
    BuildManagers(scene);
    FirstScreen& screen = BuildLoadingScreen(scene);
    // The component is dereferenced without a test, which relies on BuildLoadingScreen having
    // added it to the screen's own node.
    BuildLoginWindows(scene, *screen.GetNode().Get<FirstFBConnect>());
    BuildSheets(scene);
    BuildBanner(scene);
    Node& busy = Layer(scene, "BusyLayer", kBusyOrder);
    // Kept across loads, so the busy overlay serves the main scene too.
    busy.Add<Persistent>();
    scenes::BuildBusy(busy);
}

// Registers the builder under the first scene's name during static initialisation; StartGame looks
// for that name and throws when it is not there.
const SceneRegistration kStart{kFirstScene, BuildStart};

}  // namespace

}  // namespace sr::startup
