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
    /// Cuts the layout's sprites from its pages, in the layout's order: textures uploaded or waiting for their pixels.
    static std::shared_ptr<Atlas> Make(std::string name, const AtlasLayout& layout,
                                       const std::vector<std::shared_ptr<Texture>>& pages);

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
