#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <unistd.h>

#include "base/files.h"
#include "config/firebase_config.h"
#include "engine/engine_fixture.h"
#include "engine/ui/ui_element.h"
#include "net/client.h"
#include "net/storage_handler.h"
#include "platform/local/local_app_platform.h"
#include "platform/local/local_identity.h"
#include "platform/preferences.h"
#include "server/local_server.h"
#include "session/game_manager.h"
#include "session/invite_manager.h"
#include "session/login_manager.h"
#include "session/profile_service.h"
#include "session/services.h"

namespace sr::testing {

/// The first scene's managers, the login windows and the local stand-ins against the real local server on
/// loopback. Frames run on the engine's clock; each also waits a little, since real bytes need real time.
class SessionLoginTest : public EngineTest {
protected:
    static constexpr const char* kCategory = "LoginManager";

    void SetUp() override {
        _folder =
            std::filesystem::temp_directory_path() / ("session-login-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        SetDataFolder(_folder);
        Preferences::UseFolder(_folder);

        server::ServerOptions options;
        options.port = 0;
        options.httpPort = 0;
        options.dataDir = _folder / "server-data";
        options.contentDir = SAILRACE_CONTENT_DIR;
        options.seed = 11;
        _server = server::LocalServer::Start(options);

        _identity = std::make_unique<LocalIdentity>();
        Services::identity = _identity.get();
        FirebaseConfig::CheckDependencies = [](std::function<void(const std::string&)> done) { done("available"); };
    }

    void TearDown() override {
        EngineTest::TearDown();
        Services::identity = nullptr;
    }

    /// Builds the first scene: the client and the managers, then the login manager, then the windows.
    void BuildFirstScene() {
        Scene& scene = engine.NewScene("First");
        Node& root = scene.AddRoot("Managers");
        Corvex::ClientSettings settings;
        settings.url = "tcp://127.0.0.1:" + std::to_string(_server->Ports().game);
        settings.baseUrl = "http://127.0.0.1:" + std::to_string(_server->Ports().http);
        client = &root.Add<Corvex::Client>(settings, &Preferences::Device());
        root.Add<FirebaseConfig>();
        login = &root.Add<LoginManager>();
        root.Add<Corvex::StorageHandler>();
        root.Add<GameManager>();
        root.Add<ProfileService>();
        root.Add<InviteManager>();
        Node& windows = scene.AddRoot("LoginWindows");
        for (const char* name :
             {"FirstLogin", "Welcome", "FbConnect", "FbConnectFail", "NoConnection", "ForceUpdate", "Busy"}) {
            auto& element = windows.AddChild(name).Add<UIElement>();
            element.name = name;
            element.category = kCategory;
        }
        scene.Activate();
        // Persistent, as the first scene's managers are: the main scene's load keeps them.
        engine.KeepAcrossLoads(root);
        engine.KeepAcrossLoads(windows);
    }
    /// The first scene as the main scene's load leaves it: the login has begun.
    void StartFirstScene() {
        BuildFirstScene();
        Frame();
        LoginManager::Login();
    }

    bool Shown(const char* name) { return engine.GetUIElements().IsVisible(name, kCategory); }

    void Frame() {
        engine.Step(Seconds{1.0 / 30});
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    /// Frames until `done` holds, for at most `limit` of real time.
    template <class Pred>
    bool Until(Pred done, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            Frame();
        }
        return true;
    }
    /// A session that has joined and closed its busy overlay and login windows.
    bool Settled() {
        return Corvex::Client::IsCompleteJoin.Get() && ProfileService::Current.Get() && !Shown("Busy") &&
               !Shown("FirstLogin") && !Shown("NoConnection");
    }

    std::filesystem::path _folder;
    std::unique_ptr<server::LocalServer> _server;
    std::unique_ptr<LocalIdentity> _identity;
    Corvex::Client* client = nullptr;
    LoginManager* login = nullptr;
    Scope _scope;
};

}  // namespace sr::testing
