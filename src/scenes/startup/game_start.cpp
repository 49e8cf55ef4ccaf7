/*
 * Puts the desktop's service objects behind the static pointers the session reads, for as long as
 * one LocalServices lives, and starts the game against a given server. The objects sit together in
 * one heap block; the constructor publishes their addresses and the destructor withdraws them
 * before the block is freed. The sheet desks and the notification centre are also kept in
 * function-local statics, from which the first scene fetches them without knowing the owner. That
 * scene subscribes to the desks once, when it is created, so a LocalServices has to exist before
 * StartGame loads it.
 */
#include "scenes/startup/game_start.h"

#include <map>
#include <stdexcept>

#include "base/log.h"
#include "base/main_thread.h"
#include "config/build/build_config_loader.h"
#include "config/build/build_system_settings.h"
#include "config/fire_cache.h"
#include "config/firebase_config.h"
#include "config/tabulon/settings.h"
#include "engine/engine.h"
#include "net/event_processor.h"
#include "platform/http.h"
#include "platform/links.h"
#include "platform/local/event_file.h"
#include "platform/local/local_app_platform.h"
#include "platform/local/local_apple_sign_in.h"
#include "platform/local/local_attribution.h"
#include "platform/local/local_browser.h"
#include "platform/local/local_crash_reporting.h"
#include "platform/local/local_deep_links.h"
#include "platform/local/local_device.h"
#include "platform/local/local_identity.h"
#include "platform/local/local_notification_center.h"
#include "platform/local/local_platform_analytics.h"
#include "platform/local/local_play_games.h"
#include "platform/local/local_product_analytics.h"
#include "platform/local/local_push_messaging.h"
#include "platform/local/local_remote_settings.h"
#include "platform/local/local_rewarded_video.h"
#include "platform/local/local_social_network.h"
#include "platform/local/local_store.h"
#include "platform/local/local_vibration.h"
#include "session/services.h"
#include "shop/ads_manager.h"
#include "ui/ui_settings.h"

namespace sr::startup {

namespace {

constexpr const char* kEventFile = "events.jsonl";
constexpr const char* kPicturePath = "/picture";
// A build collection without a version still lets the forced-update check compare something stable.
constexpr const char* kUnknownVersion = "0.0.0";

// Takes the version of the first build collection. Missing settings and an empty list both end in
// "0.0.0", and the test for them must come first, since front() on an empty vector is undefined.
std::string AppVersion() {
    const auto* global = Util::Global();
    if (!global || global->BuildConfigs.empty()) return kUnknownVersion;
    return global->BuildConfigs.front().Version;
}

// Made on first use and returned by reference, so the constructor, the destructor and Desks() work
// on the same list.
std::vector<SheetDesk*>& LiveDesks() {
    static std::vector<SheetDesk*> desks;
    return desks;
}

// Returns a reference to the pointer itself, so that callers can assign through it as well as read
// it.
LocalNotificationCenter*& LiveNotifications() {
    static LocalNotificationCenter* center = nullptr;
    return center;
}

// What an opened invite link carries: the inviter's id as "sender".
std::map<std::string, std::string> InviteLink(const std::string& invite) {
    // No invite gives an empty map, not a "sender" with an empty id; an invite of "42" gives
    // {"sender": "42"}.
    if (invite.empty()) return {};
    return {{"sender", invite}};
}

}  // namespace

// Members are made in the order they stand here and destroyed in reverse. `events` has to stay
// above the members that are initialised with it.
struct LocalServices::Parts {
    explicit Parts(const std::string& invite) : deepLinks(InviteLink(invite)) {}

