#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/render/sprite.h"
#include "engine/render/text/text_layout.h"

namespace sr {

class Renderer;
class Screen;

/// What the player sees while the game gets ready: a sunny sky over the sea, a boat, the title and a progress
/// bar. Drawn by code, so it shows before any baked picture is loaded.
class LoadingScreen {
public:
    LoadingScreen();

    /// 0..1; the bar eases towards it.
    void SetProgress(float progress);
    void Update(std::chrono::duration<float> elapsed);
    /// Draws onto the canvas of `screen`, inside a frame the caller has begun.
    void Draw(Renderer& renderer, const Screen& screen);

private:
    void DrawSky(Renderer& renderer, Vec2 canvas);
    void DrawSea(Renderer& renderer, Vec2 canvas);
    void DrawBoat(Renderer& renderer, Vec2 canvas);
    void DrawTitle(Renderer& renderer, Vec2 canvas);
    void DrawBar(Renderer& renderer, Vec2 canvas);
    void Disc(Renderer& renderer, Vec2 center, float radius, Color color);
    void Rounded(Renderer& renderer, Rect rect, float radius, Color color);

    std::shared_ptr<Sprite> _disc;
    float _target = 0;
    float _shown = 0;
    float _time = 0;
    TextLayout _title;
    TextLayout _caption;
    Vec2 _laidOutFor;
};

}  // namespace sr
