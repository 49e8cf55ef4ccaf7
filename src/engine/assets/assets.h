#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/lifetime.h"
#include "engine/assets/atlas.h"
#include "engine/render/sprite.h"

namespace sr {

/// The game's pictures by address, on the main thread. A sprite address is "atlas/sprite" (a sprite of a baked
/// atlas, "kit/button_green") or the address of a PNG file ("promos/sale.png", "file:///.../a.png"), which becomes a
/// sprite of the whole picture. Loaded atlases stay for the run.
///
/// The `Load` forms never end inside the call (see AssetLoader); the `Get` forms load at once and return null
/// when there is no such thing.
class Assets {
public:
    using Failed = std::function<void(const std::string& error)>;

    static void LoadAtlas(const std::string& name, Owner& owner,
                          std::function<void(const std::shared_ptr<const Atlas>&)> done, Failed failed);
    static void LoadSprite(const std::string& address, Owner& owner, std::function<void(const SpritePtr&)> done,
                           Failed failed);

    /// The atlas of exactly that name (case counts), loading it now when it is not yet; null when there is none.
    static std::shared_ptr<const Atlas> GetAtlas(const std::string& name);
    /// The atlas when it is already loaded, else null.
    static std::shared_ptr<const Atlas> FindAtlas(const std::string& name);
    static SpritePtr GetSprite(const std::string& address);

    /// Chooses, once at the start before any atlas loads, how much detail atlas pages keep for a window of this
    /// size. A window that shows the canvas at half its size or less gets pages of half the size each way (a
    /// quarter of the memory), which it draws as sharp as full pages; a bigger window keeps full pages.
    static void FitToWindow(Vec2 windowPixels);
    /// Keeps in `file` which atlases a start wanted, so that the next start reads just those ahead, in the order
    /// they were wanted: a returning player's first screens want the same. Set before the first atlas loads; an
    /// empty path (the default) remembers nothing.
    static void RememberStartsIn(std::filesystem::path file);
    /// 2 when atlas pages are kept at half their size, else 1.
    [[nodiscard]] static int PageReduction();

    /// A sprite of a whole picture, made into a texture now.
    static SpritePtr SpriteFromPixels(const PixelImage& pixels, std::string name);
};

}  // namespace sr
