/*
 * Simulates a 2D particle emitter and draws every live particle as its own sprite. OnFrame hands a
 * time step to Simulate, which first ages, moves and drops the particles already alive and then,
 * while playing, has Emit add new ones for the steady rate and the bursts. Draw only reads the
 * resulting list. Play resets the cycle clock and the burst counters but leaves live particles in
 * place.
 */
#include "engine/animation/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "base/random.h"
#include "engine/render/draw_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_mesh.h"
#include "engine/scene/draw_list.h"

namespace sr {

namespace {

Color Mix(const Color& a, const Color& b, float k) {
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}

}  // namespace

// An empty or reversed range gives `lo`, so equal limits mean a fixed value.
float ParticleSystem::Pick(float lo, float hi) {
    // The engine's random source, so that a seeded run gives the same sparks.
    return lo < hi ? Random::Range(lo, hi) : lo;
}

void ParticleSystem::Play() {
    _playing = true;
    _cycleTime = 0;
    _emitDebt = 0;
    _burstsDone.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    if (clear) _particles.clear();
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::OnFrame() {
    Simulate(static_cast<float>((unscaledTime ? Time::UnscaledDelta() : Time::Delta()).count()));
}

void ParticleSystem::Emit(int count) {
    const float radians = direction * 3.14159265f / 180;
    const float spreadRadians = spread * 3.14159265f / 180;
    const Vec2 origin = worldSpace ? GetNode().WorldPosition() : Vec2{0, 0};
    // At the cap the rest of the request is dropped, not saved for later.
    for (int i = 0; i < count && _particles.size() < maxParticles; ++i) {
        Particle p;
        p.position = origin + Vec2{Pick(-0.5f, 0.5f) * emitArea.x, Pick(-0.5f, 0.5f) * emitArea.y};
        const float angle = radians + Pick(-spreadRadians, spreadRadians);
        p.velocity = Vec2{std::cos(angle), std::sin(angle)} * Pick(speedMin, speedMax);
        // Keeps the lifetime above zero, since Simulate divides by it.
        p.lifetime = std::max(Pick(lifetimeMin, lifetimeMax), 0.01f);
        p.size = Pick(sizeMin, sizeMax);
        p.spin = Pick(spinMin, spinMax);
        p.color = startColor * tint;
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        const float k = std::min(p.age / p.lifetime, 1.0f);
        p.color = Mix(startColor, endColor, k) * tint;
    }
    // Runs before the playing check so that particles still die after Stop, and before emission so
    // that the dead make room under `maxParticles`.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing) return;

    _cycleTime += dt;
    // Carries fractions between frames: at rate 10 and 0.04 s a step adds 0.4, so the third
    // reaches 1.2, emits one and keeps 0.2.
    _emitDebt += rate * dt;
    const int whole = static_cast<int>(_emitDebt);
    _emitDebt -= static_cast<float>(whole);
    if (whole > 0) Emit(whole);
    _burstsDone.resize(bursts.size(), 0);
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        // Without an interval a burst cannot repeat within one cycle.
        const int repeats = b.interval.count() > 0 ? b.repeat : 1;
        // With time 0.5 and interval 0.1 the third run is due at 0.7; a long step fires every run
        // it passed. An endless burst leaves through the break.
        while (repeats < 0 || _burstsDone[i] < repeats) {
            const float at = static_cast<float>((b.time + b.interval * _burstsDone[i]).count());
            if (at > _cycleTime) break;
            Emit(b.count);
            ++_burstsDone[i];
        }
    }
    const float length = static_cast<float>(duration.count());
    // Wraps after the bursts, so one due right at the end still fires. The overshoot is kept: 1.02
    // of 1 s restarts at 0.02.
    if (_cycleTime >= length) {
        if (loop) {
            _cycleTime -= length;
            std::fill(_burstsDone.begin(), _burstsDone.end(), 0);
        } else {
            _playing = false;
        }
    }
}

void ParticleSystem::Draw(DrawContext& context, const DrawItem& item) const {
    if (_particles.empty()) return;
    // World-space particles already stand on the canvas; the others in the emitter's own space.
    const glm::mat4 base = worldSpace ? glm::mat4(1.0f) : DrawContext::ToMatrix(*item.world);
    const ImageShape shape;
    for (const Particle& p : _particles) {
        glm::mat4 m = glm::translate(base, glm::vec3(p.position, 0));
        if (p.rotation != 0) m = glm::rotate(m, glm::radians(p.rotation), glm::vec3(0, 0, 1));
        const float half = p.size * 0.5f;
        const Color c = p.color * tint * color;
        const DrawLook look{c.WithAlpha(c.a * item.alpha)};
        context.GetRenderer().DrawSprite(texture.get(), {-half, -half, p.size, p.size}, m, shape, look);
    }
}

}  // namespace sr
