/*
 * Checks how the settings singleton starts from stored preferences or the system language,
 * corrects bad volumes, and reports switched-off notifications. Each test prepares its inputs
 * before it calls Instance(), because the start values are what it examines.
 */
#include "config/settings_manager.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "config/device_prefs.h"

namespace sr {
namespace {

TEST(SettingsManager, FirstStartTakesTheSystemLanguageAndStoresItTwice) {
    // A Ukrainian locale is expected to select Russian. The choice must then show up in the device
    // preferences and in LocalizationPrefs.
    setenv("LC_ALL", "uk_UA.UTF-8", 1);
    SettingsManager& settings = SettingsManager::Instance();
    EXPECT_EQ(settings.LanguageCode(), LangCode::ru);
    EXPECT_EQ(DevicePrefs::GetString("LanguageCode"), "ru");
    EXPECT_EQ(LocalizationPrefs::CurrentLanguage(), LangCode::ru);
    EXPECT_FLOAT_EQ(*DevicePrefs::GetFloat("SFXVolume"), 1.0f);
    unsetenv("LC_ALL");
}

TEST(SettingsManager, ClampsStoredVolumesAndFeedsTheSoundPlayer) {
    DevicePrefs::SetString("LanguageCode", "en");
    DevicePrefs::SetFloat("SFXVolume", 1.7f);
    DevicePrefs::SetFloat("MusicVolume", -0.2f);
    // -1 lies outside the volume range, so a later 1.0 proves that the hook was called. The hook
    // is set before Instance() to catch the starting volume.
    float master = -1;
    SettingsManager::SoundPlayerVolume = [&](float v) { master = v; };
    SettingsManager& settings = SettingsManager::Instance();
    EXPECT_FLOAT_EQ(settings.SFXVolume(), 1.0f);
    // The clamped value is also written back: the stored 1.7 becomes 1.0.
    EXPECT_FLOAT_EQ(*DevicePrefs::GetFloat("SFXVolume"), 1.0f);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(master, 1.0f);
    settings.SetSFXVolume(0.25f);
    EXPECT_FLOAT_EQ(master, 0.25f);
}

TEST(SettingsManager, SendsTheWholeListAtEverySwitchAndTakesOnlyTheFirstPush) {
    SettingsManager& settings = SettingsManager::Instance();
    Scope scope;
    std::vector<std::vector<std::string>> sent;
    SettingsManager::OnDisablePush.Subscribe(scope,
                                             [&](const std::vector<std::string>& list) { sent.push_back(list); });
    settings.TakePushSettings({"Attack"});
    // The second list is ignored: Attack stays off and Sailrace stays on.
    settings.TakePushSettings({"Sailrace"});
    EXPECT_FALSE(settings.NotificationAttack());
    EXPECT_TRUE(settings.NotificationSailrace());
    settings.SetNotificationRobbery(false);
    settings.SetNotificationRobbery(false);
    ASSERT_EQ(sent.size(), 2u);
    // Each list names what is switched off in full, not just the latest change. Turning Attack on
    // again therefore leaves "Robbery" alone in the list.
    EXPECT_THAT(sent[1], testing::ElementsAre("Attack", "Robbery"));
    settings.SetNotificationAttack(true);
    EXPECT_THAT(sent.back(), testing::ElementsAre("Robbery"));
}

}  // namespace
}  // namespace sr
