/*
 * Keeps one list of avatar tiles and derives the window's state from it: the highlight, the locks,
 * the "New" badges and the button that accepts or asks for a login. Init builds and registers the
 * tiles, and AfterStart then feeds own-profile and game-state updates into Changed, which redraws
 * everything. Taps go through Select, which either makes a tile current or explains where to get
 * it. Accept compares the current tile and the typed name with the own profile and sends the
 * difference. The badge count leaves through NewAvatars, which the HUD's badge follows without
 * knowing this window.
 */
#include "ui/social/personalization.h"

#include <algorithm>
#include <cctype>

#include "config/device_prefs.h"
#include "config/game_model.h"
#include "config/m_util.h"
#include "config/records/m_chest.h"
#include "config/records/m_game_item.h"
#include "config/records/m_project.h"
#include "config/records/m_ship.h"
#include "engine/ui/ui_element.h"
#include "engine/widgets/button.h"
#include "engine/widgets/image.h"
#include "engine/widgets/label.h"
#include "engine/widgets/text_field.h"
#include "protocol/sailrace.pb.h"
#include "race/sailrace_util.h"
#include "session/analyst.h"
#include "session/avatar_manager.h"
#include "session/game_manager.h"
#include "session/login_manager.h"
#include "session/profile_service.h"
#include "session/ui_avatar_fb.h"

namespace sr {

namespace {

constexpr Seconds kTooltipTime{3};
constexpr float kTooltipLift = 120;
constexpr const char* kWindow = "Personalization";
constexpr const char* kCategory = "Main";
constexpr Color kActiveTab = Color::Hex(0x9aa3b5);

std::string Lower(std::string text) {
    // The character is taken as unsigned because tolower is undefined for negative values, which
    // bytes outside ASCII can have.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

bool IsWebLink(const std::string& link) {
    // The prefix covers both http and https links.
    return link.rfind("http", 0) == 0;
}

std::optional<std::string> FacebookLink(const Protocol::Profile* profile) {
    // A guest's picture link comes from the login, a linked player's from the profile.
    return ProfileService::IsGuest() ? LoginManager::Avatar() : ProfileUtils::FbAvatar(profile);
}

}  // namespace

Command<> Personalization::OnAvatarSelected;
Command<> Personalization::OnOkPressed;
Reactive<int> Personalization::NewAvatars{0};

Personalization::Change Personalization::Changes(const std::string& typed, const std::optional<std::string>& tile,
                                                 const Protocol::Profile& profile,
                                                 const std::optional<std::string>& facebookLink) {
    Change change;
    if (typed != profile.Name()) change.name = typed;
    std::optional<std::string> avatar = tile;
    // The social tile's name is only a marker and is replaced by the real link. Without a link the
    // avatar stays empty, so choosing that tile changes nothing.
    if (avatar && *avatar == FacebookTile) avatar = facebookLink;
    // With the name "Ann" and the avatar "a1", typing "Ann" and choosing "a2" gives no name and
    // the avatar "a2".
    if (avatar && *avatar != profile.Avatar()) change.avatar = avatar;
    return change;
}

std::string Personalization::TileName(const Protocol::Profile& profile) {
    if (IsWebLink(profile.Avatar())) return profile.SocialId().empty() ? "Firebase" : FacebookTile;
    return profile.Avatar();
}

int Personalization::AvatarCabin(const std::string& avatar) {
    if (!GameModel::Project) return -1;
    const auto& rooms = GameModel::Project->Rooms;
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const MChest* prize = rooms[i] ? rooms[i]->UpgradePrize : nullptr;
        if (!prize) continue;
        for (const auto& item : prize->Items) {
            // Rooms without a prize are skipped but still counted: a prize found at index 2 gives
            // room 3 even when the first two have none.
            if (item && item->TypeId == avatar) return static_cast<int>(i) + 1;
        }
    }
    return -1;
}

void Personalization::Init() {
    if (_uiElement == nullptr) _uiElement = GetNode().Get<UIElement>();
    Register(_facebookTile);
    Register(_defaultTile);
    const auto names = AvatarManager::GetNames();
    for (std::size_t i = 0; i < names.size() && _content && _tileTemplate; ++i) {
        Tile tile = _tileTemplate(*_content, names[i]);
        tile.name = names[i];
        // The order of the names decides what is free: indexes 0 to 4 are, and from 5 on a tile
        // must be bought or won.
        tile.purchasable = i >= DefaultCount;
        if (tile.icon) {
            Image* icon = tile.icon;
            // The empty error handler leaves the icon as it is when the picture can't be loaded.
            AvatarManager::RxGet(names[i]).Subscribe(
                *this, [icon](const SpritePtr& sprite) { icon->SetSprite(sprite); }, [](const std::exception_ptr&) {});
        }
        Register(tile);
    }
    if (_uiElement) {
        // The first full showing of a run counts as having looked at every new avatar.
        _uiElement->onInFinish.Subscribe(*this, [this] {
            if (_seen) return;
            _seen = true;
            // Tiles without a lit badge are passed over, so this marks just the avatars shown as
            // new.
            for (Tile& tile : _tiles) DeactivateNotify(tile);
        });
    }
    HideAvailableTooltip();
    GameManager::RxSubscriptionExpireAt.Subscribe(*this, [this](const GameManager::TimeLeft& left) {
        if (_vipRemainingTime) {
            _vipRemainingTime->SetText(MUtil::Tr("Personalization.vip.active") + "  " +
                                       SailraceUtil::RemainingTime(left));
        }
    });
}

void Personalization::AfterStart() {
    // A new own profile resets the name and the choice even while the window is open. The game
    // state below has to respect what the player is doing.
    ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& profile) {
        if (profile) Changed(profile, false);
    });
    GameManager::RxData.Subscribe(*this, [this](const GameManager::Profile&) {
        if (const auto& own = ProfileService::Current.Get()) Changed(own, true);
    });
}

