#pragma once

#include <memory>
#include <string>

#include "base/reactive.h"
#include "engine/scene/component.h"

namespace sr {

class Node;
class Scene;
class SceneLoad;

/// The loading screen: it drives the app from launch to the first visible game screen. It starts product
/// analytics, waits for the platform store, preloads one asset, waits for the configuration, checks for a forced
/// update, loads the main scene with its activation held, starts the login once that scene is there, and fades
/// the main canvas in when the first login is complete and the player's ship has loaded. It survives the load of
/// the main scene and destroys itself at the end.
class FirstScreen : public Component {
public:
    static constexpr const char* MainScene = "01_Main";
    static constexpr const char* MasterCanvas = "MasterCanvas";

    /// False until the main scene has loaded.
    static Reactive<bool> SceneLoaded;
    /// Whether the player's own ship has loaded; the ship feature sets it.
    static Reactive<bool> ShipLoaded;

    // Set by the scene.
    /// Address of the asset preloaded before the main scene.
    std::string _preload;

    /// What the bar and its label show; the scene binds them.
    Reactive<float> Progress{0.0f};
    Reactive<std::string> ProgressText{std::string("0%")};

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    void WaitForStore();
    void BeginLoading();
    void LoadSceneMain();
    void OnSceneLoaded(Scene& scene);
    void Complete();

    float _startProgress = 0.03f;
    float _rndProgress = 0;
    bool _preloading = false;
    float _preloadDone = 0;
    std::shared_ptr<SceneLoad> _async;
    Node* _mainMasterCanvas = nullptr;
    bool _completing = false;
};

}  // namespace sr
