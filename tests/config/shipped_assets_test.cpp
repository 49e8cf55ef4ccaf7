/*
 * Reads the real asset folder instead of a test fixture, so these expectations follow the shipped
 * data and change with it. The second test shows that loading a built-in resource depends on the
 * mode chosen last.
 */
#include <gtest/gtest.h>

#include "config/build/build_config_loader.h"
#include "config/config_base.h"
#include "config/localization.h"
#include "config/resources_provider.h"

namespace sr {
namespace {

// The settings, texts and sheets as the game ships them, from the baked asset folder.
TEST(ShippedAssets, FindTheTextsAndSheetsTheyRegisterAndHoldNoSecrets) {
    EXPECT_EQ(Localization::GetLocalizedString("Kit.Close"), "Close");
    EXPECT_EQ(Localization::GetLocalizedString("Kit.Close", LangSection::Sheet1, LangCode::ru), "Закрыть");
    const auto volumes = ConfigBase::GetRange<float>("Volume", 0);
    // This must stop the test on an empty list, because front() on an empty vector is undefined.
    ASSERT_FALSE(volumes.empty());
    EXPECT_FLOAT_EQ(volumes.front(), 0.6f);  // the click, the table's first row

    EXPECT_EQ(Util::GetUser("corvex.token", "none"), "");
    // The loop below dereferences this pointer, so a null has to end the test here.
    ASSERT_NE(Util::Global(), nullptr);
    for (const auto& configuration : Util::Global()->BuildConfigs) {
        EXPECT_TRUE(configuration.KeystorePass.empty());
        EXPECT_TRUE(configuration.KeystoreAliasPass.empty());
    }
    EXPECT_FALSE(Util::DevelopmentBuild());
}

TEST(ResourcesProvider, ReadsBuiltInResourcesOnlyInTheResourceFolderMode) {
    // The variable looks unused, but constructing it sets the mode that the static LoadText
    // follows. Creating `folder` later switches the mode for the same path.
    ResourcesProvider bundle(EResourceMode::Bundle);
    EXPECT_FALSE(ResourcesProvider::LoadText("settings/BuildConfig.json"));
    ResourcesProvider folder(EResourceMode::ResourcesFolder);
    const auto text = ResourcesProvider::LoadText("settings/BuildConfig.json");
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("BuildConfigs"), std::string::npos);
    EXPECT_FALSE(ResourcesProvider::LoadText("settings/none-such.json"));
}

}  // namespace
}  // namespace sr
