#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"

namespace sr {

class Texture;
using TexturePtr = std::shared_ptr<const Texture>;

/// The pictures of one configured ship: its sprite on the race track and its hull texture.
struct ShipArt {
    std::string Id;
    SpritePtr SpriteSailrace;
    TexturePtr Texture;
};

/// The registry of ship art by ship id. The first one created stays the instance for the whole run; later ones
/// leave it in place. The scene sets the list, which is never empty.
class ShipsManager : public Component {
public:
    static ShipsManager* Instance;

    // Set by the scene.
    std::vector<ShipArt> _ships;

    /// The art of the ship with this id; the first entry when no entry has it.
    [[nodiscard]] const ShipArt& GetShip(std::string_view id) const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sr
