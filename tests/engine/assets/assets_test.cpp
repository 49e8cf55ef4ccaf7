/*
 * Runs the asset front end against the baked files: atlases, sprites, single pictures, texture
 * pages and texts. Direct calls such as GetAtlas answer at once, the Load calls answer when Settle
 * or RunDue pumps the main thread, and reading ahead and page uploads go on over later pumps of
 * the same queue. The asset functions are static and keep state between calls, so the record of a
 * start has to be set before the first atlas is asked for. Tests that wait for this background
 * work pump in bounded loops, so a stall ends in a failed check.
 */
#include "engine/assets/assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "base/files.h"
#include "base/main_thread.h"
#include "engine/assets/asset_loader.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/pixel_decoder.h"
#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/screen.h"

namespace sr {
namespace {

// Workers first, then the queue: the answers are posted by the work that WaitIdle waits for.
void Settle() {
    AssetLoader::WaitIdle();
    MainThread::RunDue();
}

// These read the kit atlas that the build bakes (SAILRACE_ASSETS points at it).
TEST(Assets, FindsAtlasesAndSpritesByExactNameAndNullOtherwise) {
    const auto kit = Assets::GetAtlas("kit");
    ASSERT_TRUE(kit) << "no kit atlas in " << AssetPaths::Root();
    // Compares pointers, so the second call must return the same atlas object and not an equal
    // one.
    EXPECT_EQ(Assets::GetAtlas("kit"), kit) << "an atlas loads once";
    EXPECT_EQ(Assets::GetAtlas("Kit"), nullptr);
    EXPECT_EQ(Assets::GetAtlas("none-such"), nullptr);

    const SpritePtr button = kit->Find("button_green");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->name, "button_green");
    EXPECT_TRUE(button->borders.Any()) << "buttons stretch by nine-slice";
    EXPECT_EQ(button->Size(), Vec2(220, 132));
    EXPECT_EQ(kit->Find("Button_Green"), nullptr);
    // An address is the atlas name, a slash and the sprite name. It leads to the very sprite
    // object that Find returns.
    EXPECT_EQ(Assets::GetSprite("kit/icon_coin"), kit->Find("icon_coin"));
    EXPECT_EQ(Assets::GetSprite("kit/none-such"), nullptr);
    EXPECT_EQ(Resources::Sprite("kit/badge_dot"), kit->Find("badge_dot"));
}

TEST(Assets, LoadsSpritesLaterAndFailsForWhatIsMissing) {
    Scope scope;
    std::vector<std::string> heard;
    // The address is captured by value in the failure callback, because the parameter is gone by
    // the time a pump runs it.
    auto listen = [&](const std::string& address) {
        Assets::LoadSprite(
            address, scope, [&](const SpritePtr& s) { heard.push_back("got " + s->name); },
            [&heard, address](const std::string&) { heard.push_back("failed " + address); });
    };
    // Four kinds of address: a name missing from its atlas, a sprite in an atlas, a picture file,
    // and one without a slash. Failures and successes are heard in the order asked.
    listen("kit/star_none");
    listen("kit/icon_star");
    listen("atlases/kit_0.png");
    listen("no-slash");
    EXPECT_TRUE(heard.empty()) << "nothing ends inside the call";
    Settle();
    EXPECT_EQ(heard, (std::vector<std::string>{"failed kit/star_none", "got icon_star", "got atlases/kit_0.png",
                                               "failed no-slash"}));
}

TEST(Assets, APictureFileBecomesASpriteOfItsWholeSize) {
    const SpritePtr page = Assets::GetSprite("atlases/kit_0.png");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->texture);
    // The sprite's rectangle covers the full texture, starting at 0, 0.
    EXPECT_EQ(page->pixels,
              (Rect{0, 0, static_cast<float>(page->texture->Width()), static_cast<float>(page->texture->Height())}));
    EXPECT_EQ(Assets::GetSprite("atlases/none.png"), nullptr);
}

