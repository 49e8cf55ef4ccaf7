/*
 * Paints the loading picture from gradients, triangles, text and one generated disc, which also
 * serves as every rounded rectangle. SetProgress stores a target; Update eases the shown value
 * towards it and advances the time that moves clouds, waves and boat. Draw paints back to front,
 * so the order of calls decides what covers what. Outlines are the same shapes, enlarged and
 * painted in navy first. Apart from the cached text layout, drawing changes no state.
 */
#include "app/loading_screen.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "engine/render/text/font.h"
#include "engine/render/text/text_painter.h"
#include "engine/scene/screen.h"

namespace sr {

namespace {

constexpr int kDiscPixels = 128;
constexpr float kOutline = 7;  // the look's navy edge at canvas scale
constexpr Color kNavy = Color::Hex(0x1b2440);
constexpr Color kSkyTop = Color::Hex(0x2f86d8);
constexpr Color kSkyLow = Color::Hex(0xb9e6ff);
constexpr Color kSeaTop = Color::Hex(0x22b8c8);
constexpr Color kSeaLow = Color::Hex(0x0c5f93);
constexpr Color kSun = Color::Hex(0xffc93c);
constexpr Color kSunLight = Color::Hex(0xfff0a0);
constexpr Color kCloudShade = Color::Hex(0xd2e9fb);
constexpr Color kHull = Color::Hex(0xe2483d);
constexpr Color kHullLight = Color::Hex(0xff7a63);
constexpr Color kTrack = Color::Hex(0x13305e);
constexpr Color kFill = Color::Hex(0x57c84d);
constexpr Color kFillLight = Color::Hex(0x9ff07f);
constexpr float kSeaHeight = 0.3f;  // of the canvas
constexpr float kTitleSize = 150;
constexpr float kCaptionSize = 44;
constexpr float kBarWidth = 760;
constexpr float kBarHeight = 72;
constexpr float kBarEase = 4.0f;   // per second
constexpr float kCloudSpeed = 18;  // canvas units per second
constexpr float kWaveSpeed = 40;

struct Cloud {
    float x, height, scale;
};
constexpr Cloud kClouds[] = {{0.18f, 0.86f, 1.0f}, {0.62f, 0.74f, 0.8f}, {1.05f, 0.9f, 0.65f}};

const glm::mat4 kIdentity{1.0f};

std::shared_ptr<Sprite> MakeDisc() {
    // Every byte starts at 255, so the colour is white throughout and the loop has only alpha to
    // write.
    PixelImage image{kDiscPixels, kDiscPixels, std::vector<std::uint8_t>(kDiscPixels * kDiscPixels * 4, 255)};
    const float r = kDiscPixels * 0.5f;
    for (int y = 0; y < kDiscPixels; ++y) {
        for (int x = 0; x < kDiscPixels; ++x) {
            // Measured from the pixel's centre. The alpha falls from 1 to 0 over the last pixel of
            // the radius, which smooths the edge: with r = 64, a distance of 63.25 gives 0.75,
            // stored as 191.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            image.rgba[(y * kDiscPixels + x) * 4 + 3] = static_cast<std::uint8_t>(std::clamp(r - d, 0.0f, 1.0f) * 255);
        }
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "disc";
    sprite->texture = Texture::FromPixels(image, "disc");
    sprite->pixels = {0, 0, kDiscPixels, kDiscPixels};
    // Borders of 64 on each side use up all 128 pixels, so each corner slice is exactly a quarter
    // of the disc.
    sprite->borders = {r, r, r, r};
    return sprite;
}

}  // namespace

LoadingScreen::LoadingScreen() : _disc(MakeDisc()) {}

void LoadingScreen::SetProgress(float progress) {
    _target = std::clamp(progress, 0.0f, 1.0f);
}

void LoadingScreen::Update(std::chrono::duration<float> elapsed) {
    const float dt = elapsed.count();
    _time += dt;
    // The step is a share of the remaining gap: at 1/30 s it is about 13%. The cap makes a frame
    // of 0.25 s or longer land on the target; without it, 0.5 s would give a factor of 2 and
    // overshoot.
    _shown += (_target - _shown) * std::min(1.0f, dt * kBarEase);
}

void LoadingScreen::Disc(Renderer& renderer, Vec2 c, float radius, Color color) {
    renderer.DrawSprite(_disc.get(), {c.x - radius, c.y - radius, radius * 2, radius * 2}, kIdentity, {}, {color});
}

void LoadingScreen::Rounded(Renderer& renderer, Rect rect, float radius, Color color) {
    // The disc, sliced through its middle, makes a rounded rectangle of any size; its pixels-per-unit sets the
    // corner's radius.
    Sprite sprite = *_disc;
    // The 64-pixel corner must span `radius` units, so a radius of 32 needs 2 pixels per unit. The
    // lower bound avoids dividing by zero. The value is set on a copy because Disc draws with the
    // shared sprite.
    sprite.pixelsPerUnit = kDiscPixels * 0.5f / std::max(radius, 0.5f);
    renderer.DrawSprite(&sprite, rect, kIdentity, {ImageType::Sliced}, {color});
}

void LoadingScreen::Draw(Renderer& renderer, const Screen& screen) {
    const Vec2 canvas = screen.CanvasSize();
    // The origin is the lower left corner and y grows upwards, which all the drawing below relies
    // on.
    renderer.SetView(glm::ortho(0.0f, canvas.x, 0.0f, canvas.y, -1.0f, 1.0f), screen.Viewport());
    DrawSky(renderer, canvas);
    DrawSea(renderer, canvas);
    DrawBoat(renderer, canvas);
    DrawTitle(renderer, canvas);
    DrawBar(renderer, canvas);
}

void LoadingScreen::DrawSky(Renderer& renderer, Vec2 canvas) {
    renderer.DrawGradient({0, 0, canvas.x, canvas.y}, kIdentity, kSkyLow, kSkyTop);
    const Vec2 sun{canvas.x * 0.8f, canvas.y * 0.84f};
    Disc(renderer, sun, 190, Color::Hex(0xfff6c0, 0.25f));
    Disc(renderer, sun, 110 + kOutline, kNavy);
    Disc(renderer, sun, 110, kSun);
    Disc(renderer, sun + Vec2{-26, 28}, 62, kSunLight.WithAlpha(0.7f));
    for (const Cloud& cloud : kClouds) {
        const float span = canvas.x + 600;
        // The position wraps within -300 to canvas.x + 300. A cloud at full scale reaches less
        // than 200 units from its base, so it is wholly out of sight when it jumps back to the
        // left. Smaller clouds also drift more slowly, which makes them look farther away.
        const float x = std::fmod(cloud.x * canvas.x + _time * kCloudSpeed * cloud.scale + 300, span) - 300;
        const Vec2 base{x, canvas.y * cloud.height};
        const float s = cloud.scale;
        const Vec2 puffs[] = {{-110 * s, 0}, {-30 * s, 40 * s}, {60 * s, 20 * s}, {130 * s, -10 * s}};
        const float radii[] = {70 * s, 95 * s, 80 * s, 55 * s};
        // Each layer is finished for all four puffs before the next begins. The fills then cover
        // the outlines inside the cloud and leave navy only around its outer edge.
        for (int i = 0; i < 4; ++i) Disc(renderer, base + puffs[i], radii[i] + kOutline, kNavy);
        for (int i = 0; i < 4; ++i) Disc(renderer, base + puffs[i], radii[i], kCloudShade);
        // Smaller and shifted up and left, the white discs leave the shade showing along the lower
        // right.
        for (int i = 0; i < 4; ++i)
            Disc(renderer, base + puffs[i] + Vec2{-6 * s, 12 * s}, radii[i] - 12 * s, Color::White());
    }
}

void LoadingScreen::DrawSea(Renderer& renderer, Vec2 canvas) {
    const float top = canvas.y * kSeaHeight;
    const float spacing = 120;
    // The shift restarts after exactly one spacing, when each wave stands where its neighbour
    // stood, so the jump can't be seen. Starting the row one spacing to the left keeps that edge
    // filled.
    const float shift = std::fmod(_time * kWaveSpeed, spacing);
    // The outlines get their own pass because the waves overlap: a radius of 70 at a spacing of
    // 120. In a single loop each outline would cut into the wave before it.
    for (float x = -spacing + shift; x < canvas.x + spacing; x += spacing) {
        Disc(renderer, {x, top - 24}, 70 + kOutline, kNavy);
    }
    for (float x = -spacing + shift; x < canvas.x + spacing; x += spacing) {
        Disc(renderer, {x, top - 24}, 70, kSeaTop);
        Disc(renderer, {x - 14, top + 14}, 22, Color::White().WithAlpha(0.45f));
    }
    // Painted last to hide the lower part of the discs, so only their crests rise above the water.
    renderer.DrawGradient({0, 0, canvas.x, top - 20}, kIdentity, kSeaLow, kSeaTop);
}

void LoadingScreen::DrawBoat(Renderer& renderer, Vec2 canvas) {
    const float bob = std::sin(_time * 2.2f) * 10;
    // Every part of the boat is placed from this point, so the bobbing of 10 units either way
    // moves it as one. The height builds on kSeaHeight, as the waves do.
    const Vec2 deck{canvas.x * 0.5f, canvas.y * kSeaHeight + 40 + bob};
    const float o = kOutline;
    // Mast and sails behind the hull.
    renderer.DrawSprite(nullptr, {deck.x - 9 - o, deck.y, 18 + 2 * o, 420 + o}, kIdentity, {}, {kNavy});
    renderer.DrawSprite(nullptr, {deck.x - 9, deck.y, 18, 420}, kIdentity, {}, {Color::Hex(0x8a5a2b)});
    const Vec2 mainTop{deck.x - 14, deck.y + 400}, mainFoot{deck.x - 14, deck.y + 70},
        mainTip{deck.x - 250, deck.y + 70};
    // The outline moves each corner outwards instead of scaling the sail. The sharp corners move
    // 2.2 times as far as the square one, since the edges of a border meet farther out there.
    renderer.DrawTriangle(mainFoot + Vec2{o, -o}, mainTip + Vec2{-2.2f * o, -o}, mainTop + Vec2{o, 2.2f * o}, kIdentity,
                          kNavy);
    renderer.DrawTriangle(mainFoot, mainTip, mainTop, kIdentity, Color::White());
    // A smaller triangle in the same square corner shades the sail and leaves a white strip along
    // its slanted edge.
    renderer.DrawTriangle(mainFoot, mainTip + Vec2{60, 0}, mainTop + Vec2{0, -90}, kIdentity, Color::Hex(0xe8eef5));
    const Vec2 jibTop{deck.x + 14, deck.y + 360}, jibFoot{deck.x + 14, deck.y + 80}, jibTip{deck.x + 200, deck.y + 80};
    renderer.DrawTriangle(jibFoot + Vec2{-o, -o}, jibTip + Vec2{2.2f * o, -o}, jibTop + Vec2{-o, 2.2f * o}, kIdentity,
                          kNavy);
    renderer.DrawTriangle(jibFoot, jibTip, jibTop, kIdentity, Color::Hex(0xffd9a8));
    const Vec2 flagFoot{deck.x + 9, deck.y + 385}, flagTop{deck.x + 9, deck.y + 420},
        flagTip{deck.x + 95, deck.y + 402};
    renderer.DrawTriangle(flagFoot + Vec2{0, -o}, flagTip + Vec2{2 * o, 0}, flagTop + Vec2{0, o}, kIdentity, kNavy);
    renderer.DrawTriangle(flagFoot, flagTip, flagTop, kIdentity, kHull);
    // Hull: a rounded body with a lighter top stripe.
    const Rect hull{deck.x - 260, deck.y - 70, 520, 110};
    // The radius grows with the rectangle, which keeps the border equally wide around the corners.
    // At 55, half the hull's height, the ends are half circles.
    Rounded(renderer, {hull.x - o, hull.y - o, hull.width + 2 * o, hull.height + 2 * o}, 55 + o, kNavy);
    Rounded(renderer, hull, 55, kHull);
    Rounded(renderer, {hull.x + 24, hull.y + 58, hull.width - 48, 34}, 17, kHullLight);
    for (int i = 0; i < 3; ++i) {
        const Vec2 porthole{hull.x + 150 + i * 110.0f, hull.y + 40};
        Disc(renderer, porthole, 18 + o, kNavy);
        Disc(renderer, porthole, 18, Color::Hex(0xcff3ff));
    }
}

void LoadingScreen::DrawTitle(Renderer& renderer, Vec2 canvas) {
    const Font& title = Fonts::Title();
    const Font& body = Fonts::Body();
    const Vec2 box{canvas.x - 120, 380};
    // The layouts are kept until the canvas size changes, because the title's box depends on its
    // width. Changing the texts or styles inside this block has no effect until then.
    if (_laidOutFor != canvas) {
        TextStyle style{&title, kTitleSize};
        style.shrinkToFit = true;
        style.minSize = 60;
        LayOutText("Sailrace Dash", style, box, _title);
        TextStyle caption{&body, kCaptionSize};
        LayOutText("Loading\u2026", caption, {kBarWidth, 80}, _caption);
        _laidOutFor = canvas;
    }
    const float y = canvas.y * 0.6f;
    // The offset of 60 is half of the 120 taken off the box's width, so both side margins are
    // equal.
    const glm::mat4 at = glm::translate(kIdentity, glm::vec3(60, y, 0));
    PaintText(renderer, title, _title, at, {kOutline * 1.6f, kNavy});
    // The caption's box has the bar's width and sits 10 units above it. The 0.12 is repeated in
    // DrawBar, so the two must change together.
    const glm::mat4 captionAt =
        glm::translate(kIdentity, glm::vec3((canvas.x - kBarWidth) * 0.5f, canvas.y * 0.12f + kBarHeight + 10, 0));
    PaintText(renderer, body, _caption, captionAt, {kOutline, kNavy});
}

void LoadingScreen::DrawBar(Renderer& renderer, Vec2 canvas) {
    const float o = kOutline;
    const Rect bar{(canvas.x - kBarWidth) * 0.5f, canvas.y * 0.12f, kBarWidth, kBarHeight};
    const float r = kBarHeight * 0.5f;
    Rounded(renderer, {bar.x - o, bar.y - o, bar.width + 2 * o, bar.height + 2 * o}, r + o, kNavy);
    Rounded(renderer, bar, r, kTrack);
    const float inset = 6;
    // The full width is 760 - 12 = 748, so half progress gives 374.
    const Rect inner{bar.x + inset, bar.y + inset, (bar.width - 2 * inset) * _shown, bar.height - 2 * inset};
    if (inner.width > 1) {
        Rounded(renderer, inner, r - inset, kFill);
        // The highlight is 20 units shorter than the fill; the maximum keeps its width from going
        // negative while the fill is still short.
        Rounded(renderer,
                {inner.x + 10, inner.y + inner.height * 0.55f, std::max(0.0f, inner.width - 20), inner.height * 0.3f},
                inner.height * 0.15f, kFillLight.WithAlpha(0.8f));
    }
}

}  // namespace sr
