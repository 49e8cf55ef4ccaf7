#include "engine/assets/atlas.h"

namespace sr {

std::shared_ptr<Atlas> Atlas::Make(std::string name, const AtlasLayout& layout,
                                   const std::vector<std::shared_ptr<Texture>>& textures) {
    auto atlas = std::make_shared<Atlas>();
    atlas->_name = std::move(name);
    for (const auto& entry : layout.sprites) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = entry.name;
        sprite->texture = textures.at(entry.page);
        sprite->pixels = entry.pixels;
        sprite->pivot = entry.pivot;
        sprite->borders = entry.borders;
        atlas->_sprites.push_back(std::move(sprite));
    }
    // The names live in the sprites, which the atlas keeps, so the map can look them up without copies.
    for (const auto& sprite : atlas->_sprites) atlas->_byName.emplace(sprite->name, sprite);
    return atlas;
}

SpritePtr Atlas::Find(std::string_view sprite) const {
    const auto it = _byName.find(sprite);
    return it == _byName.end() ? nullptr : it->second;
}

}  // namespace sr
