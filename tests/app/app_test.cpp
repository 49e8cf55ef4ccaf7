#include <filesystem>

#include <gtest/gtest.h>

#include "app/loading_screen.h"
#include "app/options.h"
#include "engine/render/png_file.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/window.h"
#include "engine/scene/screen.h"

namespace sr {
namespace {

TEST(Options, ReadsTheGamesOptionsAndRefusesBadOnesInOneLine) {
    const auto good = ParseOptions({"sailrace", "--server", "tcp://127.0.0.1:1139", "--base-url",
                                    "http://127.0.0.1:8080", "--data-dir", "/tmp/d", "--dev", "--invite", "abc"});
    ASSERT_TRUE(good.options);
    EXPECT_EQ(good.options->server, "tcp://127.0.0.1:1139");
    EXPECT_EQ(good.options->baseUrl, "http://127.0.0.1:8080");
    EXPECT_EQ(good.options->dataDir, "/tmp/d");
    EXPECT_EQ(good.options->invite, "abc");
    EXPECT_TRUE(good.options->dev);

    for (const auto& bad : std::vector<std::vector<std::string>>{{"sailrace", "--nonsense"},
                                                                 {"sailrace", "--server"},
                                                                 {"sailrace", "--server", "127.0.0.1:1139"},
                                                                 {"sailrace", "--base-url", "http://x"},
                                                                 {"sailrace", "stray"}}) {
        const auto parsed = ParseOptions(bad);
        EXPECT_FALSE(parsed.options) << bad.back();
        EXPECT_EQ(parsed.exitCode, 1) << bad.back();
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << parsed.error;
        EXPECT_TRUE(parsed.error.starts_with("sailrace: ")) << parsed.error;
    }
    for (const char* flag : {"--help", "--version"}) {
        const auto parsed = ParseOptions({"sailrace", flag});
        EXPECT_FALSE(parsed.options);
        EXPECT_EQ(parsed.exitCode, 0);
        EXPECT_NE(parsed.out.find("sailrace"), std::string::npos);
    }
}

struct Shade {
    int r, g, b;
};

Shade At(const PixelImage& image, int x, int yDown) {
    const auto* p = &image.rgba[(static_cast<std::size_t>(yDown) * image.width + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(LoadingScreen, ShowsSkyTitleAndBarInsideTheCanvasWithSideBarsWhenWide) {
    Window window({"test", 540, 960, false});
    Renderer renderer;
    LoadingScreen screen;
    screen.SetProgress(0.6f);
    screen.Update(std::chrono::seconds(2));
    // The portrait window itself, and a landscape one drawn into a target of that size.
    for (const Vec2 size : {Vec2{540, 960}, Vec2{960, 540}}) {
        Screen fit;
        fit.SetWindowSize(size);
        renderer.BeginFrame(window.PixelSize(), Color::Hex(0x1b2440));
        const bool own = size == window.PixelSize();
        RenderTarget target(static_cast<int>(size.x), static_cast<int>(size.y), "wide");
        if (!own) renderer.BeginTarget(target, Color::Hex(0x1b2440));
        screen.Draw(renderer, fit);
        const PixelImage shot = renderer.ReadPixels();
        if (!own) renderer.EndTarget();
        renderer.EndFrame();
        ASSERT_EQ(shot.width, static_cast<int>(size.x));
        const auto name = "loading-" + std::to_string(shot.width) + "x" + std::to_string(shot.height) + ".png";
        SavePng(shot, std::filesystem::current_path() / name);

        const int left = static_cast<int>(fit.Viewport().x), width = static_cast<int>(fit.Viewport().width);
        // Sky: bluer and darker at the top than near the horizon.
        const Shade high = At(shot, left + width / 10, shot.height / 20);
        const Shade low = At(shot, left + width / 10, shot.height * 6 / 10);
        EXPECT_GT(high.b, high.r + 60) << name;
        EXPECT_LT(high.r + high.g, low.r + low.g) << name;
        // The title row holds white fill and navy outline.
        int white = 0, navy = 0;
        const int titleRow = shot.height - static_cast<int>((0.6f * fit.CanvasSize().y + 190) * fit.Scale());
        for (int y = titleRow - 20; y < titleRow + 20; ++y) {
            for (int x = left; x < left + width; ++x) {
                const Shade s = At(shot, x, y);
                white += s.r > 240 && s.g > 240 && s.b > 240;
                navy += s.r < 40 && s.g < 50 && s.b > 50 && s.b < 80;
            }
        }
        EXPECT_GT(white, 200) << name;
        EXPECT_GT(navy, 200) << name;
        if (left > 0) {
            const Shade bar = At(shot, left / 2, shot.height / 2);
            EXPECT_LT(bar.r + bar.g + bar.b, 150) << "side bar of " << name;
        }
    }
}

}  // namespace
}  // namespace sr
