#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "base/reactive.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace sr {

/// Keeps the promo pictures of the configuration document as files on the device, fetched once from the cloud
/// file storage; pictures that no promo names any more are deleted at the next start. Picture names come from the
/// downloaded document, so only plain file names are used; any other name counts as a failed download.
class FireCache : public Component {
public:
    static constexpr const char* UriFileScheme = "file://";

    /// Fetches the cloud object `remote` into the file `local`, then answers on the main thread.
    static std::function<void(const std::string& remote, const std::filesystem::path& local,
                              std::function<void(bool ok)> done)>
        Download;
    /// Every promo picture of the current document is on the device.
    static Reactive<bool> IsLoadPromos;

    static std::filesystem::path PromosPath();
    /// Hands the picture of `name` to the callback once the pictures are ready. The wait belongs to `session`, so
    /// a connection drop before then cancels it; a missing picture or a bad name never calls back.
    static void LoadPromo(Owner& session, const std::string& name, std::function<void(const SpritePtr&)> callback);
    /// A name that can stand for a file of its own in the promo folder.
    static bool IsPlainName(const std::string& name);

protected:
    /// Waits for the configuration document and the cloud services, then loads the pictures.
    void OnCreate() override;

private:
    void LoadPromos();

    std::set<std::string> _pending;
};

}  // namespace sr
