/*
 * Brings the promo folder in line with the document, then opens the gate that picture requests
 * wait on. LoadPromos collects the wanted names, deletes files that are not among them and
 * downloads what is missing. IsLoadPromos turns true when the last download has answered, and each
 * LoadPromo call waits for that before it reads its file.
 */
#include "config/fire_cache.h"

#include <algorithm>
#include <vector>

#include "base/files.h"
#include "base/log.h"
#include "base/main_thread.h"
#include "base/observable.h"
#include "config/firebase_config.h"
#include "config/game_model.h"
#include "config/records/m_project.h"
#include "config/rx_util.h"
#include "engine/assets/assets.h"

namespace sr {

std::function<void(const std::string&, const std::filesystem::path&, std::function<void(bool)>)> FireCache::Download;
Reactive<bool> FireCache::IsLoadPromos(false);

void FireCache::OnCreate() {
    // The order matters: the names come from the document, and the download needs the cloud
    // services.
    GameModel::Check(*this, [this] { FirebaseConfig::Check(*this, [this] { LoadPromos(); }); });
}

std::filesystem::path FireCache::PromosPath() {
    return DataFolder() / "Promos";
}

// Names are joined to folder and cloud paths, so separators, a drive colon, a null character and
// the two dot names are refused.
bool FireCache::IsPlainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\:") == std::string::npos && name.find('\0') == std::string::npos;
}

void FireCache::LoadPromos() {
    std::vector<std::string> wanted;
    // Skips empty names and duplicates, so a picture shared by two promos is fetched once.
    auto want = [&](const std::string& name) {
        if (!name.empty() && std::find(wanted.begin(), wanted.end(), name) == wanted.end()) wanted.push_back(name);
    };
    if (GameModel::Project) {
        for (const auto& promo : GameModel::Project->Promos) want(promo->Background);
        for (const auto& promo : GameModel::Project->Promos) want(promo->Icon);
    }
    // Dropped before anything is pending, so a bad name cannot hold back the gate.
    std::erase_if(wanted, [](const std::string& name) {
        if (IsPlainName(name)) return false;
        Log::Warn("The promo picture name \"{}\" is no plain file name", name);
        return true;
    });
    const std::filesystem::path folder = PromosPath();
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            // Files are matched without their extension: "sale.png" stands for "sale". A match
            // leaves the wanted list, so after the loop only the missing pictures remain.
            const std::string name = entry.path().stem().string();
            auto it = std::find(wanted.begin(), wanted.end(), name);
            if (it != wanted.end()) {
                wanted.erase(it);
            } else {
                std::filesystem::remove(entry.path(), error);
            }
        }
    } else if (auto made = MakeFolder(folder, true); !made) {
        Log::Warn("{}", made.error);
    }
    if (wanted.empty() || !Download) {
        IsLoadPromos.Set(true);
        return;
    }
    // All names go in before the first request. If they were added one by one, a download that
    // answers at once would empty the set and open the gate too early.
    _pending.insert(wanted.begin(), wanted.end());
    std::weak_ptr<const bool> alive = AliveFlag();
    for (const std::string& name : wanted) {
        Download("Promos/" + name + ".png", folder / (name + ".png"), [this, alive, name](bool) {
            if (alive.expired()) return;
            // The result is ignored: a failed download also counts as answered, so one missing
            // picture does not block the others. LoadPromo logs it when the file cannot be loaded.
            _pending.erase(name);
            if (_pending.empty()) IsLoadPromos.Set(true);
        });
    }
}

void FireCache::LoadPromo(Owner& session, const std::string& name, std::function<void(const SpritePtr&)> callback) {
    if (!IsPlainName(name)) return;
    const std::string address = UriFileScheme + (PromosPath() / (name + ".png")).string();
    // Runs at once or later, but only for the first true value, so one request loads its sprite
    // once.
    RxUtil::IsTrue(Observable<bool>::From(IsLoadPromos))
        .First()
        .Subscribe(session, [&session, address, callback = std::move(callback)](bool) {
            MainThread::Post(session, [&session, address, callback] {
                Assets::LoadSprite(address, session, callback, [address](const std::string& error) {
                    Log::Warn("The promo picture {} cannot be shown: {}", address, error);
                });
            });
        });
}

}  // namespace sr
