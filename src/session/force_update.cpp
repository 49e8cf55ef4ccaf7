/*
 * Compares the required version with the app's own as plain text, then either lets start-up go on
 * or leaves it at the update window.
 */
#include "session/force_update.h"

#include "base/log.h"
#include "config/build/build_config_loader.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "platform/links.h"
#include "platform/services/device.h"
#include "session/analyst.h"
#include "session/login_manager.h"
#include "session/services.h"

namespace sr {

void ForceUpdate::Check(const std::function<void()>& callback) {
    const std::string required =
        GameModel::Project && GameModel::Project->Version ? *GameModel::Project->Version : std::string();
    const std::string mine = Services::device ? Services::device->AppVersion() : std::string();
    // Only identical text matches: "1.2" and "1.2.0" differ. Without a device service `mine` is
    // empty, so any required version brings up the window.
    if (required.empty() || required == mine) {
        callback();
        return;
    }
    Log::Info("start-up: the configuration asks for version {}, this is {}", required, mine);
    Analyst::LogLoading("ForceUpdateShow");
    LoginManager::Show(UiForceUpdate);
}

void ForceUpdate::Activate() {
    Analyst::LogLoading("ForceUpdateActivate");
    if (!Links::Open(Util::StorePage()))
        Log::Warn("force update: the store page {} cannot be opened", Util::StorePage());
}

}  // namespace sr