void Personalization::Register(Tile tile) {
    if (!tile.node) return;
    if (tile.name.empty()) tile.name = tile.node->Name();
    if (tile.light) tile.light->SetActive(false);
    if (tile.badge) tile.badge->SetActive(false);
    // The container must keep its elements in place: the button listener and the current avatar
    // hold pointers into it. A deque does so when appending, whereas a vector would move the tiles
    // as it grows.
    _tiles.push_back(tile);
    Tile* registered = &_tiles.back();
    if (auto* button = tile.node->Get<Button>()) {
        button->AddListener(*this, [this, registered] { Select(*registered, true); });
    }
}

bool Personalization::Free(const Tile& tile) const {
    // The social tile is not free although it isn't purchasable either, because an anonymous guest
    // has to log in for it. Select therefore tests both conditions.
    if (tile.name == FacebookTile) return false;
    return !tile.purchasable || GameManager::IsBought(Lower(tile.name));
}

void Personalization::ShowOkOrLogin(const Tile& tile) {
    bool ok = true;
    // Select brings only free or non-purchasable tiles here, so it is the social tile that swaps
    // the accept button for the login button, and only for an anonymous guest.
    if (ProfileService::IsGuest() && LoginManager::IsAnonymous()) ok = Free(tile) || tile.name == DefaultIcon;
    if (_okButton) _okButton->SetActive(ok);
    if (_loginButton) _loginButton->SetActive(!ok);
}

