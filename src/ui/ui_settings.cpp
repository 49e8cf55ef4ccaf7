/*
 * Connects the settings page's switches, links and account buttons to the managers behind them.
 * Each setter stores its value and then calls UpdateValue, which reads everything back, so the
 * page shows what was stored. The guest and logged-in views follow the profile instead. Web links
 * pass through OpenWebPage, while the mail link is built by SupportLink.
 */
#include "ui/ui_settings.h"

#include <cctype>
#include <cstdio>

#include "config/game_model.h"
#include "config/localization.h"
#include "config/settings_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/ui_element.h"
#include "net/client.h"
#include "platform/links.h"
#include "platform/services/remote_settings.h"
#include "protocol/sailrace.pb.h"
#include "session/login_manager.h"
#include "session/profile_service.h"

namespace sr {

namespace {

// Volumes are stored as numbers but drawn as a switch: 0.5 still shows as off, 0.51 as on.
constexpr float kOnAbove = 0.5f;
constexpr const char* kSocialPage = "https://sailrace.example/community";
constexpr const char* kPolicy = "https://sailrace.example/privacy";
constexpr const char* kTerms = "https://sailrace.example/terms";
constexpr const char* kSupport = "support@sailrace.example";
constexpr const char* kSubscriptionKey = "Settings.Subscription";

void Set(UIElement* element, bool on) {
    if (!element) return;
    if (on) {
        element->Show();
    } else {
        element->Hide();
    }
}

}  // namespace

RemoteSettings* UISettings::Remote = nullptr;

void UISettings::OnStart() {
    // The guest view stands until a profile arrives; an empty social id then keeps it, and a
    // filled one swaps the two.
    if (_onGuest) _onGuest->SetActive(true);
    if (_onLogined) _onLogined->SetActive(false);
    ProfileService::Current.Subscribe(*this, [this](const ProfileService::ProfilePtr& profile) {
        if (!profile) return;
        const bool guest = profile->socialid().empty();
        if (_onGuest) _onGuest->SetActive(guest);
        if (_onLogined) _onLogined->SetActive(!guest);
    });
    UpdateValue();
    GameModel::Check(*this, [this] { UpdateValue(); });
}

void UISettings::SetSFXVolume(float volume) {
    SettingsManager::Instance().SetSFXVolume(volume);
    UpdateValue();
}
void UISettings::SetMusicVolume(float volume) {
    SettingsManager::Instance().SetMusicVolume(volume);
    UpdateValue();
}
void UISettings::SetNotificationAttack(bool on) {
    SettingsManager::Instance().SetNotificationAttack(on);
    UpdateValue();
}
void UISettings::SetNotificationRobbery(bool on) {
    SettingsManager::Instance().SetNotificationRobbery(on);
    UpdateValue();
}
void UISettings::SetNotificationSailrace(bool on) {
    SettingsManager::Instance().SetNotificationSailrace(on);
    UpdateValue();
}
void UISettings::ChangeLanguage(int code) {
    // The cast checks nothing, so the code must be a LangCode value.
    SettingsManager::Instance().SetLanguage(static_cast<LangCode>(code));
    UpdateValue();
}

void UISettings::UpdateValue() {
    const SettingsManager& settings = SettingsManager::Instance();
    Set(_soundOn, settings.SFXVolume() > kOnAbove);
    Set(_musicOn, settings.MusicVolume() > kOnAbove);
    Set(_attackNotif, settings.NotificationAttack());
    Set(_robberyNotif, settings.NotificationRobbery());
    Set(_sailraceNotif, settings.NotificationSailrace());
    // The language's number is the marker's index: with language 2 only _language[2] is active. A
    // number past the end of the list turns every marker off.
    const int current = static_cast<int>(Localization::CurrentLanguage());
    for (std::size_t i = 0; i < _language.size(); ++i)
        if (_language[i]) _language[i]->SetActive(static_cast<int>(i) == current);
}

void UISettings::LoginFacebook() {
    if (LoginManager::Instance) LoginManager::Instance->SignInWithFacebook(true);
}
void UISettings::LogOutFacebook() {
    if (LoginManager::Instance) LoginManager::Instance->FbLogout();
}
void UISettings::LikeFB() {
    OpenWebPage(kSocialPage);
}
void UISettings::OpenPolicy() {
    OpenWebPage(kPolicy);
}
void UISettings::OpenTermsOfUse() {
    OpenWebPage(kTerms);
}
void UISettings::OpenSubscription() {
    OpenWebPage(Remote ? Remote->Text(kSubscriptionKey, "") : "");
}

bool UISettings::OpenWebPage(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return false;
    return Links::Open(url);
}

void UISettings::OpenSupport() {
    // Calls Links directly, as OpenWebPage would refuse a "mailto:" address.
    Links::Open(SupportLink(Corvex::Client::Id.load()));
}

std::string UISettings::SupportLink(std::int64_t id) {
    // Only the subject is escaped; for id 42 it ends in "%2F%2F%20ID%2042".
    return std::string("mailto:") + kSupport +
           "?subject=" + EscapeURL("Sailrace Dash // Support // ID " + std::to_string(id));
}

std::string UISettings::EscapeURL(const std::string& text) {
    std::string out;
    // Works byte by byte, so in the C locale a UTF-8 "é" becomes "%C3%A9". The bytes are unsigned
    // because std::isalnum is undefined for negative values other than EOF.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '*') {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += "%20";
        } else {
            // Room for the percent sign, two hex digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace sr
