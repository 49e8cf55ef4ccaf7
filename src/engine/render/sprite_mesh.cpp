/*
 * Turns an image's rectangle and shape into quads with texture coordinates. BuildSpriteMesh gets
 * the sprite's place in its texture from UvOf, then picks one builder: a single quad, up to nine
 * slices, a cut-down quad, or a fan of triangles around the centre. Positions have y up while v
 * grows downwards, so the rectangle's bottom is paired with v1 throughout. No state is kept
 * between calls.
 */
#include "engine/render/sprite_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/render/texture.h"

namespace sr {

namespace {

constexpr float kFullTurn = 2.0f * std::numbers::pi_v<float>;

// Maps a point of the rectangle to the sprite's texture linearly: y up in the rectangle, v down in the texture.
Vec2 UvAt(const UvRect& uv, Rect rect, Vec2 p) {
    // A rectangle with no extent on an axis would divide by zero, so its points take the left or
    // bottom edge's coordinate.
    const float fx = rect.width == 0 ? 0 : (p.x - rect.x) / rect.width;
    const float fy = rect.height == 0 ? 0 : (p.y - rect.y) / rect.height;
    return {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v1 + (uv.v0 - uv.v1) * fy};
}

MeshQuad QuadOf(Rect r, const UvRect& uv) {
    return {{{r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Top()}, {r.x, r.Top()}},
            {{uv.u0, uv.v1}, {uv.u1, uv.v1}, {uv.u1, uv.v0}, {uv.u0, uv.v0}}};
}

// Splits the rectangle into a 3 by 3 grid whose border bands keep their size while the middle
// stretches. The sprite's pixel width and height must not be zero, since the borders are divided
// by them.
void AddSliced(const Sprite& sprite, Rect rect, const UvRect& uv, std::vector<MeshQuad>& out) {
    const float ppu = sprite.pixelsPerUnit > 0 ? sprite.pixelsPerUnit : 1.0f;
    float left = sprite.borders.left / ppu, right = sprite.borders.right / ppu;
    float bottom = sprite.borders.bottom / ppu, top = sprite.borders.top / ppu;
    // A rectangle smaller than its fixed borders squeezes them in proportion rather than overlapping them.
    if (left + right > rect.width && left + right > 0) {
        // Borders of 20 and 20 in a width of 30 give k = 0.75, so both become 15 and the middle
        // column vanishes.
        const float k = rect.width / (left + right);
        left *= k;
        right *= k;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float k = rect.height / (bottom + top);
        bottom *= k;
        top *= k;
    }
    const float w = sprite.pixels.width, h = sprite.pixels.height;
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const std::array<float, 4> xs{rect.x, rect.x + left, rect.Right() - right, rect.Right()};
    const std::array<float, 4> ys{rect.y, rect.y + bottom, rect.Top() - top, rect.Top()};
    // Texture cuts use the borders in sprite pixels, not the squeezed sizes, so a squeezed corner
    // still shows its whole art. A left border of 16 in a sprite 64 wide cuts a quarter of the way
    // from u0 to u1.
    const std::array<float, 4> us{uv.u0, uv.u0 + du * sprite.borders.left / w, uv.u1 - du * sprite.borders.right / w,
                                  uv.u1};
    // v runs from the sprite's top row down, ys from the rectangle's bottom up.
    const std::array<float, 4> vs{uv.v1, uv.v1 - dv * sprite.borders.bottom / h, uv.v0 + dv * sprite.borders.top / h,
                                  uv.v0};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Bands without extent, from a zero border or a squeezed-out middle, add no quad.
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row]) continue;
            out.push_back(
                {{{xs[col], ys[row]}, {xs[col + 1], ys[row]}, {xs[col + 1], ys[row + 1]}, {xs[col], ys[row + 1]}},
                 {{us[col], vs[row]}, {us[col + 1], vs[row]}, {us[col + 1], vs[row + 1]}, {us[col], vs[row + 1]}}});
        }
    }
}

void AddLinearFill(Rect rect, const UvRect& uv, const ImageShape& shape, float amount, std::vector<MeshQuad>& out) {
    Rect part = rect;
    if (shape.fillMethod == FillMethod::Horizontal) {
        part.width = rect.width * amount;
        if (shape.fillOrigin == FillOrigin::Right) part.x = rect.Right() - part.width;
    } else {
        part.height = rect.height * amount;
        if (shape.fillOrigin == FillOrigin::Top) part.y = rect.Top() - part.height;
    }
    MeshQuad q;
    const Vec2 corners[4] = {part.Min(), {part.Right(), part.y}, part.Max(), {part.x, part.Top()}};
    for (int i = 0; i < 4; ++i) {
        q.position[i] = corners[i];
        // Measured against the full rectangle, so the fill uncovers the picture instead of
        // squashing it: a quarter filled from the right shows the last quarter of the sprite.
        q.uv[i] = UvAt(uv, rect, corners[i]);
    }
    out.push_back(q);
}

