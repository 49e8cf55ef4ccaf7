/*
 * Draws small scenes with the real renderer and checks the resulting pixels, or the draw-call
 * counts. Most tests pass a paint callback to the fixture's Draw, which wraps it in a frame and a
 * transparent target and returns the picture. At then picks single pixels with y counted from the
 * bottom, as the drawing rectangles are. Because the target starts clear, an alpha of 0 means that
 * nothing was drawn there. The batching test runs its own frames straight to the window, since it
 * needs the statistics and not the pixels.
 */
#include "engine/render/renderer.h"

#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_painter.h"
#include "engine/render/window.h"
#include "engine/render/world_view.h"

namespace sr {
namespace {

const glm::mat4 kIdentity{1.0f};

struct Rgba {
    int r, g, b, a;
};

// Image rows are stored from the top, while the tests count y from the bottom. In a picture 40
// high, yUp 39 reads row 0. Coordinates are not checked, so they must lie inside the image.
Rgba At(const PixelImage& image, int x, int yUp) {
    const int row = image.height - 1 - yUp;
    const auto* p = &image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The slack of 3 levels absorbs rounding in blending and 8-bit storage, such as a half coming out
// as 127 or 128.
void ExpectNear(Rgba got, Rgba want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 3) << where;
    EXPECT_NEAR(got.g, want.g, 3) << where;
    EXPECT_NEAR(got.b, want.b, 3) << where;
    EXPECT_NEAR(got.a, want.a, 3) << where;
}

PixelImage Solid(int w, int h, Rgba c) {
    PixelImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = static_cast<std::uint8_t>(c.r), image.rgba[i + 1] = static_cast<std::uint8_t>(c.g);
        image.rgba[i + 2] = static_cast<std::uint8_t>(c.b), image.rgba[i + 3] = static_cast<std::uint8_t>(c.a);
    }
    return image;
}

// The sprite covers the whole image. Its borders are left at their default, so a test of slicing
// has to set them itself.
Sprite SpriteOf(const PixelImage& image, const char* name) {
    Sprite s;
    s.name = name;
    s.texture = Texture::FromPixels(image, name);
    s.pixels = {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    return s;
}

/// A hidden window for its GL context; pictures are drawn into a target and read back.
class OffScreen : public testing::Test {
protected:
    // The window must be declared before the renderer: members are built in this order and
    // destroyed in reverse, so the GL context exists for the renderer's whole life.
    Window window{{"test", 320, 320, false}};
    Renderer renderer;

    // The callback runs with the target bound, so it must neither begin nor end a frame. The
    // pixels are read before EndTarget, while the target is still the current one, and returned by
    // value because the target dies with this call.
    PixelImage Draw(int w, int h, const std::function<void()>& paint) {
        RenderTarget target(w, h, "test");
        renderer.BeginFrame({320, 320}, Color::Hex(0, 1));
        renderer.BeginTarget(target, Color::Clear());
        paint();
        PixelImage pixels = renderer.ReadPixels();
        renderer.EndTarget();
        renderer.EndFrame();
        return pixels;
    }
};

TEST_F(OffScreen, TintsGreysAndDarkensWithPremultipliedAlpha) {
    const Sprite red = SpriteOf(Solid(4, 4, {255, 0, 0, 255}), "red");
    struct Case {
        const char* name;
        DrawLook look;
        Rgba want;
    };
    // The colour multiplies the sprite, so green over red gives black and 0x808080 gives 128. Full
    // grey turns red into its luma, about 0.3 x 255 = 76, and darkening by 0.5 halves the colour
    // but leaves alpha alone. Red stays 255 at half opacity, so the pixels read back are not
    // multiplied by alpha.
    const Case cases[] = {
        {"plain", {}, {255, 0, 0, 255}},
        {"half transparent", {Color::White().WithAlpha(0.5f)}, {255, 0, 0, 128}},
        {"tinted", {Color::Hex(0x00ff00)}, {0, 0, 0, 255}},
        {"tinted grey", {Color::Hex(0x808080)}, {128, 0, 0, 255}},
        {"grey", {Color::White(), 1.0f}, {76, 76, 76, 255}},
        {"darkened", {Color::White(), 0.0f, 0.5f}, {128, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        const PixelImage pixels = Draw(8, 8, [&] { renderer.DrawSprite(&red, {0, 0, 8, 8}, kIdentity, {}, c.look); });
        ExpectNear(At(pixels, 4, 4), c.want, c.name);
    }
}

TEST_F(OffScreen, NineSliceKeepsItsBordersWhenStretched) {
    // 8 x 8: a 2-pixel blue frame around green.
    PixelImage framed = Solid(8, 8, {0, 0, 255, 255});
    for (int y = 2; y < 6; ++y) {
        // Only green and blue are changed, as Solid has already set red to 0 and alpha to 255.
        for (int x = 2; x < 6; ++x) framed.rgba[(y * 8 + x) * 4 + 1] = 255, framed.rgba[(y * 8 + x) * 4 + 2] = 0;
    }
    Sprite sprite = SpriteOf(framed, "frame");
    sprite.borders = {2, 2, 2, 2};
    // The corners keep their 2-pixel size, so blue fills x 0 to 1 and 62 to 63, and x = 10 already
    // shows the green middle.
    const PixelImage sliced = Draw(64, 40, [&] {
        renderer.DrawSprite(&sprite, {0, 0, 64, 40}, kIdentity, {ImageType::Sliced}, {});
    });
    ExpectNear(At(sliced, 0, 20), {0, 0, 255, 255}, "left border");
    ExpectNear(At(sliced, 63, 20), {0, 0, 255, 255}, "right border");
    ExpectNear(At(sliced, 32, 39), {0, 0, 255, 255}, "top border");
    ExpectNear(At(sliced, 10, 20), {0, 255, 0, 255}, "inside the border");
    ExpectNear(At(sliced, 32, 20), {0, 255, 0, 255}, "centre");
    // Stretched whole, the frame would be eight pixels wide.
    const PixelImage simple = Draw(64, 40, [&] { renderer.DrawSprite(&sprite, {0, 0, 64, 40}, kIdentity, {}, {}); });
    // Each source pixel is now 64 / 8 = 8 wide, so the 2-pixel frame reaches x = 16 and the same
    // spot at x = 10 is blue.
    ExpectNear(At(simple, 10, 20), {0, 0, 255, 255}, "stretched frame");
}

TEST_F(OffScreen, FillsHorizontallyVerticallyAndRadially) {
    const Sprite white = SpriteOf(Solid(4, 4, {255, 255, 255, 255}), "white");
    struct Case {
        const char* name;
        ImageShape shape;
        Vec2 inside, outside;
    };
    // Each case names one point the fill must cover and one it must leave clear. On 40 pixels a
    // right quarter starts at x = 30, so 35 is filled and 25 is not. A clockwise quarter from the
    // top is the upper right quadrant; three anticlockwise quarters cover the rest and leave
    // exactly that quadrant empty.
    const Case cases[] = {
        {"left half", {ImageType::Filled, FillMethod::Horizontal, FillOrigin::Left, 0.5f}, {10, 20}, {30, 20}},
        {"right quarter", {ImageType::Filled, FillMethod::Horizontal, FillOrigin::Right, 0.25f}, {35, 20}, {25, 20}},
        {"bottom third", {ImageType::Filled, FillMethod::Vertical, FillOrigin::Bottom, 0.33f}, {20, 5}, {20, 20}},
        {"quarter turn clockwise from the top",
         {ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, 0.25f, true},
         {30, 30},
         {10, 30}},
        {"three quarters anticlockwise from the top",
         {ImageType::Filled, FillMethod::Radial360, FillOrigin::Top, 0.75f, false},
         {10, 10},
         {30, 30}},
    };
    for (const Case& c : cases) {
        const PixelImage pixels = Draw(40, 40, [&] {
            renderer.DrawSprite(&white, {0, 0, 40, 40}, kIdentity, c.shape, {});
        });
        EXPECT_EQ(At(pixels, static_cast<int>(c.inside.x), static_cast<int>(c.inside.y)).a, 255) << c.name;
        EXPECT_EQ(At(pixels, static_cast<int>(c.outside.x), static_cast<int>(c.outside.y)).a, 0) << c.name;
    }
}

TEST_F(OffScreen, ClippedTextStaysInsideItsClip) {
    TextStyle style{&Fonts::Title(), 40};
    style.wrap = false;
    style.align = TextAlign::Left;
    TextLayout layout;
    LayOutText("Clipped treasure chest", style, {400, 60}, layout);
    const Rect clip{20, 10, 60, 40};
    const PixelImage pixels = Draw(200, 80, [&] {
        renderer.PushClipRect(clip, kIdentity);
        PaintText(renderer, Fonts::Title(), layout, kIdentity, {7});
        renderer.PopClipRect();
    });
    int inside = 0, outside = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            // Any trace of alpha counts, so even a faint smoothed glyph edge beyond the clip fails
            // the test. The lower bound on inside pixels guards against passing because no text
            // was drawn at all.
            if (At(pixels, x, y).a == 0) continue;
            (clip.Contains({x + 0.5f, y + 0.5f}) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(OffScreen, MasksShowOnlyWhereTheMaskIsOpaqueUntilPopped) {
    PixelImage halfImage = Solid(8, 8, {255, 255, 255, 255});
    for (int y = 0; y < 8; ++y) {
        // 40 / 255 is about 0.16, so the right half is visible as a picture yet does not count as
        // part of the mask.
        for (int x = 4; x < 8; ++x) halfImage.rgba[(y * 8 + x) * 4 + 3] = 40;  // under the 0.5 cut
    }
    const Sprite half = SpriteOf(halfImage, "half");
    const PixelImage pixels = Draw(40, 40, [&] {
        // What is drawn before EndMaskShape only sets the shape; what follows, until PopMask, is
        // limited to it. The shape itself leaves no colour, or the faint right half would give a
        // non-zero alpha at (30, 30).
        renderer.BeginMask();
        renderer.DrawSprite(&half, {0, 0, 40, 40}, kIdentity, {}, {});
        renderer.EndMaskShape();
        // A null sprite draws a plain rectangle in the look's colour.
        renderer.DrawSprite(nullptr, {0, 20, 40, 20}, kIdentity, {}, {Color::Hex(0xff0000)});
        renderer.PopMask();
        renderer.DrawSprite(nullptr, {0, 0, 40, 20}, kIdentity, {}, {Color::Hex(0x0000ff)});
    });
    ExpectNear(At(pixels, 10, 30), {255, 0, 0, 255}, "masked, inside");
    EXPECT_EQ(At(pixels, 30, 30).a, 0) << "masked, outside";
    // This point lies in the half that the mask had cut away, so blue here shows that PopMask
    // lifted the limit.
    ExpectNear(At(pixels, 30, 10), {0, 0, 255, 255}, "after the mask");
}

TEST_F(OffScreen, ARenderTargetReadsUprightWhenDrawnAgain) {
    // The picture is finished in a frame of its own before Draw samples it, so it is never read
    // while being drawn into.
    RenderTarget picture(16, 16, "picture");
    renderer.BeginFrame({320, 320}, Color::Clear());
    renderer.BeginTarget(picture, Color::Clear());
    renderer.DrawSprite(nullptr, {0, 8, 16, 8}, kIdentity, {}, {Color::Hex(0xff0000)});  // top half red
    renderer.EndTarget();
    renderer.EndFrame();
    Sprite sprite;
    sprite.texture = picture.GetTexture();
    sprite.pixels = {0, 0, 16, 16};
    const PixelImage upright = Draw(32, 32, [&] { renderer.DrawSprite(&sprite, {0, 0, 32, 32}, kIdentity, {}, {}); });
    ExpectNear(At(upright, 16, 28), {255, 0, 0, 255}, "top");
    EXPECT_EQ(At(upright, 16, 4).a, 0) << "bottom";
    // Mirrored by a negative scale, as a flipped copy is.
    const glm::mat4 flip = glm::scale(glm::translate(kIdentity, {0, 32, 0}), {1, -1, 1});
    const PixelImage flipped = Draw(32, 32, [&] { renderer.DrawSprite(&sprite, {0, 0, 32, 32}, flip, {}, {}); });
    ExpectNear(At(flipped, 16, 4), {255, 0, 0, 255}, "flipped bottom");
}

TEST_F(OffScreen, ManySpritesOfOneAtlasAndTheirTextTakeOneDrawCall) {
    auto atlas = Texture::FromPixels(Solid(64, 64, {255, 255, 255, 255}), "atlas");
    std::vector<Sprite> sprites(8);
    for (int i = 0; i < 8; ++i) {
        sprites[i].texture = atlas;
        sprites[i].pixels = {static_cast<float>(i * 8), 0, 8, 8};
    }
    TextStyle style{&Fonts::Body(), 30};
    TextLayout layout;
    LayOutText("Coins 1,250", style, {300, 50}, layout);
    // Draws a 20 x 20 grid of 16-pixel sprites with the text painted four times in between. The
    // atlas counts as the first texture, so frame(1) adds no others and frame(3) adds two.
    auto frame = [&](int textures) {
        // The list keeps the extra textures alive until EndFrame; the sprite copies holding them
        // last for one loop pass each, while their quads may still be waiting in a batch.
        std::vector<std::shared_ptr<Texture>> others;
        for (int i = 1; i < textures; ++i) others.push_back(Texture::FromPixels(Solid(2, 2, {9, 9, 9, 255}), "other"));
        renderer.BeginFrame({320, 320}, Color::Clear());
        for (int i = 0; i < 400; ++i) {
            Sprite s = sprites[i % 8];
            // Every fifth sprite, 80 of the 400, takes one of the extra textures in turn.
            if (!others.empty() && i % 5 == 0) s.texture = others[(i / 5) % others.size()];
            renderer.DrawSprite(&s, {static_cast<float>(i % 20) * 16, static_cast<float>(i / 20) * 16, 16, 16},
                                kIdentity, {ImageType::Sliced}, {});
            if (i % 100 == 0) PaintText(renderer, Fonts::Body(), layout, kIdentity, {4});
        }
        renderer.EndFrame();
        return renderer.Stats();
    };
    frame(1);  // lets the glyphs reach the atlas first
    // The counts are per frame: a second run still reports 1 call, although the first had drawn as
    // well.
    const FrameStats one = frame(1);
    EXPECT_EQ(one.drawCalls, 1);
    EXPECT_GE(one.quads, 400);
    // Up to four textures (the glyph page among them) still share a batch; more break it.
    EXPECT_EQ(frame(3).drawCalls, 1);
    // Atlas, five extra textures and the glyph page make seven, too many for one batch. The bound
    // of 200 still demands that sprites are grouped, far below one call per sprite.
    EXPECT_GT(frame(6).drawCalls, 1);
    EXPECT_LT(frame(6).drawCalls, 200);
}

}  // namespace
}  // namespace sr

namespace sr {
namespace {

TEST_F(OffScreen, WorldSpritesDrawBySortingOrderThroughATopDownCamera) {
    const Sprite red = SpriteOf(Solid(10, 10, {255, 0, 0, 255}), "red");
    const Sprite blue = SpriteOf(Solid(10, 10, {0, 0, 255, 255}), "blue");
    // Lying in the x-z plane: the sprite's y axis turned onto world z.
    const glm::mat4 flat = glm::rotate(kIdentity, glm::radians(90.0f), {1, 0, 0});
    WorldView view;
    const PixelImage pixels = Draw(40, 40, [&] {
        view.Add({&red, glm::translate(kIdentity, {0, 0, 0}) * flat, Color::White(), 0, 5});
        view.Add({&blue, glm::translate(kIdentity, {4, 0, 4}) * flat, Color::White(), 0, 1});
        // Half-height 20 at aspect 1 shows 40 units on 40 pixels, one unit each. World (0, 0)
        // lands on pixel (20, 20), and blue, moved by 4 in x and z, is placed at (24, 24).
        Camera camera = Camera::TopDown({0, 30, 0}, 20, 1);
        view.Draw(renderer, camera);
    });
    // Red has the higher order, so it covers blue where they overlap, though it was added first.
    ExpectNear(At(pixels, 21, 21), {255, 0, 0, 255}, "overlap");
    ExpectNear(At(pixels, 28, 28), {0, 0, 255, 255}, "blue up and to the right (z up)");
    EXPECT_EQ(At(pixels, 12, 28).a, 0) << "nothing up and to the left";
    // Draw empties the view, so sprites have to be added again for each picture.
    EXPECT_EQ(view.Count(), 0u);
}

}  // namespace
}  // namespace sr
