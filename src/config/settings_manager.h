#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "config/localization.h"

namespace sr {

/// The player's own settings: language, effects and music volume on the device, and the push kinds switched off,
/// which live on the game server. One instance, made on first use.
///
/// The server side is the session's: it hands the pushed switches in with `TakePushSettings`, and sends the list
/// when `OnDisablePush` is raised.
class SettingsManager {
public:
    static constexpr const char* LanguageCodePref = "LanguageCode";
    static constexpr const char* SFXVolumePref = "SFXVolume";
    static constexpr const char* MusicVolumePref = "MusicVolume";

    /// The UI's sound player: its master volume follows the effects volume. Set before the first `Instance`.
    static std::function<void(float)> SoundPlayerVolume;
    /// Raised with the whole list of switched-off kinds whenever the player flips a switch.
    static Event<std::vector<std::string>> OnDisablePush;

    static SettingsManager& Instance();

    void SetLanguage(LangCode language);
    void SetSFXVolume(float value);
    void SetMusicVolume(float value);
    void SetNotificationAttack(bool on) { SetNotification("Attack", on); }
    void SetNotificationRobbery(bool on) { SetNotification("Robbery", on); }
    void SetNotificationSailrace(bool on) { SetNotification("Sailrace", on); }
    void SetNotification(const std::string& kind, bool on);
    /// The server's push settings; only the first ones of the run are taken.
    void TakePushSettings(const std::vector<std::string>& disabled);

    static void SetSystemLanguage();
    static void LoadLanguage();
    static void LoadSoundAndMusic();

    [[nodiscard]] float SFXVolume() const { return _sfxVolume; }
    [[nodiscard]] float MusicVolume() const { return _musicVolume; }
    [[nodiscard]] LangCode LanguageCode() const { return _languageCode; }
    [[nodiscard]] bool NotificationAttack() const { return IsOn("Attack"); }
    [[nodiscard]] bool NotificationRobbery() const { return IsOn("Robbery"); }
    [[nodiscard]] bool NotificationSailrace() const { return IsOn("Sailrace"); }
    [[nodiscard]] const std::vector<std::string>& Notification() const { return _notification; }

private:
    SettingsManager() = default;
    [[nodiscard]] bool IsOn(const std::string& kind) const;

    static std::unique_ptr<SettingsManager> _instance;
    float _sfxVolume = 1;
    float _musicVolume = 1;
    std::vector<std::string> _notification;
    LangCode _languageCode = LangCode::en;
    bool _pushTaken = false;
};

}  // namespace sr