    EventFile events{kEventFile};
    LocalAppPlatform appPlatform;
    LocalIdentity identity;
    LocalSocialNetwork social{Util::GetGlobal(Util::ServerPrefix() + "baseUrl", "") + kPicturePath};
    LocalAppleSignIn apple;
    LocalPlayGames playGames;
    LocalPushMessaging push;
    LocalDeepLinks deepLinks;
    LocalStore store;
    LocalRewardedVideo video;
    LocalProductAnalytics productAnalytics{events};
    LocalPlatformAnalytics platformAnalytics{events};
    LocalCrashReporting crashReporting{events};
    LocalAttribution attribution{events};
    LocalDevice device{AppVersion()};
    LocalNotificationCenter notifications;
    LocalVibration vibration{events};
    LocalBrowser browser;
    LocalRemoteSettings remoteSettings;
};

// The pointers handed out do not own anything. They stay valid because the parts live on the heap
// until the destructor is done. Keep one instance at a time: a second would overwrite these
// pointers, and the first to go would null them for both.
LocalServices::LocalServices(const std::string& invite) : _parts(std::make_unique<Parts>(invite)) {
    Parts& p = *_parts;
    Services::appPlatform = &p.appPlatform;
    Services::identity = &p.identity;
    Services::social = &p.social;
    Services::apple = &p.apple;
    Services::playGames = &p.playGames;
    Services::push = &p.push;
    Services::deepLinks = &p.deepLinks;
    Services::store = &p.store;
    Services::productAnalytics = &p.productAnalytics;
    Services::platformAnalytics = &p.platformAnalytics;
    Services::crashReporting = &p.crashReporting;
    Services::attribution = &p.attribution;
    Services::device = &p.device;
    Services::notifications = &p.notifications;
    Services::vibration = &p.vibration;
    LiveNotifications() = &p.notifications;
    LiveDesks() = {&p.social.Sheets(), &p.apple.Sheets(),  &p.playGames.Sheets(), &p.deepLinks.Sheets(),
                   &p.store.Sheets(),  &p.device.Sheets(), &p.video.Sheets(),     &p.browser.Sheets()};
    // The route holds the browser by reference, which is why the destructor replaces it before the
    // parts are freed.
    Links::Route([&browser = p.browser](const std::string& url) { browser.Open(url); });
    AdsManager::Service = &p.video;
    UISettings::Remote = &p.remoteSettings;
    p.appPlatform.Start();
    // Ready at once and with no products: the build settings list none, and a shop that sells names its own.
    p.store.Initialise({});
    // The desktop's cloud services are always there; the answer comes back on the main thread, as a real one would.
    FirebaseConfig::CheckDependencies = [](std::function<void(const std::string&)> done) {
        Corvex::EventProcessor::QueueEvent([done = std::move(done)] { done("available"); });
    };
}

// The body runs before `_parts` is released, so each pointer is cleared while its object still
// exists. A service added to the constructor needs its line here too.
LocalServices::~LocalServices() {
    LiveDesks().clear();
    Links::Route(nullptr);
    LiveNotifications() = nullptr;
    AdsManager::Service = nullptr;
    UISettings::Remote = nullptr;
    FirebaseConfig::CheckDependencies = nullptr;
    Services::appPlatform = nullptr;
    Services::identity = nullptr;
    Services::social = nullptr;
    Services::apple = nullptr;
    Services::playGames = nullptr;
    Services::push = nullptr;
    Services::deepLinks = nullptr;
    Services::store = nullptr;
    Services::productAnalytics = nullptr;
    Services::platformAnalytics = nullptr;
    Services::crashReporting = nullptr;
    Services::attribution = nullptr;
    Services::device = nullptr;
    Services::notifications = nullptr;
    Services::vibration = nullptr;
}

// Hands out a copy of the list, but the desks in it last no longer than the LocalServices that
// owns them.
std::vector<SheetDesk*> LocalServices::Desks() {
    return LiveDesks();
}

LocalNotificationCenter* LocalServices::Notifications() {
    return LiveNotifications();
}

// The addresses and the download hooks are set before the load, because building the first scene
// already reads the client's settings. Throws std::runtime_error when the build settings are
// missing or the first scene is not registered.
void StartGame(Engine& engine, const ServerAddress& server) {
    if (auto* global = Util::Global()) {
        const std::string prefix = Util::ServerPrefix();
        BuildSystemSettings::Put(*global, prefix + "url", server.game);
        BuildSystemSettings::Put(*global, prefix + "baseUrl", server.web);
    } else {
        throw std::runtime_error("the build settings \"BuildConfig\" cannot be read");
    }
    Log::Info("start-up: playing against {} and {}", server.game, server.web);
    // The promo offers' pictures come from the server's web address into the data folder.
    FireCache::Download = [web = server.web](const std::string& path, const std::filesystem::path& file,
                                             std::function<void(bool)> done) {
        // Static, because a transfer outlives the call that starts it; later downloads share the
        // same pair.
        static Http http;
        static Scope transfers;
        // A path of "promo/a.png" is fetched from the web address plus "/promo/a.png". `done` is
        // called on failure as well, with false, so the caller is not left waiting.
        http.Download(transfers, web + "/" + path, file, [path, done = std::move(done)](const HttpResponse& answer) {
            if (!answer.Ok()) Log::Warn("start-up: the picture {} did not come: {}", path, answer.error);
            done(answer.Ok());
        });
    };
    // The developer menu's sheet download, too, comes from the server's web address unless the build names one.
    Tabulon::Settings::Instance().UseGameServer(server.web);
    // Checked before the request, so that a missing scene shows up as an exception here.
    if (!Engine::HasScene(kFirstScene)) throw std::runtime_error(std::string("no scene called ") + kFirstScene);
    engine.LoadSceneAsync(kFirstScene);
}

}  // namespace sr::startup
