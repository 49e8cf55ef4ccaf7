#include "engine/render/camera.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace sr {

namespace {

// Deep enough that a camera high above the plane, or sprites stacked far apart, are never cut away.
constexpr float kDepthRange = 10000.0f;

}  // namespace

Vec2 Camera::WorldToViewport(glm::vec3 world) const {
    const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
    const float w = clip.w == 0 ? 1.0f : clip.w;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f};
}

glm::vec3 Camera::ScreenToWorld(Vec2 screen, Vec2 screenSize) const {
    const Vec2 normalised{(screen.x / screenSize.x - viewport.x) / viewport.width,
                          (screen.y / screenSize.y - viewport.y) / viewport.height};
    const glm::mat4 inverse = glm::inverse(ViewProjection());
    // Orthographic: any depth gives the same x-y; take the one on the camera's plane.
    const glm::vec4 nearPoint = inverse * glm::vec4(normalised * 2.0f - 1.0f, -1.0f, 1.0f);
    const glm::vec4 farPoint = inverse * glm::vec4(normalised * 2.0f - 1.0f, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    const glm::vec3 d = b - a;
    // The plane's normal is the viewing direction for every camera made here.
    const glm::vec3 normal = glm::normalize(d);
    const float along = std::abs(glm::dot(d, normal)) < 1e-6f ? 0.0f : -glm::dot(a, normal) / glm::dot(d, normal);
    return a + d * along;
}

Camera Camera::Canvas(Vec2 size) {
    Camera camera;
    camera.projection = glm::ortho(0.0f, size.x, 0.0f, size.y, -kDepthRange, kDepthRange);
    return camera;
}

Camera Camera::TopDown(glm::vec3 position, float halfHeight, float aspect) {
    Camera camera;
    const float halfWidth = halfHeight * aspect;
    camera.projection = glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, -kDepthRange, kDepthRange);
    // Eye above the plane looking down -y; world +z becomes screen up, +x stays right.
    camera.view = glm::lookAt(position, position - glm::vec3(0, 1, 0), glm::vec3(0, 0, 1));
    // lookAt flips x when looking down with z up; mirror back so that x grows to the right.
    camera.view = glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)) * camera.view;
    return camera;
}

}  // namespace sr
