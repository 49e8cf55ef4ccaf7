#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "session/sailrace_handler.h"

namespace sr {

class Button;
class Image;
class Label;
class MChest;
class UIElement;

/// The window that celebrates a finished room: the previous, the finished and the next room, the finished room's
/// captain, a title and a share line. It opens when the profile lists a room prize chest and starts the way to
/// the next room when closed: the cabin's cut-scene, the camera's move to the new room and the prize banner.
/// `Block` holds from the window until the prize chest has been handled, and keeps the camera still meanwhile.
class UIRoomCompleted : public SailraceHandler {
public:
    static bool Block;
    /// The prize chest handed to the chest screen in this session: the window does not celebrate it again.
    static std::string HandedPrize;

    // Set by the scene.
    std::vector<SpritePtr> _roomImages;  // one per room number
    Ref<Image> _prevRoom, _completedRoom, _nextRoom, _avatar;
    Ref<Label> _title, _share;
    Ref<Button> _next;
    /// Shares the reached room through the device's share sheet; the window may have none.
    Ref<Button> _shareButton;
    Ref<UIElement> _ui;  // ("CompleteRoom", "Main")

    /// The pictures the window shows for new current room `room` of `rooms`: previous, finished and next; -1
    /// leaves that picture as it was.
    struct Pictures {
        int prev = -1, completed = -1, next = -1;
        friend bool operator==(const Pictures&, const Pictures&) = default;
    };
    [[nodiscard]] static Pictures PicturesFor(int room, int rooms);

    void Show();
    void Hide();
    void ShareFact();

protected:
    void Init() override;
    void Disconnect() override;

private:
    void Activate();
    void Exit();

    Subscription _rateWait;
};

/// The banner with the picture of a finished room's prize chest; its claim button hides it and raises `OnExit`.
class ClaimYouChestBanner : public Component {
public:
    static ClaimYouChestBanner* Instance;
    Event<> OnExit;

    // Set by the scene.
    Ref<Image> _chest;
    Ref<Button> _claim;
    Ref<UIElement> _ui;  // ("ClaimYouChestBanner", "Main")

    void Show(const MChest* chest);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace sr