TEST(Assets, KeepsPagesAtHalfDetailOnlyForAWindowAtHalfTheCanvasOrLess) {
    // A reduction of 2 means half detail. 540 x 960 gets it and 600 x 960 does not: at the same
    // height, the extra width would show the missing detail.
    const struct {
        Vec2 window;
        int reduction;
    } cases[] = {{{540, 960}, 2}, {{540, 720}, 2}, {{400, 960}, 2}, {{1080, 1920}, 1},
                 {{600, 960}, 1}, {{720, 960}, 1}, {{1080, 960}, 1}};
    for (const auto& c : cases) {
        Assets::FitToWindow(c.window);
        EXPECT_EQ(Assets::PageReduction(), c.reduction) << c.window.x << "x" << c.window.y;
    }

    // A page at half detail measures as drawn: sprites keep their sizes and their place on it.
    Assets::FitToWindow({540, 960});
    const auto kit = Assets::GetAtlas("kit");
    ASSERT_TRUE(kit);
    const SpritePtr button = kit->Find("button_green");
    ASSERT_TRUE(button);
    // The same size as at full detail, so layouts do not depend on the window.
    EXPECT_EQ(button->Size(), Vec2(220, 132));
    const SpritePtr page = Assets::GetSprite("atlases/kit_0.png");
    ASSERT_TRUE(page);
    EXPECT_EQ(button->texture->Width(), page->texture->Width()) << "a picture file is never reduced";
    EXPECT_EQ(button->texture->Height(), page->texture->Height());
    // The fit is static state and outlives this test, so the full canvas size is put back for
    // those that follow.
    Assets::FitToWindow({Screen::kCanvasWidth, Screen::kReferenceHeight});
}

TEST(Assets, AtlasesReadAheadServeTheScreenAndLoadAgainOnceDropped) {
    // The first atlas asked for starts the others; one asked for at once comes from what was read ahead.
    ASSERT_TRUE(Assets::GetAtlas("kit"));
    const auto hud = Assets::GetAtlas("hud");
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->Find("avatar_default"));
    // Frames pass until what no screen claimed is dropped; an atlas asked for then is read again, whole.
    for (int frame = 0; frame < 6000 && MainThread::PendingCount() > 0; ++frame) {
        MainThread::RunDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(MainThread::PendingCount(), 0u) << "the reading ahead settles";
    const auto items = Assets::GetAtlas("items");
    ASSERT_TRUE(items);
    EXPECT_FALSE(items->Sprites().empty());
    Scope scope;
    std::shared_ptr<const Atlas> later;
    // The later form has to bring a whole atlas too after the read-ahead data has been dropped.
    Assets::LoadAtlas(
        "slot", scope, [&](const std::shared_ptr<const Atlas>& atlas) { later = atlas; }, nullptr);
    Settle();
    ASSERT_TRUE(later);
    EXPECT_FALSE(later->Sprites().empty());
}

