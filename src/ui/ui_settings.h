#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace sr {

class Node;
class RemoteSettings;
class UIElement;

/// The settings page: effects and music on or off, the language, the three kinds of push message, the account link,
/// support and the game's pages. It keeps nothing itself: each switch goes to the settings manager, and the page then
/// redraws from what was stored.
class UISettings : public Component {
public:
    // Set by the scene.
    UIElement* _soundOn = nullptr;
    UIElement* _musicOn = nullptr;
    UIElement* _attackNotif = nullptr;
    UIElement* _robberyNotif = nullptr;
    UIElement* _sailraceNotif = nullptr;
    std::vector<Node*> _language;  // a marker per language code
    Node* _onLogined = nullptr;
    Node* _onGuest = nullptr;
    /// Where the subscription page's address is looked up; none opens nothing.
    static RemoteSettings* Remote;

    void SetSFXVolume(float volume);
    void SetMusicVolume(float volume);
    void SetNotificationAttack(bool on);
    void SetNotificationRobbery(bool on);
    void SetNotificationSailrace(bool on);
    void ChangeLanguage(int code);
    void UpdateValue();

    void LoginFacebook();
    void LogOutFacebook();
    void LikeFB();
    void OpenPolicy();
    void OpenTermsOfUse();
    void OpenSubscription();
    void OpenSupport();
    /// Form-encodes `text`, with spaces as "%20".
    [[nodiscard]] static std::string EscapeURL(const std::string& text);
    /// The mail link to support for player `id`.
    [[nodiscard]] static std::string SupportLink(std::int64_t id);
    /// Only web addresses open; anything else (also an empty text) is refused.
    static bool OpenWebPage(const std::string& url);

protected:
    void OnStart() override;
};

}  // namespace sr
