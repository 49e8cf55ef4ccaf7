#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/scene/ref.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Animator;
class CollectionCardsVFXController;
class Image;
class MChest;
class Owner;
namespace Protocol = Velmora::Protocol;

/// The chest screen: the chest art springs open, then the items come one per tap, each flying to its counter in
/// the HUD as it goes, and the cards of the chest turn over as one group. `Blocked` holds the slot machine and the
/// popup queues from a chest request until the screen has closed; `OnClose` fires 0.5 s after the screen closed,
/// with the chest that closed, and is what a paying feature waits for.
///
/// A chest that arrives while another is shown replaces it. A drop closes the screen as a close would.
class ChestController : public SailraceHandler {
public:
    static ChestController* Instance;
    static Reactive<bool> Blocked;
    static Command<std::shared_ptr<Protocol::Chest>> OnClose;
    /// Raised when an item leaves the screen: its type name, for the flight to the HUD.
    static Command<std::string> OnItemGone;

    /// Opens `id` when the profile holds it: blocks the screen, asks the server for it, and calls `done` at the
    /// next close of the screen, whatever chest closes. Without such a chest `done` runs at once. The wait ends
    /// with `owner` and with the connection.
    static void CheckAndOpenChest(const std::string& id, Owner& owner, std::function<void()> done);
    /// Opens the first pending chest of the profile, when there is one; the caller waits for `OnClose` itself.
    static void CheckAndOpenChest();
    static void Block();

    /// The label an item shows under its picture: "+1,500" for coins, the name of a ship or an avatar, else "+n"
    /// with a count of 0 shown as 1.
    [[nodiscard]] static std::string Label(const Protocol::GameItem& item);
    /// How long a group of `cards` cards stays before it leaves by itself; 0 for a size out of 1..9.
    [[nodiscard]] static Seconds CardGroupTime(int cards);
    /// The animator state the chest opens with: one for quest chests, one for grade and room prizes, one for the
    /// rest and for a chest the configuration does not know.
    [[nodiscard]] static std::string OpeningState(const MChest* chest);
    /// The art name of a chest icon, without its race variant.
    [[nodiscard]] static std::string ArtName(const std::string& icon);

    void OpenChest(std::shared_ptr<Protocol::Chest> chest);
    /// Shows the next item, or closes the screen after the last one.
    void Next();
    /// The screen's tap: skips the chest's opening, or sends the shown item on its way.
    void Continue();
    /// The end of the chest art's opening.
    void ArtOpened();
    /// The end of an item's out-animation: starts its flight and shows the next item, once per shown item.
    void ItemHidden(const std::string& type);
    void Close();
    void StartChestInAnimation();
    void CardInAnimationSound();
    void CardFlipAnimationSound();

    [[nodiscard]] const std::shared_ptr<Protocol::Chest>& Shown() const { return _data; }
    [[nodiscard]] int CurrentItem() const { return _currentShowedItem; }
    [[nodiscard]] bool Open() const { return _open; }

    // Set by the scene.
    Ref<Image> _background;
    Color _defaultColor = Color::White();
    Color _transparentColor = Color::White();
    Ref<Animator> _chestAnimator;
    Ref<Image> _openedChestImage;
    Ref<Image> _closedChestImage;
    /// The portrait item's picture: the portrait of the item's avatar once it has arrived.
    Ref<Image> _avatarImage;
    /// The layout at n - 1 holds a group of n cards.
    std::vector<Ref<CollectionCardsVFXController>> _cardsVFXControllers;

protected:
    void Init() override;
    void Disconnect() override;
    void Destroyed() override;

private:
    void Open(std::shared_ptr<Protocol::Chest> chest);
    void SetArt();
    void ShowCards();
    void WriteLabel(const std::string& type, const Protocol::GameItem& item);
    Routine LogCards(std::vector<int> cards, std::vector<int> rarities);

    std::shared_ptr<Protocol::Chest> _data;
    const MChest* _model = nullptr;
    int _currentShowedItem = -1;
    bool _open = false;
    /// The item on the screen whose leaving moves on; empty while none is.
    std::string _shownType;
    SpritePtr _avatarFrame;
    Subscription _avatarFetch;
};

}  // namespace sr
