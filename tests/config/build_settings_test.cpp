/*
 * Checks how build settings are read from JSON assets, overlaid with user choices and local
 * secrets, and then looked up through Util, and how the global objects listed in an asset are
 * created. Each test that touches files points the data folders at its own temporary folder before
 * anything is loaded. Scenes are real: adding a component and calling Activate runs its creation
 * hooks, and Engine::Step carries out what takes effect a frame later, such as removals and scene
 * changes.
 */
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "config/build/build_config_loader.h"
#include "config/build/global_objects.h"
#include "config/dont_destroy.h"
#include "engine/engine.h"
#include "expect_log.h"
#include "first_scene.h"
#include "temp_folder.h"

namespace sr {
namespace {

TEST(BuildSystemSettings, TakesTheFirstEntryOfAKeyAndParsesStrictly) {
    UserSettings holder;
    // The key "k" is there twice on purpose: Get and Put use the first entry, while Delete has to
    // remove both, or Contains would still find the second.
    holder.Other = {{"k", "1"}, {"k", "2"}, {"flag", " True "}, {"empty", ""}, {"bad", "yes"}};
    EXPECT_EQ(BuildSystemSettings::Get(holder, "k", "d"), "1");
    BuildSystemSettings::Put(holder, "k", "3");
    EXPECT_EQ(holder.Other[0].Value, "3");
    EXPECT_EQ(holder.Other[1].Value, "2");
    // Surrounding spaces and letter case do not matter for a flag.
    EXPECT_TRUE(BuildSystemSettings::GetBool(holder, "flag", false));
    // An empty value counts as not set and gives the default, while a text that is no boolean
    // throws instead of quietly giving it.
    EXPECT_TRUE(BuildSystemSettings::GetBool(holder, "empty", true));
    EXPECT_THROW(BuildSystemSettings::GetBool(holder, "bad", false), std::invalid_argument);
    EXPECT_EQ(BuildSystemSettings::GetInt(holder, "k", 0), 3);
    BuildSystemSettings::Delete(holder, "k");
    EXPECT_FALSE(BuildSystemSettings::Contains(holder, "k"));
    // A key that is not there yet is appended at the end.
    BuildSystemSettings::Put(holder, "new", "v");
    EXPECT_EQ(holder.Other.back().Key, "new");
}

TEST(BuildConfigCollection, SelectsTheFirstConfigurationForMinusOne) {
    BuildConfigCollection collection;
    EXPECT_THROW(collection.GetCurrentConfiguration(), std::out_of_range);
    collection.BuildConfigs.resize(2);
    collection.BuildConfigs[1].Name = "second";
    // CurrentConfigIndex is still untouched here, and its starting value picks the first element.
    // An index equal to the size throws, as does any selection from an empty collection.
    EXPECT_EQ(&collection.GetCurrentConfiguration(), &collection.BuildConfigs[0]);
    collection.CurrentConfigIndex = 1;
    EXPECT_EQ(collection.GetCurrentConfiguration().Name, "second");
    collection.CurrentConfigIndex = 2;
    EXPECT_THROW(collection.GetCurrentConfiguration(), std::out_of_range);
    // Each new configuration gets an Id of its own, 36 characters long.
    EXPECT_EQ(collection.BuildConfigs[0].Id.size(), 36u);
    EXPECT_NE(collection.BuildConfigs[0].Id, collection.BuildConfigs[1].Id);
}

TEST(BuildConfigLoader, AbsentAssetsGiveTheDefaults) {
    test::TempFolder folder;
    SetAppDataFolder(folder.Path());
    EXPECT_EQ(BuildConfigLoader::LoadCollection(), nullptr);
    EXPECT_EQ(BuildConfigLoader::LoadConfiguration(), nullptr);
    // With no asset loaded, lookups return the caller's fallback, and the loader makes no holder
    // for global objects.
    EXPECT_EQ(Util::GetGlobal("corvex.baseUrl", "http://127.0.0.1:8080"), "http://127.0.0.1:8080");
    EXPECT_FALSE(Util::DevelopmentBuild());
    EXPECT_EQ(Util::ServerPrefix(), "corvex.");
    test::FirstScene first;
    first.Add<BuildConfigLoader>("Loader");
    first.Activate();
    EXPECT_EQ(first.engine.Find(GlobalObjects::kHolderName), nullptr);
}

TEST(BuildConfigLoader, SecretsComeFromTheLocalFileOrTheEnvironmentAndTheUserIndexWins) {
    test::TempFolder folder;
    SetAppDataFolder(folder.Path() / "assets");
    SetDataFolder(folder.Path() / "data");
    folder.Write("assets/settings/BuildConfig.json", R"({"CurrentConfigIndex": 0,
        "Other": [{"Key": "corvex.test.baseUrl", "Value": "http://127.0.0.1:9"}],
        "BuildConfigs": [{"Name": "a", "KeystorePass": ""}, {"Name": "b", "Platform": "iOS"}]})");
    // The user's index 1 replaces the collection's 0, so "b" becomes the current configuration.
    // The "corvex.test" flag switches the server prefix, which is why the base URL is found under
    // "corvex.test." further down.
    folder.Write("assets/settings/UserConfig.json", R"({"CurrentConfigIndex": 1, "DevelopmentBuild": true,
        "Other": [{"Key": "corvex.test", "Value": "true"}, {"Key": "corvex.token", "Value": ""}]})");
    // Fills values that the assets leave empty: the keystore password comes from here, but for the
    // token the environment variable set below takes precedence over this file.
    folder.Write("data/local-settings.json", R"({"KeystorePass": "from-file", "corvex.token": "file-token"})");
    // Must be in place before Activate, when the loader starts its work, and is removed at the end
    // so that later tests in the process do not see it.
    setenv("SAILRACE_CORVEX_TOKEN", "env-token", 1);
    test::FirstScene first;
    first.Add<BuildConfigLoader>("Loader");
    // A second loader in the scene gives way to the first; its node is gone after one frame.
    Node& second = first.root.AddChild("Second");
    second.Add<BuildConfigLoader>();
    first.Activate();
    first.engine.Step(Seconds{1.0 / 30});
    EXPECT_EQ(first.root.Find("Second"), nullptr);