void Personalization::Changed(const std::shared_ptr<Protocol::Profile>& profile, bool fromGameState) {
    // A game state (free energy, say) comes while the player types or picks: what the player does stands.
    const bool keepChoice = fromGameState && _uiElement && _uiElement->Visible();
    if (!keepChoice) {
        if (_okButton) _okButton->SetActive(true);
        if (_loginButton) _loginButton->SetActive(false);
        if (_nameField) _nameField->SetText(profile->Name());
    }
    if (_avatar) _avatar->LoadAvatar(profile);

    if (_facebookIconMarker) _facebookIconMarker->SetActive(false);
    if (Image* icon = _facebookTile.icon) {
        std::optional<std::string> link;
        if (!ProfileService::IsGuest()) {
            link = ProfileUtils::FbAvatar(profile.get());
            if (_facebookIconMarker) _facebookIconMarker->SetActive(true);
        } else if (!LoginManager::IsAnonymous()) {
            link = LoginManager::Avatar();
        }
        // The default picture goes in first: it shows while the link loads, and stays when there
        // is no link or the loading fails.
        icon->SetSprite(_fbDefault);
        if (link) {
            AvatarManager::RxGet(*link).Subscribe(
                *this, [icon](const SpritePtr& sprite) { icon->SetSprite(sprite); }, [](const std::exception_ptr&) {});
        }
    }

    for (const Tile& tile : _tiles) {
        if (!tile.purchasable) continue;
        const bool bought = GameManager::IsBought(Lower(tile.name));
        if (tile.icon) tile.icon->SetGrey(!bought);
        if (tile.background) tile.background->SetGrey(!bought);
    }
    if (_saveProgressPart) _saveProgressPart->SetActive(ProfileService::IsGuest());

    if (!keepChoice) {
        const std::string selected = TileName(*profile);
        // When no tile matches the profile's avatar, the choice stays empty and Accept sends no
        // avatar.
        _currentAvatar = nullptr;
        for (Tile& tile : _tiles) {
            if (tile.light) tile.light->SetActive(tile.name == selected);
            // Not a tap, so this neither logs an event nor clears the tile's badge.
            if (tile.name == selected) Select(tile, false);
        }
    }

    for (const Tile& tile : _tiles) {
        if (!tile.badge) continue;
        // A badge needs a purchasable avatar that is owned and has no entry on the device yet.
        // DeactivateNotify writes that entry.
        tile.badge->SetActive(!DevicePrefs::Has(tile.name) && tile.purchasable &&
                              GameManager::IsBought(Lower(tile.name)));
    }

    const bool vip = GameManager::Subscription() != nullptr;
    if (_vipBorder) _vipBorder->SetActive(vip);
    if (_vipActive) _vipActive->SetActive(vip);
    if (_normalBorder) _normalBorder->SetActive(!vip);
    if (_vipInactive) _vipInactive->SetActive(!vip);
    // The counter reads the badges' active state, so it has to follow the loop that sets them.
    UpdateNewAvatarsCounter();
}

void Personalization::Select(Tile& tile, bool tapped) {
    HideAvailableTooltip();
    const bool free = Free(tile);
    // A locked tile skips this block, so tapping one leaves the earlier choice and its highlight
    // in place.
    if (free || !tile.purchasable) {
        _currentAvatar = &tile;
        for (const Tile& other : _tiles) {
            if (other.light) other.light->SetActive(&other == &tile);
        }
        ShowOkOrLogin(tile);
        if (tapped) {
            DeactivateNotify(tile);
            OnAvatarSelected.Execute();
            Analyst::LogEvent("ui_person_ava", Json{{"availability", "free"}, {"id", tile.name}});
        }
        return;
    }
    // Without a tap, a locked tile gives no tooltip: a mere refresh of the window must not open
    // one.
    if (!tapped) return;
    Analyst::LogEvent("ui_person_ava", Json{{"availability", "locked"}, {"id", tile.name}});
    const int room = AvatarCabin(tile.name);
    if (_availableText) {
        // Without a room that gives the avatar, the text names no room number.
        _availableText->SetText(room == -1 ? MUtil::Tr("Personalization.prize.avatars")
                                           : MUtil::Tr("Personalization.quest.avatars", room));
    }
    if (_available) {
        if (tile.icon) {
            // Above the tile, and wholly inside the window.
            _available->SetWorldPosition(tile.icon->GetNode().WorldPosition());
            // Read only after the world position is set, so that the lift and the clamp start from
            // the tile's place.
            Vec2 at = _available->AnchoredPosition();
            at.y += kTooltipLift;
            if (const Node* parent = _available->Parent()) {
                // Half the spare width on either side: a parent 1000 wide and a tooltip 400 wide
                // allow -300 to 300. A tooltip wider than its parent gives 0 and is centred, which
                // also keeps the clamp's bounds in order.
                const float room = std::max(0.0f, (parent->Size().x - _available->Size().x) / 2);
                at.x = std::clamp(at.x, -room, room);
            }
            _available->SetAnchoredPosition(at);
        }
        _available->SetActive(true);
        _available->SetAsLastSibling();
    }
    // The timer of an earlier tap is dropped first, so each tooltip gets its full three seconds.
    // The call is qualified because this class has a Cancel of its own that hides the base's.
    Component::Cancel("Tooltip");
    After("Tooltip", kTooltipTime, [this] { HideAvailableTooltip(); });
}