// Runs the main thread's queue until the reading ahead has settled; the looks it took.
int LooksUntilSettled() {
    int looks = 0;
    for (; looks < 6000 && MainThread::PendingCount() > 0; ++looks) {
        MainThread::RunDue();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return looks;
}

// Clears leftovers before creating the folder, since a process id can come round again. The caller
// removes the folder when done.
std::filesystem::path StartRecordFolder() {
    const auto folder = std::filesystem::temp_directory_path() / ("sailrace-start-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

TEST(Assets, AStartRemembersTheAtlasesItWantedInOrderAndIgnoresARecordNotOurs) {
    const auto record = StartRecordFolder() / "start-atlases.txt";
    // The second line is no atlas name, which spoils the record as a whole: "hud" is not taken
    // from it either, or it might come first in the result.
    std::ofstream(record) << "hud\n../../passwd\n";
    // Comes before the first GetAtlas, as that call starts the reading ahead which the record
    // guides.
    Assets::RememberStartsIn(record);
    ASSERT_TRUE(Assets::GetAtlas("kit"));
    ASSERT_TRUE(Assets::GetAtlas("hud"));
    // The record is written during the pumping, so it is read back after the queue has settled.
    LooksUntilSettled();
    EXPECT_EQ(ReadFile(record), "kit\nhud\n") << "read as no record, and replaced by what this start wanted";
    std::filesystem::remove_all(record.parent_path());
}

TEST(Assets, AStartThatWantsMoreThanTheLastOneAddsItToTheRecord) {
    const auto record = StartRecordFolder() / "start-atlases.txt";
    std::ofstream(record) << "kit\nhud\n";
    Assets::RememberStartsIn(record);
    ASSERT_TRUE(Assets::GetAtlas("kit"));
    const auto hud = Assets::GetAtlas("hud");
    ASSERT_TRUE(hud && hud->Find("avatar_default"));
    // Lets a frame pass, so that "items" is asked for later than the two recorded atlases.
    MainThread::RunDue();
    const auto items = Assets::GetAtlas("items");
    ASSERT_TRUE(items) << "an atlas the last start did not want loads when asked for";
    EXPECT_FALSE(items->Sprites().empty());
    LooksUntilSettled();
    // The new name goes to the end, and the order already recorded is kept.
    EXPECT_EQ(ReadFile(record), "kit\nhud\nitems\n");
    std::filesystem::remove_all(record.parent_path());
}

TEST(Assets, DecodedPagesGoUpOneAFrameUnlessDrawnFirst) {
    const auto cards = Assets::GetAtlas("cards");
    ASSERT_TRUE(cards);
    // Many sprites share a page, so each texture is listed once. The plain pointers stay valid
    // because cards holds the atlas, and with it the textures, to the end of the test.
    std::vector<const Texture*> pages;
    for (const auto& sprite : cards->Sprites()) {
        if (std::find(pages.begin(), pages.end(), sprite->texture.get()) == pages.end())
            pages.push_back(sprite->texture.get());
    }
    ASSERT_GE(pages.size(), 3u) << "the test needs an atlas of several pages";
    auto waiting = [&] { return std::count_if(pages.begin(), pages.end(), [](auto* t) { return t->IsWaiting(); }); };
    EXPECT_EQ(waiting(), std::ssize(pages)) << "nothing goes up in the frame that loads the atlas";
    // Takes the last page out of turn, so the loop below starts with one page fewer waiting.
    pages.back()->Want(true);
    EXPECT_FALSE(pages.back()->IsWaiting()) << "a page being drawn goes up at once";
    // Each pump must lower the count by exactly one; uploading several pages at once would make a
    // single frame long.
    for (auto left = waiting(); left > 0; --left) {
        MainThread::RunDue();
        EXPECT_EQ(waiting(), left - 1) << "one page a frame";
    }
}

TEST(Assets, APageOnDemandLoadsOnlyWhenASpriteOnItIsWanted) {
    const auto room = Assets::GetAtlas("room_galley");
    ASSERT_TRUE(room);
    // Find hands out the sprites without asking for their pages: walls_2 is still waiting further
    // down.
    const SpritePtr walls2 = room->Find("walls_2"), piece2 = room->Find("iron_stove_2"), walls3 = room->Find("walls_3");
    ASSERT_TRUE(walls2 && piece2 && walls3);
    EXPECT_EQ(walls2->texture, piece2->texture) << "a level's pictures share their pages";
    EXPECT_NE(walls2->texture, walls3->texture) << "each level has pages of its own";
    // Loads the page's own picture file as the measure for the size the unread page reports.
    const SpritePtr file = Assets::GetSprite("atlases/" + walls2->texture->Name() + ".png");
    ASSERT_TRUE(file);
    EXPECT_EQ(walls2->texture->Width(), file->texture->Width()) << "a page measures as drawn before it is read";
    EXPECT_EQ(walls2->texture->Height(), file->texture->Height());
    EXPECT_TRUE(walls2->texture->IsWaiting());
    int width = 0, height = 0;
    std::string error;
    // A JSON file stands in for a broken page. Reading its size has to fail, with the file's name
    // in the error.
    EXPECT_FALSE(PixelDecoder::ReadPngSize(AssetPaths::Resolve("atlases/kit.atlas.json"), width, height, error));
    EXPECT_NE(error.find("kit.atlas.json"), std::string::npos) << "a page that is no picture is named: " << error;

    // Unlike Find, asking by address marks the page as wanted, and this starts its reading.
    EXPECT_EQ(Assets::GetSprite("room_galley/iron_stove_2"), piece2);
    for (int frame = 0; frame < 100 && walls2->texture->IsWaiting(); ++frame) {
        // Waiting for the workers in each round leaves the pumps as the one thing counted, so 100
        // rounds do not depend on the speed of the disk.
        AssetLoader::WaitIdle();
        MainThread::RunDue();
    }
    EXPECT_FALSE(walls2->texture->IsWaiting()) << "the wanted page is read off the main thread and goes up";
    EXPECT_TRUE(walls3->texture->IsWaiting()) << "a level nobody asked for stays off the card";
}

TEST(Resources, ListsAFolderInNameOrderAndReadsTexts) {
    const auto sounds = Resources::List("sounds");
    ASSERT_FALSE(sounds.empty());
    EXPECT_TRUE(std::is_sorted(sounds.begin(), sounds.end()));
    // Listed names carry the folder and the extension, so they can serve as addresses as they are.
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sounds/click.ogg"), sounds.end());
    // A folder that does not exist gives an empty list, and a missing text an empty optional, so a
    // caller has to check for both.
    EXPECT_TRUE(Resources::List("none-such").empty());

    const auto texts = Resources::Text("Cache/Localization.txt");
    ASSERT_TRUE(texts);
    EXPECT_NE(texts->find("Kit.Offer.Title"), std::string::npos);
    EXPECT_FALSE(Resources::Text("Cache/none-such.txt"));
}

}  // namespace
}  // namespace sr
