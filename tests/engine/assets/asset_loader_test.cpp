/*
 * Exercises background loading and the decoding of pictures. Work runs on loading threads, but its
 * answers wait in the main thread's queue, so a test first waits for the work with WaitIdle and
 * then delivers the answers with RunDue. The scope given to a load decides whether its answer is
 * still heard. The decoder tests need no threads and check pixel values directly.
 */
#include "engine/assets/asset_loader.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <memory>

#include <gtest/gtest.h>

#include "base/main_thread.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/assets_cache.h"
#include "engine/assets/pixel_decoder.h"

namespace sr {
namespace {

// A 2 x 2 picture: red, green / blue, half-transparent white.
constexpr std::uint8_t kTinyPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x13, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x0c, 0x81, 0x34, 0x08, 0x34, 0x00, 0x00, 0x49,
    0x49, 0x09, 0x78, 0x28, 0xa0, 0xdb, 0x77, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Gives each test an empty asset folder and makes it the root that relative names resolve against.
// The process id in the folder's name keeps parallel runs apart.
class AssetLoaderTest : public testing::Test {
protected:
    void SetUp() override {
        _folder = std::filesystem::temp_directory_path() / ("sailrace-loader-" + std::to_string(getpid()));
        std::filesystem::create_directories(_folder);
        AssetPaths::SetRoot(_folder);
    }
    void TearDown() override { std::filesystem::remove_all(_folder); }

    void WritePicture(const std::string& name) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before a load can open it.
        std::ofstream(_folder / name, std::ios::binary).write(reinterpret_cast<const char*>(kTinyPng), sizeof kTinyPng);
    }
    // The order matters: pumping first could find the queue empty while a worker is still busy,
    // and its answer would stay undelivered.
    static void Settle() {
        AssetLoader::WaitIdle();
        MainThread::RunDue();
    }

    std::filesystem::path _folder;
};

TEST_F(AssetLoaderTest, AnswersOnTheMainThreadAfterTheCall) {
    WritePicture("tiny.png");
    Scope scope;
    int width = 0;
    AssetLoader::LoadPixels(
        "tiny.png", scope, [&](PixelImage& image) { width = image.width; }, nullptr);
    // Splits what Settle does in one go, to look between the end of the decoding and the delivery
    // of its answer.
    AssetLoader::WaitIdle();
    EXPECT_EQ(width, 0) << "the decode has ended, but its answer waits for the main thread";
    MainThread::RunDue();
    EXPECT_EQ(width, 2);
    EXPECT_EQ(AssetLoader::Pending(), 0u);
}

TEST_F(AssetLoaderTest, AFailedLoadIsToldAndALaterLoadSucceeds) {
    Scope scope;
    std::string error;
    bool loaded = false;
    AssetLoader::LoadPixels(
        "late.png", scope, [&](PixelImage&) { loaded = true; }, [&](const std::string& e) { error = e; });
    // The caller can rely on its callbacks not running before LoadPixels has returned, even when
    // the failure is clear at once.
    EXPECT_TRUE(error.empty()) << "a missing file is told at a pump too, never inside the call";
    Settle();
    EXPECT_NE(error.find("late.png"), std::string::npos) << error;
    EXPECT_FALSE(loaded);

    // The same name loads once the file exists, so the earlier failure is not remembered.
    WritePicture("late.png");
    AssetLoader::LoadPixels(
        "late.png", scope, [&](PixelImage&) { loaded = true; }, nullptr);
    Settle();
    EXPECT_TRUE(loaded);
}

TEST_F(AssetLoaderTest, ALoadWhoseOwnerEndsIsNeverHeard) {
    WritePicture("tiny.png");
    bool heard = false;
    {
        // The scope ends before anything is pumped. The loads may still run to their end, but
        // neither success nor failure may reach the callbacks, whose owner is gone.
        Scope scope;
        AssetLoader::LoadPixels(
            "tiny.png", scope, [&](PixelImage&) { heard = true; }, [&](const std::string&) { heard = true; });
        AssetLoader::LoadText(
            "tiny.png", scope, [&](std::string&) { heard = true; }, nullptr);
    }
    Settle();
    EXPECT_FALSE(heard);
}

TEST_F(AssetLoaderTest, LoadsRunSideBySideAndAreHeardInTheOrderTheyStarted) {
    // The first load cannot end before the second has been worked on: one loading thread would never get there.
    std::promise<void> secondWorked;
    // A shared future can be copied into the work's lambda, which a plain std::future would not
    // allow once the lambda itself has to be copied.
    std::shared_future<void> second = secondWorked.get_future().share();
    Scope scope;
    std::vector<int> heard;
    AssetLoader::Run(
        scope, [second] { ASSERT_EQ(second.wait_for(std::chrono::seconds(20)), std::future_status::ready); },
        [&] { heard.push_back(1); });
    // Ends before the first load does, as the first is waiting for this very signal, yet its
    // answer has to queue behind.
    AssetLoader::Run(
        scope, [&secondWorked] { secondWorked.set_value(); }, [&] { heard.push_back(2); });
    AssetLoader::Run(
        scope, [] {}, [&] { heard.push_back(3); });
    Settle();
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3})) << "a later load that ends first waits to be heard";
    EXPECT_EQ(AssetLoader::Working(), 0u);
    EXPECT_EQ(AssetLoader::Pending(), 0u);
}