    EXPECT_EQ(Util::GetUser("corvex.token", ""), "env-token");
    EXPECT_EQ(Util::Global()->BuildConfigs[0].KeystorePass, "from-file");
    EXPECT_TRUE(Util::DevelopmentBuild());
    EXPECT_EQ(Util::GetGlobal(Util::ServerPrefix() + "baseUrl", ""), "http://127.0.0.1:9");
    // Lookups want the exact key: the asset holds only the prefixed one, so the fallback comes
    // back.
    EXPECT_EQ(Util::GetGlobal("corvex.baseUrl", "none"), "none");

    Scope scope;
    int quits = 0;
    BuildConfigLoader::QuitRequested.Subscribe(scope, [&] { ++quits; });
    ExpectLoggedErrors wrong({"Big trouble wrong platform!"});
    // Configuration "b" asks for iOS, which is not the platform running the test. Current still
    // returns it, but logs the error and raises QuitRequested once.
    EXPECT_EQ(Util::Current()->Name, "b");
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(wrong.Count(), 1);
    unsetenv("SAILRACE_CORVEX_TOKEN");
}

// A template that leaves its top node misplaced and asleep, as a scene factory may.
Node& Asleep(Node& parent) {
    Node& top = parent.AddChild("made");
    // Loading has to undo both this offset and the sleep below, which the next test checks on
    // every child.
    top.SetAnchoredPosition({40, 40});
    top.SetActive(false);
    return top;
}

