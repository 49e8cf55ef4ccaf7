#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/atlas_layout.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace sr {

/// The sprites of one baked atlas, by name. Its pages are textures, so it is made on the main thread.
class Atlas {
public:
    /// The size a page was drawn at, which the layout's rectangles count in.
    struct PageSize {
        int width = 0;
        int height = 0;
    };

    /// Uploads `pages` (in the layout's order) and cuts the layout's sprites from them. A page may hold less
    /// detail than it was drawn with: `drawn` then gives each page's size as drawn (empty: as the pages stand).
    static std::shared_ptr<Atlas> Make(std::string name, const AtlasLayout& layout,
                                       const std::vector<PixelImage>& pages, const std::vector<PageSize>& drawn = {});

    [[nodiscard]] const std::string& Name() const { return _name; }
    /// The sprite of exactly that name (case counts), or null.
    [[nodiscard]] SpritePtr Find(std::string_view sprite) const;
    [[nodiscard]] const std::vector<SpritePtr>& Sprites() const { return _sprites; }

private:
    std::string _name;
    std::vector<SpritePtr> _sprites;
    std::unordered_map<std::string_view, SpritePtr> _byName;
};

}  // namespace sr