TEST_F(AssetLoaderTest, ACacheOverRealLoadsStartsOneLoadAndAnswersEveryWaiterLater) {
    WritePicture("tiny.png");
    int loads = 0;
    // The cache gets its loader as a function. This one counts its calls and passes the cache's
    // own owner on to AssetLoader, so the load's life hangs on the cache and not on a single
    // waiter.
    AssetsCache<std::shared_ptr<PixelImage>> cache(
        [&](const std::string& address, Owner& owner, auto done, auto failed) {
            ++loads;
            // The image arrives as a changeable reference, so its pixels are moved into the shared
            // object without a copy.
            AssetLoader::LoadPixels(
                address, owner, [done](PixelImage& image) { done(std::make_shared<PixelImage>(std::move(image))); },
                failed);
        });
    Scope scope;
    std::vector<int> widths;
    cache.Get("tiny.png").Subscribe(scope, [&](const auto& image) { widths.push_back(image->width); });
    // Asked for while the first load is under way, so it joins that load: two answers, one load.
    cache.Get("tiny.png").Subscribe(scope, [&](const auto& image) { widths.push_back(image->width); });
    EXPECT_TRUE(widths.empty());
    Settle();
    EXPECT_EQ(widths, (std::vector<int>{2, 2}));
    EXPECT_EQ(loads, 1);

    cache.Get("tiny.png").Subscribe(scope, [&](const auto& image) { widths.push_back(image->width); });
    EXPECT_EQ(widths.size(), 3u) << "a loaded address answers at once";
    EXPECT_EQ(loads, 1);
}

TEST(PixelDecoder, DecodesPngAndCopiesClippedRectangles) {
    std::string error;
    const PixelImage image = PixelDecoder::Decode(kTinyPng, error);
    ASSERT_EQ(image.width, 2) << error;
    ASSERT_EQ(image.height, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(image.rgba.begin(), image.rgba.begin() + 4),
              (std::vector<std::uint8_t>{255, 0, 0, 255}));
    // Byte 15 is the alpha of the fourth pixel, the lower right one.
    EXPECT_EQ(image.rgba[15], 128) << "alpha stays straight";

    // Asks for 5 x 5 from (1, 1) in a 2 x 2 picture, so one pixel is left after clipping. Its
    // colour is still 255 beside an alpha of 128, so it has not been multiplied by it.
    const PixelImage lowerRight = PixelDecoder::CopyRect(image, 1, 1, 5, 5);
    EXPECT_EQ(lowerRight.width, 1);
    EXPECT_EQ(lowerRight.height, 1);
    EXPECT_EQ(lowerRight.rgba, (std::vector<std::uint8_t>{255, 255, 255, 128}));
    // x = 3 lies beyond the right edge, which leaves nothing to copy.
    EXPECT_TRUE(PixelDecoder::CopyRect(image, 3, 0, 1, 1).Empty());

    const std::uint8_t junk[] = {1, 2, 3};
    EXPECT_TRUE(PixelDecoder::Decode(junk, error).Empty());
    EXPECT_FALSE(error.empty());
}

TEST(PixelDecoder, HalvesByAlphaWeightedMeansAndKeepsOddEdges) {
    // 3 x 2: an opaque red and a clear green beside each other, then a half-clear blue and white; the odd column
    // on the right stands alone.
    const PixelImage image{3, 2, {255, 0, 0,   255, /**/ 0,   255, 0,   0, /**/ 10, 20, 30, 255,  //
                                  0,   0, 255, 128, /**/ 255, 255, 255, 0, /**/ 10, 20, 30, 0}};
    // Three columns become two, as an odd last column is kept as a cell of its own.
    const PixelImage half = PixelDecoder::Halved(image);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    // Red weighs 255, blue 128: the clear green and white add nothing to the colour, only to the coverage.
    EXPECT_EQ(std::vector<std::uint8_t>(half.rgba.begin(), half.rgba.begin() + 4),
              (std::vector<std::uint8_t>{170, 0, 85, 96}));
    // The lone column averages two pixels, not four: alpha (255 + 0) / 2 rounds to 128, and the
    // colour comes from the opaque one.
    EXPECT_EQ(std::vector<std::uint8_t>(half.rgba.begin() + 4, half.rgba.end()),
              (std::vector<std::uint8_t>{10, 20, 30, 128}));

    // All weights are zero here, so a weighted mean would divide by zero; the result has to be
    // clear black.
    const PixelImage clear{2, 2, std::vector<std::uint8_t>(16, 0)};
    EXPECT_EQ(PixelDecoder::Halved(clear).rgba, std::vector<std::uint8_t>(4, 0));
    EXPECT_TRUE(PixelDecoder::Halved({}).Empty());
}

}  // namespace
}  // namespace sr
