#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/reactive.h"
#include "engine/render/sprite.h"
#include "engine/scene/node.h"
#include "protocol/sailrace.fwd.h"
#include "session/sailrace_handler.h"

namespace sr {

class Image;
class Label;
class TextField;
class UIAvatarFB;
class UIElement;

/// The window in which players pick their avatar and change their name ("Personalization", "Main"). It lists the
/// social-network picture, the default picture and the 24 built-in avatars: the first five are free, the others
/// become available once won or bought. Accepting sends what changed. The window also shows the VIP state, and
/// counts the avatars won since they were last looked at.
///
/// While the window is open a game state leaves the name being typed and the tile just chosen alone.
class Personalization : public SailraceHandler {
public:
    static constexpr int DefaultCount = 5;
    static constexpr const char* DefaultIcon = "DefaultIcon";
    static constexpr const char* FacebookTile = "Facebook";

    static Command<> OnAvatarSelected;
    static Command<> OnOkPressed;
    static Reactive<int> NewAvatars;

    /// One avatar tile: a button named after its avatar link, with its picture, background, highlight and badge.
    struct Tile {
        Node* node = nullptr;
        std::string name;
        Image* icon = nullptr;
        Image* background = nullptr;
        Node* light = nullptr;
        Node* badge = nullptr;  // "New"; the social and default tiles have none
        bool purchasable = false;
    };

    // Set by the scene.
    TextField* _nameField = nullptr;
    Node* _saveProgressPart = nullptr;
    UIAvatarFB* _avatar = nullptr;
    Node* _content = nullptr;
    /// Builds a built-in avatar's tile under the container.
    std::function<Tile(Node& content, const std::string& name)> _tileTemplate;
    Tile _facebookTile;
    Tile _defaultTile;
    SpritePtr _fbDefault;
    Node* _okButton = nullptr;
    Node* _loginButton = nullptr;
    Node* _available = nullptr;
    Label* _availableText = nullptr;
    Image* _personalizationButton = nullptr;
    Image* _settingsButton = nullptr;
    Node* _normalBorder = nullptr;
    Node* _vipBorder = nullptr;
    Node* _vipInactive = nullptr;
    Node* _vipActive = nullptr;
    Label* _vipRemainingTime = nullptr;
    Node* _facebookIconMarker = nullptr;
    UIElement* _uiElement = nullptr;

    /// What accepting sends: the name when it differs, the avatar link when it differs; none for no change.
    struct Change {
        std::optional<std::string> name;
        std::optional<std::string> avatar;
    };
    /// `facebookLink` stands in for the social tile's own link.
    [[nodiscard]] static Change Changes(const std::string& typed, const std::optional<std::string>& tile,
                                        const Velmora::Protocol::Profile& profile,
                                        const std::optional<std::string>& facebookLink);
    /// The tile that shows a profile's avatar: the social tile for a web picture of a linked player, the link
    /// itself otherwise (which names no tile for a web picture of anyone else).
    [[nodiscard]] static std::string TileName(const Velmora::Protocol::Profile& profile);
    /// The 1-based number of the first room whose finishing prize holds the avatar; -1 when none does.
    [[nodiscard]] static int AvatarCabin(const std::string& avatar);

    void Select(Tile& tile, bool tapped);
    void Accept();
    void Cancel();
    void Facebook();
    void OpenPersonalizationPage();
    void OpenSettingsPage();
    void HideAvailableTooltip();
    [[nodiscard]] const std::deque<Tile>& Tiles() const { return _tiles; }
    [[nodiscard]] const Tile* Current() const { return _currentAvatar; }

protected:
    void Init() override;
    void AfterStart() override;

private:
    void Register(Tile tile);
    void Changed(const std::shared_ptr<Velmora::Protocol::Profile>& profile, bool fromGameState);
    void DeactivateNotify(Tile& tile);
    void UpdateNewAvatarsCounter();
    [[nodiscard]] bool Free(const Tile& tile) const;
    void ShowOkOrLogin(const Tile& tile);
    void Tabs(bool personalization);

    std::deque<Tile> _tiles;
    Tile* _currentAvatar = nullptr;
    bool _isPersonalizationPage = true;
    bool _seen = false;
};

/// The badge on the HUD's avatar that counts avatars won and not yet looked at.
class PersonalizationNotify : public Component {
public:
    // Set by the scene.
    Node* _root = nullptr;
    Label* _counter = nullptr;

protected:
    void OnCreate() override;
};

}  // namespace sr