std::vector<std::string> ChildNames(const Node& node) {
    std::vector<std::string> names;
    for (const auto& child : node.Children()) names.push_back(child->Name());
    return names;
}

TEST(GlobalObjects, AreMadeOnceUnderOneHolderThatOutlivesSceneLoads) {
    test::TempFolder folder;
    SetAppDataFolder(folder.Path());
    // The empty name is skipped and the others keep their order, so the holder ends up with two
    // children.
    folder.Write("settings/GlobalObjects.json", R"({"Objects": ["Sound", "", "Client"]})");
    GlobalObjects::Register("Sound", Asleep);
    GlobalObjects::Register("Client", Asleep);
    Engine::RegisterScene("Next", [](Scene& scene) { scene.AddRoot("Late").Add<DontDestroy>(); });
    test::FirstScene first;
    first.Add<BuildConfigLoader>("Loader");
    first.Activate();
    // The holder must have one child per name after this call, even if the loader has already made
    // them.
    GlobalObjects::Load(first.engine);

    const Node* holder = first.engine.Find(GlobalObjects::kHolderName);
    ASSERT_NE(holder, nullptr);
    EXPECT_THAT(ChildNames(*holder), testing::ElementsAre("Sound", "Client"));
    for (const auto& made : holder->Children()) {
        EXPECT_TRUE(made->ActiveSelf());
        EXPECT_EQ(made->AnchoredPosition(), Vec2(0, 0));
    }
    first.engine.LoadSceneAsync("Next");
    // The scene change is asynchronous and needs frames to finish. The missing "Root" proves that
    // it happened, and the equal address below that the holder is the same node, not a new one.
    for (int frame = 0; frame < 3; ++frame) first.engine.Step(Seconds{1.0 / 30});
    EXPECT_EQ(first.engine.Find("Root"), nullptr);
    EXPECT_EQ(first.engine.Find(GlobalObjects::kHolderName), holder);
    EXPECT_EQ(first.engine.Find("Late"), nullptr) << "a second persistent root removes itself";
}

TEST(GlobalObjects, AnUnknownTemplateIsReportedAndTheNextLoadStartsAfresh) {
    test::TempFolder folder;
    SetAppDataFolder(folder.Path());
    folder.Write("settings/GlobalObjects.json", R"({"Objects": ["Sound", "Radio"]})");
    GlobalObjects::Register("Sound", Asleep);
    test::FirstScene first;
    first.Activate();
    // "Sound" has a template but "Radio" has none, so the load fails partway through the list.
    EXPECT_THROW(GlobalObjects::Load(first.engine), std::runtime_error);
    // One frame clears away what the failed load made. Without that, the repeated load could find
    // a holder and stop, or add to a half-filled one.
    first.engine.Step(Seconds{1.0 / 30});
    EXPECT_EQ(first.engine.Find(GlobalObjects::kHolderName), nullptr);

    GlobalObjects::Register("Radio", Asleep);
    GlobalObjects::Load(first.engine);
    const Node* holder = first.engine.Find(GlobalObjects::kHolderName);
    ASSERT_NE(holder, nullptr);
    EXPECT_THAT(ChildNames(*holder), testing::ElementsAre("Sound", "Radio"));
}

TEST(UserSettings, StoresTheBuildTimeOneHourEarlier) {
    UserSettings user;
    user._buildTime = "18-12-2026 02:03:04";
    // Reading and storing are not mirror images: storing what was just read moves the text back by
    // one hour, from 02:03:04 to 01:03:04.
    const auto ticks = user.BuildDateTime();
    ASSERT_TRUE(ticks);
    user.BuildDateTime(*ticks);
    EXPECT_EQ(user._buildTime, "18-12-2026 01:03:04");
    // The text must be day-month-year with dashes and a time; other forms give no value instead of
    // an exception.
    user._buildTime = "18/12/2026";
    EXPECT_FALSE(user.BuildDateTime());
}

}  // namespace
}  // namespace sr