// The point where a ray from the centre at `angle` leaves the rectangle.
Vec2 EdgePoint(Rect rect, float angle) {
    const Vec2 c = rect.Center();
    const Vec2 d{std::cos(angle), std::sin(angle)};
    const float hx = rect.width * 0.5f, hy = rect.height * 0.5f;
    // Distances along the ray to the vertical and horizontal sides; the nearer one is hit first. A
    // ray parallel to a pair of sides gets a huge distance instead of a division by zero.
    const float tx = std::abs(d.x) < 1e-6f ? 1e30f : hx / std::abs(d.x);
    const float ty = std::abs(d.y) < 1e-6f ? 1e30f : hy / std::abs(d.y);
    return c + d * std::min(tx, ty);
}

// Angles run counter-clockwise from the positive x axis. The amount must be above zero, because
// the cuts are divided by the sweep.
void AddRadialFill(Rect rect, const UvRect& uv, const ImageShape& shape, float amount, std::vector<MeshQuad>& out) {
    float start = 0;
    switch (shape.fillOrigin) {
        case FillOrigin::Bottom: start = -kFullTurn / 4; break;
        case FillOrigin::Right: start = 0; break;
        case FillOrigin::Top: start = kFullTurn / 4; break;
        case FillOrigin::Left: start = kFullTurn / 2; break;
    }
    const float sweep = amount * kFullTurn * (shape.clockwise ? -1.0f : 1.0f);
    // Cut the sweep at every corner so that each triangle's outer edge lies on one side of the rectangle.
    std::array<float, 8> cuts{};
    std::size_t count = 0;
    cuts[count++] = 0;
    const Vec2 half = rect.Size() * 0.5f;
    const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                                   std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    for (float corner : cornerAngles) {
        for (int turn = -2; turn <= 2; ++turn) {
            // The corner's place as a fraction of the sweep, tried with whole turns added since
            // the sweep can leave atan2's range. For a square filled clockwise by half from the
            // top, start is 90 and sweep -180 degrees: the corner at 45 gives 0.25, the one at -45
            // gives 0.75, and three triangles result.
            const float t = (corner + turn * kFullTurn - start) / sweep;
            // The count check keeps the last slot free for the closing 1.
            if (t > 0 && t < 1 && count < cuts.size() - 1) cuts[count++] = t;
        }
    }
    cuts[count++] = 1;
    std::sort(cuts.begin(), cuts.begin() + count);
    const Vec2 c = rect.Center();
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-6f) continue;
        const Vec2 a = EdgePoint(rect, start + sweep * cuts[i]);
        const Vec2 b = EdgePoint(rect, start + sweep * cuts[i + 1]);
        MeshQuad q;
        const Vec2 corners[4] = {c, a, b, b};
        for (int k = 0; k < 4; ++k) {
            q.position[k] = corners[k];
            q.uv[k] = UvAt(uv, rect, corners[k]);
        }
        out.push_back(q);
    }
}

}  // namespace

UvRect UvOf(const Sprite* sprite) {
    if (sprite == nullptr || !sprite->texture || sprite->texture->Width() <= 0 || sprite->texture->Height() <= 0) {
        return {};
    }
    const float w = static_cast<float>(sprite->texture->Width());
    const float h = static_cast<float>(sprite->texture->Height());
    // Sprite pixels have y down, so Top(), the larger y, is the lower edge and becomes v1.
    return {sprite->pixels.x / w, sprite->pixels.y / h, sprite->pixels.Right() / w, sprite->pixels.Top() / h};
}

void BuildSpriteMesh(const Sprite* sprite, Rect rect, const ImageShape& shape, std::vector<MeshQuad>& out) {
    out.clear();
    if (rect.width == 0 || rect.height == 0) return;
    const UvRect uv = UvOf(sprite);
    switch (shape.type) {
        case ImageType::Simple: out.push_back(QuadOf(rect, uv)); break;
        case ImageType::Sliced:
            if (sprite != nullptr && sprite->borders.Any() && sprite->pixels.width > 0 && sprite->pixels.height > 0) {
                AddSliced(*sprite, rect, uv, out);
            } else {
                out.push_back(QuadOf(rect, uv));
            }
            break;
        case ImageType::Filled: {
            const float amount = std::clamp(shape.fillAmount, 0.0f, 1.0f);
            // Nothing shows at zero, and stopping here keeps the radial sweep from being zero.
            if (amount <= 0) break;
            if (shape.fillMethod == FillMethod::Radial360) {
                AddRadialFill(rect, uv, shape, amount, out);
            } else {
                AddLinearFill(rect, uv, shape, amount, out);
            }
            break;
        }
    }
}

}  // namespace sr
