#include "config/quad_utils.h"

#include <cmath>

namespace sr {

namespace {

constexpr float kQuarterTurn = 1.57079632679f;

Quad Make(const std::array<glm::vec2, 4>& positions, const std::array<glm::vec2, 4>& uvs, Color color) {
    Quad quad;
    for (std::size_t i = 0; i < quad.size(); ++i) quad[i] = {{positions[i], 0.0f}, color, uvs[i]};
    return quad;
}

std::array<glm::vec2, 4> BillboardUvs(glm::vec4 uv) {
    return {glm::vec2{uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}};
}

}  // namespace

Quad QuadUtils::GetBillboardNotRotatedQuad(glm::vec2 p, glm::vec2 s, Color color, glm::vec4 uv) {
    return Make(
        {glm::vec2{p.x - s.x, p.y - s.y}, {p.x - s.x, p.y + s.y}, {p.x + s.x, p.y + s.y}, {p.x + s.x, p.y - s.y}},
        BillboardUvs(uv), color);
}

Quad QuadUtils::GetBillboardRotatedQuad(glm::vec2 p, float r, glm::vec2 s, Color color, glm::vec4 uv) {
    const glm::vec2 a{std::cos(r) * s.x, std::sin(r) * s.x};
    const glm::vec2 b{std::cos(r + kQuarterTurn) * s.y, std::sin(r + kQuarterTurn) * s.y};
    return Make({p - a - b, p - a + b, p + a + b, p + a - b}, BillboardUvs(uv), color);
}

Quad QuadUtils::GenerateModel(float width, float height, float scaleFactor, Color color, glm::vec4 uv) {
    const float h = width / 2, d = height * scaleFactor;
    return Make({glm::vec2{-h, -d}, {-h, 0}, {h, 0}, {h, -d}},
                {glm::vec2{uv.z, uv.y}, {uv.x, uv.y}, {uv.x, uv.w}, {uv.z, uv.w}}, color);
}

Quad& QuadUtils::ApplyPositionAndRotationTransform(Quad& quad, glm::vec2 position, float angle) {
    const float s = std::sin(angle), c = std::cos(angle);
    for (QuadVertex& vertex : quad) {
        vertex.position = {GetRotatedAndMovedPoint({vertex.position.x, vertex.position.y}, s, c, position), 0.0f};
    }
    return quad;
}

glm::vec2 QuadUtils::GetRotatedAndMovedPoint(glm::vec2 point, float sin, float cos, glm::vec2 offset) {
    return {point.x * cos - point.y * sin + offset.x, point.x * sin + point.y * cos + offset.y};
}

}  // namespace sr
