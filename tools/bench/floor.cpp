// A bare window of the game's size drawing two full-screen layers and 400 sprites a frame through the game's own
// renderer: what any frame costs on this machine and its graphics, before the game adds anything. Prints one JSON
// line: the median and 99th percentile frame time, the time from start to the first frame, and the memory in use.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kSprites = 400;
constexpr int kFrames = 300;
constexpr int kSpriteSize = 64;

// The second number of statm is the resident set in pages, turned into megabytes at 4096 bytes a
// page: 25600 pages give 100. If the file cannot be read, both counts keep their zeros and the
// result is 0.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Takes its own copy to sort, so the caller's list keeps its order, and picks one measured value
// without interpolating. With 300 frames the median is index 150 (149.5 rounded up) and a share of
// 0.99 is index 296, which leaves the three slowest frames above it. `values` must not be empty,
// or size() - 1 wraps around.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(std::lround(share * static_cast<double>(values.size() - 1)));
    return values[index];
}

// A round, soft-edged picture, like most of the game's sprites.
sr::PixelImage Disc() {
    sr::PixelImage image{kSpriteSize, kSpriteSize,
                         std::vector<std::uint8_t>(std::size_t{kSpriteSize} * kSpriteSize * 4)};
    for (int y = 0; y < kSpriteSize; ++y) {
        for (int x = 0; x < kSpriteSize; ++x) {
            const float dx = static_cast<float>(x) - kSpriteSize / 2.0f,
                        dy = static_cast<float>(y) - kSpriteSize / 2.0f;
            // Alpha falls from full to none across the last pixel of the 32-pixel radius: a
            // distance of 31 or less gives 255, 31.5 would give 127, and 32 or more, as in the
            // corners, gives 0.
            const float edge = std::clamp(kSpriteSize / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * kSpriteSize + x) * 4];
            p[0] = 240;
            p[1] = static_cast<std::uint8_t>(120 + x);
            p[2] = 60;
            p[3] = static_cast<std::uint8_t>(edge * 255);
        }
    }
    return image;
}

// Premultiplied RGBA, red in the lowest byte, as the renderer's vertices carry it.
std::uint32_t Packed(sr::Color c) {
    // Clamping keeps each channel within its own eight bits before the shifts. Red 1, green 0.5,
    // blue 0 at alpha 0.5 gives the bytes 128, 64, 0 and 128, packed as 0x80004080.
    const auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return byte(c.r * c.a) | (byte(c.g * c.a) << 8) | (byte(c.b * c.a) << 16) | (byte(c.a) << 24);
}

void Quad(sr::Renderer& renderer, const sr::Texture* texture, float x, float y, float w, float h, sr::Color color) {
    const std::uint32_t packed = Packed(color);
    // The view in main has y pointing up, so the two lower corners carry texture v 1 and the two
    // upper ones v 0, which puts v 0 at the top of the screen.
    const std::array<sr::Vertex, 4> corners{{{{x, y, 0}, {0, 1}, packed, 0},
                                             {{x + w, y, 0}, {1, 1}, packed, 0},
                                             {{x + w, y + h, 0}, {1, 0}, packed, 0},
                                             {{x, y + h, 0}, {0, 0}, packed, 0}}};
    renderer.DrawQuad(texture, corners);
}

}  // namespace

int main() {
    // Taken before the window, renderer and texture exist, so the start figure includes making
    // them.
    const auto start = Clock::now();
    try {
        sr::Window window(sr::WindowOptions{"Sailrace Dash floor", kWidth, kHeight, false});
        sr::Renderer renderer;
        const auto sprite = sr::Texture::FromPixels(Disc(), "floor-disc");
        const sr::Vec2 size = window.PixelSize();
        const glm::mat4 view = glm::ortho(0.0f, size.x, 0.0f, size.y);
        std::vector<double> frames;
        double firstFrame = 0;
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto t0 = Clock::now();
            window.Pump();
            renderer.BeginFrame(size, sr::Color::Hex(0x1b2440));
            renderer.SetView(view, {0, 0, size.x, size.y});
            renderer.DrawGradient({0, 0, size.x, size.y}, glm::mat4(1.0f), sr::Color::Hex(0x0e3a5c),
                                  sr::Color::Hex(0x8fd3f4));
            Quad(renderer, renderer.White().get(), 0, 0, size.x, size.y, sr::Color::Hex(0x2a6f97).WithAlpha(0.5f));
            for (int i = 0; i < kSprites; ++i) {
                const float phase = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
                // fmod wraps the place to keep the whole sprite inside: for a 540 wide window, 740
                // wraps at 476 to 264. It keeps the sign of its input, so sprite 0 can come out as
                // -20, and the abs below brings that back to 20.
                const float x = std::fmod(static_cast<float>(i * 37) + std::sin(phase) * 20, size.x - kSpriteSize);
                const float y = std::fmod(static_cast<float>(i * 53) + std::cos(phase) * 20, size.y - kSpriteSize);
                Quad(renderer, sprite.get(), std::abs(x), std::abs(y), kSpriteSize, kSpriteSize, sr::Color::White());
            }
            renderer.EndFrame();
            renderer.Finish();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (frame == 0) firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
            frames.push_back(ms);
        }
        std::printf("{\"frame_ms\":%.3f,\"frame_p99_ms\":%.3f,\"start_s\":%.3f,\"rss_mb\":%.1f,\"draw_calls\":%d}\n",
                    Percentile(frames, 0.5), Percentile(frames, 0.99), firstFrame, ResidentMegabytes(),
                    renderer.Stats().drawCalls);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sailrace-floor: %s\n", e.what());
        return 1;
    }
}
