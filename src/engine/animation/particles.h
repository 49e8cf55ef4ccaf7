#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/drawable.h"

namespace sr {

/// One particle, in the emitter node's space (or on the canvas when the system simulates in world space).
struct Particle {
    Vec2 position{};
    Vec2 velocity{};
    float age = 0;
    float lifetime = 1;
    float size = 10;
    float rotation = 0;
    float spin = 0;
    Color color = Color::White();
};

/// A burst of particles at a time of the emitter's cycle, repeated `repeat` times `interval` apart (-1: forever).
struct ParticleBurst {
    Seconds time{0};
    int count = 10;
    int repeat = 1;
    Seconds interval{0.1};
};

/// Emits, moves and ages particles; the renderer draws each as a tinted quad of `texture`. Turning the node off and
/// on starts the emitter again. The data can be written between frames (positions of a flight, colours).
class ParticleSystem : public Drawable {
public:
    SpritePtr texture;
    Color tint = Color::White();
    Seconds duration{1};
    bool loop = true;
    bool playOnEnable = true;
    bool worldSpace = false;
    std::size_t maxParticles = 200;
    float rate = 10;  // per second
    std::vector<ParticleBurst> bursts;
    Vec2 emitArea{0, 0};   // particles start within this box around the node's pivot
    float direction = 90;  // degrees, 90 is up
    float spread = 30;     // degrees either side
    float speedMin = 100, speedMax = 200;
    float lifetimeMin = 0.8f, lifetimeMax = 1.2f;
    float sizeMin = 10, sizeMax = 20;
    float endSizeScale = 1;
    float spinMin = 0, spinMax = 0;
    Vec2 gravity{0, 0};
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool unscaledTime = false;

    void Play();
    /// Stops emitting; live particles finish unless `clear`.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    void Emit(int count);
    [[nodiscard]] bool IsPlaying() const { return _playing; }
    [[nodiscard]] std::span<Particle> Particles() { return _particles; }
    [[nodiscard]] std::span<const Particle> Particles() const { return _particles; }

    /// Moves the simulation on by `dt`; the frame hook calls it.
    void Simulate(float dt);

    /// Each particle as a quad of `texture` (a plain square without one), tinted by its colour and `tint`.
    void Draw(DrawContext& context, const DrawItem& item) const override;
    /// Particles take no taps.
    [[nodiscard]] bool HitTest(Vec2 /*local*/) const override { return false; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    float Pick(float lo, float hi);
    std::vector<Particle> _particles;
    std::vector<int> _burstsDone;
    float _cycleTime = 0;
    float _emitDebt = 0;
    bool _playing = false;
};

}  // namespace sr
