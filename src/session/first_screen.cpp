/*
 * Drives start-up as a chain of callbacks, each step starting the next: store, preload,
 * configuration, version check, main scene, login, ship. The node is kept across scene loads, so
 * its timers and subscriptions last until `Complete` destroys it. `OnSceneLoaded` starts the
 * login, and the signal of `FirstFBConnect` leads from there to `Complete`. Apart from the chain,
 * `OnFrame` eases the progress bar towards whatever the current step has reached.
 */
#include "session/first_screen.h"

#include <algorithm>

#include "base/log.h"
#include "base/random.h"
#include "config/build/build_config_loader.h"
#include "config/game_model.h"
#include "config/settings_manager.h"
#include "engine/animation/tween.h"
#include "engine/assets/asset_loader.h"
#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "platform/services/product_analytics.h"
#include "platform/services/store.h"
#include "session/analyst.h"
#include "session/first_fb_connect.h"
#include "session/force_update.h"
#include "session/login_manager.h"
#include "session/services.h"

namespace sr {

constexpr Seconds kStoreCheck{0.1};
constexpr Seconds kActivationDelay{0.5};
constexpr Seconds kCompleteDelay{0.1};
constexpr Seconds kFadeIn{0.3};
constexpr float kBarSpeed = 4.0f;
constexpr float kPreloadShare = 0.5f;
constexpr float kRndMin = 0.034f;
constexpr float kRndMax = 0.237f;
constexpr float kStartMin = 0.03f;
constexpr float kStartMax = 0.19f;

Reactive<bool> FirstScreen::SceneLoaded{false};
Reactive<bool> FirstScreen::ShipLoaded{false};

void FirstScreen::OnStart() {
    const std::string key = Util::GetGlobal("analytics.apiKey", "");
    if (key.empty()) {
        // The offline game has no analytics key; it plays on without product analytics.
        Log::Warn("analytics: no key is configured; product analytics stay off");
    } else if (auto* analytics = Services::productAnalytics) {
        analytics->SetLogging(true);
        analytics->Init(key);
        // In each pair the first global holds a property's name and the second its value; a pair
        // with either one empty is passed over.
        for (const auto& [name, value] : {std::pair{"abTestKey", "abTestValue"}, {"abTestKey2", "abTestValue2"}}) {
            const std::string property = Util::GetGlobal(name, "");
            const std::string setting = Util::GetGlobal(value, "");
            if (!property.empty() && !setting.empty()) Analyst::Set(property, setting);
        }
        Analyst::LogLoading("Started");
    }
    WaitForStore();
}

void FirstScreen::WaitForStore() {
    if (Util::DevelopmentBuild()) {
        BeginLoading();
        return;
    }
    // A release build does not start before its store can sell.
    Every("StoreCheck", Seconds{0}, kStoreCheck, [this] {
        // A store service that is not set yet counts as not ready, so the check simply runs again
        // after 0.1 seconds.
        if (!Services::store || !Services::store->Initialised().Get()) return;
        Cancel("StoreCheck");
        BeginLoading();
    });
}

void FirstScreen::BeginLoading() {
    _rndProgress = Random::Range(kRndMin, kRndMax);
    // Without this the load of the main scene would take this node away, and with it the rest of
    // start-up.
    GetEngine().KeepAcrossLoads(GetNode());
    GetEngine().sceneLoaded.Subscribe(*this, [this](Scene* const& scene) {
        if (scene) OnSceneLoaded(*scene);
    });
    _preloading = true;
    AssetLoader::LoadText(
        _preload, *this,
        [this](std::string&) {
            _preloading = false;
            LoadSceneMain();
        },
        [this](const std::string& error) {
            _preloading = false;
            // A failed preload goes no further: the main scene is loaded from the success callback
            // alone.
            Log::Error("start-up: the preload of {} failed: {}", _preload, error);
            Analyst::LogLoading("LoadRoomsFailed");
        });
    _startProgress = Random::Range(kStartMin, kStartMax);
}

void FirstScreen::LoadSceneMain() {
    Analyst::LogLoading("LoadSceneMain");
    GameModel::Check(*this, [this] {
        Analyst::LogLoading("ConfigIsLoad");
        ForceUpdate::Check([this] {
            Analyst::LogLoading("ForceUpdateCheckComplete");
            Analyst::LogEvent("session_start");
            (void)SettingsManager::Instance();
            _async = GetEngine().LoadSceneAsync(MainScene);
            // Holds the loaded scene back until the "Activate" timer releases it, half a second
            // later.
            _async->AllowActivation(false);
            // The callback needs its own subscription in order to end it, hence the shared holder.
            // It listens before the scene may activate, because the login that leads to the signal
            // starts in `OnSceneLoaded`.
            auto once = std::make_shared<Subscription>();
            *once = FirstFBConnect::Complete.Subscribe(*this, [this, once] {
                once->Dispose();
                Analyst::LogLoading("CompleteJoinToServer");
                After("Complete", kCompleteDelay, [this] { Complete(); });
            });
            After("Activate", kActivationDelay, [this] {
                if (_async) _async->AllowActivation(true);
            });
        });
    });
}

void FirstScreen::OnSceneLoaded(Scene& scene) {
    // The engine reports other scenes here as well; they must not start a login.
    if (scene.Name() != MainScene) return;
    _mainMasterCanvas = scene.Find(MasterCanvas);
    if (_mainMasterCanvas) {
        // Keeps the game invisible behind the loading screen until `Complete` fades it in.
        _mainMasterCanvas->SetAlpha(0);
    } else {
        Log::Error("start-up: the main scene has no {}", MasterCanvas);
    }
    Analyst::LogLoading("MainSceneIsLoad");
    // Set before the login starts, so that the prompt check after the join finds it true.
    SceneLoaded.Set(true);
    LoginManager::Login();
}

void FirstScreen::Complete() {
    // A second call would add another wait and another fade.
    if (_completing) return;
    _completing = true;
    LoginManager::Show(LoginManager::UiBusy);
    // This wait is the loading screen's own, not the session's: a drop before the ship has loaded must not leave
    // the loading screen up for good.
    auto once = std::make_shared<Subscription>();
    // When the ship has already loaded, the callback runs inside `Subscribe`, while `once` is
    // still empty and disposing it ends nothing. The flag remembers that, and the last line
    // disposes the real subscription.
    auto done = std::make_shared<bool>(false);
    Subscription wait = ShipLoaded.Subscribe(*this, [this, once, done](const bool& loaded) {
        if (!loaded || *done) return;
        *done = true;
        once->Dispose();
        Analyst::LogLoading("ShowMainScene");
        LoginManager::Hide(LoginManager::UiBusy);
        if (_mainMasterCanvas) {
            Animate(*_mainMasterCanvas).Alpha(1.0f, kFadeIn).Unscaled();
        }
        // The node was kept across loads, so it has to remove itself.
        GetNode().Destroy();
    });
    *once = wait;
    if (*done) wait.Dispose();
}

void FirstScreen::OnFrame() {
    const float frame = static_cast<float>(GetEngine().Clock().unscaledDelta.count());
    // A text load tells no completion of its own: while it runs its share of the bar stays at its start.
    if (_preloading) _startProgress = std::max(_startProgress, _preloadDone * kPreloadShare + _rndProgress);
    // The target never falls below the start value, so the bar does not drop back when the scene
    // load begins at zero. Each frame covers a share of the remaining way: from 0.25 towards 0.75
    // with a frame of 0.0625 seconds the factor is 0.25, which gives 0.375 and "37%". The clamp
    // makes a frame of 0.25 seconds or longer land on the target instead of beyond it.
    float target = _startProgress;
    if (_async) target = std::max(_async->progress.Get(), _startProgress);
    const float factor = std::clamp(frame * kBarSpeed, 0.0f, 1.0f);
    const float value = Progress.Get() + (target - Progress.Get()) * factor;
    Progress.Set(value);
    ProgressText.Set(std::to_string(static_cast<int>(value * 100.0f)) + "%");
}

}  // namespace sr
