/*
 * Checks the cache of promo pictures from a loaded document to files on disk. Fetching needs both
 * the game model and the answer of the Firebase services; then pictures the promos name are kept
 * or fetched, and other files are deleted. Replaced Download and CheckDependencies functions keep
 * the network out, and each RunDue call lets the next stage happen.
 */
#include "config/fire_cache.h"

#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/files.h"
#include "base/main_thread.h"
#include "config/firebase_config.h"
#include "config/game_model.h"
#include "first_scene.h"
#include "temp_folder.h"

namespace sr {
namespace {

TEST(FireCache, KeepsNamedPicturesDeletesTheRestAndFetchesOnlyPlainNames) {
    test::TempFolder folder;
    SetDataFolder(folder.Path());
    folder.Write("Promos/a.png", "a");
    folder.Write("Promos/b.png", "b");
    std::vector<std::string> fetched;
    FireCache::Download = [&](const std::string& remote, const std::filesystem::path& local,
                              std::function<void(bool)> done) {
        fetched.push_back(remote + " -> " + local.filename().string());
        // Reports the end through the queue, so the state between the start and the end of a
        // download can be checked.
        MainThread::Post([done] { done(true); });
    };
    FirebaseConfig::CheckDependencies = [](std::function<void(const std::string&)> answer) {
        // The join means the answer has been given before this returns, yet it takes effect only
        // at the next RunDue.
        std::thread([answer] { answer("available"); }).join();  // the answer comes from another thread
    };

    test::FirstScene first;
    first.Add<FireCache>("FireCache");
    first.Add<FirebaseConfig>("FirebaseConfig");
    first.Activate();
    // "a" is on disk and is kept, "c" is missing and is fetched, "b" is named by no promo and is
    // deleted, and the name with a path in it is passed over.
    ASSERT_TRUE(GameModel::LoadModel(Json::parse(R"({"project": {"promos": [
        {"id": "p1", "background": "a", "icon": "c"}, {"id": "p2", "background": "../../evil", "icon": "a"}]}})")));
    EXPECT_TRUE(fetched.empty());
    MainThread::RunDue();  // the services' answer
    EXPECT_TRUE(FirebaseConfig::IsInit.Get());
    EXPECT_THAT(fetched, testing::ElementsAre("Promos/c.png -> c.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Promos/b.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Promos/a.png"));
    EXPECT_FALSE(FireCache::IsLoadPromos.Get());
    MainThread::RunDue();  // the download's end
    EXPECT_TRUE(FireCache::IsLoadPromos.Get());

    Scope session;
    bool called = false;
    // A name that is not plain gets no callback at all, not even one with a null picture.
    FireCache::LoadPromo(session, "../../evil", [&](const SpritePtr&) { called = true; });
    MainThread::RunDue();
    EXPECT_FALSE(called);
    EXPECT_FALSE(FireCache::IsPlainName(".."));
    EXPECT_FALSE(FireCache::IsPlainName("a/b"));
    EXPECT_TRUE(FireCache::IsPlainName("sale_1"));
}

}  // namespace
}  // namespace sr
