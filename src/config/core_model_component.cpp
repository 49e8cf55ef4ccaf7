/*
 * Starts the download when the component is created and keeps retrying through the message system
 * when no document can be had. A good text goes to Load; a failure sends a message whose response
 * schedules the next Reload.
 */
#include "base/files.h"
#include "base/main_thread.h"
#include "config/build/build_config_loader.h"
#include "config/core_model.h"
#include "config/message_system.h"
#include "config/www_util.h"

// The download's side of the configuration document, as a component of the first scene.
namespace sr {

namespace {
constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:8080";
}

void CoreModel::OnCreate() {
    Instance = this;
    Url = Util::GetGlobal(Util::ServerPrefix() + "baseUrl", kDefaultBaseUrl) + "/model";
    Reload();
}

void CoreModel::OnDestroy() {
    // A newer component may already have taken over Instance, and its pointer must stay.
    if (Instance == this) Instance = nullptr;
}

std::filesystem::path CoreModel::ModelPath() {
    return DataFolder() / kModelFile;
}

void CoreModel::Reload() {
    // The answers can arrive after the component is gone, so each one that touches it checks this
    // flag first.
    std::weak_ptr<const bool> alive = AliveFlag();
    WWWUtil::LoadCached(
        Url, ModelPath(),
        [alive](const std::string& text) {
            if (!alive.expired()) Load(text);
        },
        [](float value) { OnProgress.Raise(value); },
        [this, alive](const WWWUtil::Failure&) {
            if (alive.expired()) return;
            MessageSystem::Send("CoreModel.BadConnection", {}, [this, alive] {
                if (alive.expired()) return;
                // Unscaled time keeps the retry delay independent of the game's time scale.
                MainThread::After(
                    *this, std::chrono::duration_cast<Seconds>(ReloadTimeOut), [this] { Reload(); },
                    TimeKind::Unscaled);
            });
        },
        &CoreModel::Parses);
}

}  // namespace sr