void Personalization::Accept() {
    if (_uiElement) _uiElement->Hide();
    const auto& profile = ProfileService::Current.Get();
    if (!profile) return;
    std::optional<std::string> tile;
    // Taken by name, since Changes compares links and knows nothing of tiles.
    if (_currentAvatar) tile = _currentAvatar->name;
    const Change change =
        Changes(_nameField ? _nameField->Text() : profile->Name(), tile, *profile, FacebookLink(profile.get()));
    // Goes out even when neither the name nor the avatar differs, but not without an own profile.
    OnOkPressed.Execute();
    // The server answers with the new own profile; nothing waits for the result itself.
    (void)ProfileService::Change(change.name, change.avatar);
}

void Personalization::Cancel() {
    UIElements::Current().Hide(kWindow, kCategory);
}

void Personalization::Facebook() {
    if (_uiElement) _uiElement->Hide();
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}

void Personalization::Tabs(bool personalization) {
    // The flag starts as true, so the first call for the main page does nothing. It relies on that
    // page being the one shown at the start.
    if (_isPersonalizationPage == personalization) return;
    _isPersonalizationPage = personalization;
    if (_personalizationButton) _personalizationButton->color = personalization ? kActiveTab : Color::White();
    if (_settingsButton) _settingsButton->color = personalization ? Color::White() : kActiveTab;
    auto& elements = UIElements::Current();
    elements.Hide(personalization ? "PersonalizationSettings" : "PersonalizationMain", kCategory);
    elements.Show(personalization ? "PersonalizationMain" : "PersonalizationSettings", kCategory);
}

void Personalization::OpenPersonalizationPage() {
    Tabs(true);
}

void Personalization::OpenSettingsPage() {
    Tabs(false);
}

void Personalization::HideAvailableTooltip() {
    if (_available) _available->SetActive(false);
}

void Personalization::DeactivateNotify(Tile& tile) {
    // A tile without a lit badge leaves no entry on the device, so tapping a locked avatar doesn't
    // use up the badge it gets once it is won.
    if (!tile.badge || !tile.badge->ActiveSelf()) return;
    DevicePrefs::SetInt(tile.name, 1);
    DevicePrefs::Save();
    tile.badge->SetActive(false);
    UpdateNewAvatarsCounter();
}

void Personalization::UpdateNewAvatarsCounter() {
    // Counted afresh from the tiles each time, so the number can't drift from the badges on show.
    const auto on = std::count_if(_tiles.begin(), _tiles.end(),
                                  [](const Tile& tile) { return tile.badge && tile.badge->ActiveSelf(); });
    NewAvatars.Set(static_cast<int>(on));
}

void PersonalizationNotify::OnCreate() {
    Personalization::NewAvatars.Subscribe(*this, [this](const int& count) {
        // At zero the whole badge is hidden rather than showing a 0.
        if (_root) _root->SetActive(count > 0);
        if (_counter) _counter->SetText(std::to_string(count));
    });
}

}  // namespace sr
