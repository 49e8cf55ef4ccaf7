#pragma once

#include <memory>

#include "base/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "protocol/sailrace.fwd.h"

namespace sr {

class Image;

/// The avatar view of every screen that shows a player. It loads the player's picture through the avatar provider,
/// keeps only the picture of the player it shows now, and follows the player's own avatar as it changes.
class UIAvatarFB : public Component {
public:
    using ProfilePtr = std::shared_ptr<Velmora::Protocol::Profile>;

    // Set by the scene.
    SpritePtr _defaultImage;
    Image* _img = nullptr;
    /// Shows the player's own profile, whatever it becomes.
    bool _own = false;

    void LoadAvatar(ProfilePtr profile);
    void SetSprite(SpritePtr sprite);
    /// Shows the default picture and drops the pending load.
    void Dispose();
    /// Loads the shown profile again.
    void Reactivate();
    [[nodiscard]] SpritePtr CurrentIcon() const;
    [[nodiscard]] const ProfilePtr& Shown() const { return _profile; }

protected:
    void OnCreate() override;

private:
    ProfilePtr _profile;
    Subscription _disposable;
};

}  // namespace sr
