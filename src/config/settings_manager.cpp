/*
 * Keeps the player's language, volumes and switched-off push kinds in one lazily made instance.
 * The first Instance call loads the language and volumes from the device preferences, and the
 * setters write each change back at once. Push kinds are not stored on the device: they come in
 * once through TakePushSettings and go out through OnDisablePush.
 */
#include "config/settings_manager.h"

#include <algorithm>

#include "base/text.h"
#include "config/device_prefs.h"

namespace sr {

std::function<void(float)> SettingsManager::SoundPlayerVolume;
Event<std::vector<std::string>> SettingsManager::OnDisablePush;
std::unique_ptr<SettingsManager> SettingsManager::_instance;

SettingsManager& SettingsManager::Instance() {
    if (!_instance) {
        // The instance is stored before the loads because they use it, and SetSystemLanguage calls
        // Instance again; that inner call must find it already set.
        _instance.reset(new SettingsManager());
        LoadLanguage();
        LoadSoundAndMusic();
    }
    return *_instance;
}

void SettingsManager::LoadLanguage() {
    if (!DevicePrefs::Has(LanguageCodePref)) {
        SetSystemLanguage();
        return;
    }
    const std::string code = DevicePrefs::GetString(LanguageCodePref);
    // Any other stored code leaves the language as it was, which is English on a new instance.
    if (code == "ru") {
        _instance->_languageCode = LangCode::ru;
    } else if (code == "en") {
        _instance->_languageCode = LangCode::en;
    }
}

void SettingsManager::LoadSoundAndMusic() {
    // Going through the setters clamps the stored values and also hands the effects volume to the
    // sound player, which is why that callback has to be set beforehand.
    _instance->SetSFXVolume(DevicePrefs::GetFloat(SFXVolumePref).value_or(1.0f));
    _instance->SetMusicVolume(DevicePrefs::GetFloat(MusicVolumePref).value_or(1.0f));
}

void SettingsManager::SetSystemLanguage() {
    Instance().SetLanguage(SystemLanguage() == Language::Ru ? LangCode::ru : LangCode::en);
}

void SettingsManager::SetLanguage(LangCode language) {
    _languageCode = language;
    Localization::SetLanguage(language);
    // The name written here is the text LoadLanguage compares on the next run.
    DevicePrefs::SetString(LanguageCodePref, EnumText::Name(language));
    DevicePrefs::Save();
}

void SettingsManager::SetSFXVolume(float value) {
    // Values outside 0 to 1 are pulled to the nearest end, so 1.4 is kept, played and saved as 1.
    _sfxVolume = std::clamp(value, 0.0f, 1.0f);
    if (SoundPlayerVolume) SoundPlayerVolume(_sfxVolume);
    DevicePrefs::SetFloat(SFXVolumePref, _sfxVolume);
    DevicePrefs::Save();
}

void SettingsManager::SetMusicVolume(float value) {
    _musicVolume = std::clamp(value, 0.0f, 1.0f);
    DevicePrefs::SetFloat(MusicVolumePref, _musicVolume);
    DevicePrefs::Save();
}

void SettingsManager::SetNotification(const std::string& kind, bool on) {
    // The list holds the kinds that are off, so switching on removes an entry and switching off
    // adds one, without duplicates.
    if (on) {
        std::erase(_notification, kind);
    } else if (std::find(_notification.begin(), _notification.end(), kind) == _notification.end()) {
        _notification.push_back(kind);
    }
    // Raised even when the list did not change.
    OnDisablePush.Raise(_notification);
}

void SettingsManager::TakePushSettings(const std::vector<std::string>& disabled) {
    // Later calls are ignored, so they cannot overwrite switches the player has flipped since.
    // Taking the list does not raise OnDisablePush.
    if (_pushTaken) return;
    _pushTaken = true;
    _notification = disabled;
}

// A kind that is not listed counts as on, so an empty list means every kind is on.
bool SettingsManager::IsOn(const std::string& kind) const {
    return std::find(_notification.begin(), _notification.end(), kind) == _notification.end();
}

}  // namespace sr
