/*
 * Plays bursts of particles whose motion is computed from their age instead of being stepped each
 * frame. Play records the start time, settings and random state; MakePendingBurst creates the
 * particles on the first count or draw. StateOf then derives position, size, rotation and colour
 * for a given age, and Render turns the living particles into one mesh of quads. No per-frame
 * update is needed, and a skipped frame does not change the motion.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

namespace {

// xorshift32: small, fast and the same on every platform.
float NextUnit(std::uint32_t& state) {
    // A state of zero would stay zero for good, so callers must seed with something else.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The low 24 bits fit a float exactly; the result runs from 0 to 1, both included.
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

float Between(std::uint32_t& state, float low, float high) {
    return low + (high - low) * NextUnit(state);
}

Vector2 Rotated(const Vector2& v, float degrees) {
    const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

// Each activation starts a new burst, replacing what was left of the last one.
void ParticleSystem::HandleActivated() {
    Renderer::HandleActivated();
    Play();
}

void ParticleSystem::Play() {
    ++_playCount;
    _startTime = Time::ElapsedTimeAsDouble();
    // A fresh but repeatable stream per burst: the seed and the burst's number.
    std::uint32_t random =
        (_seed * 2654435761u) ^ (static_cast<std::uint32_t>(_playCount) * 40503u);
    if (random == 0)
        random = 0x9E3779B9u;
    // The particles are made when first looked at, from the settings and the
    // stream as they are now: a pooled effect plays on activation, and many
    // are sent home before anything draws or counts them.
    _particles.clear();
    // The copy fixes what the burst is made from: changing the count, shape or speed before the
    // first draw affects only the next Play.
    _burstSettings = _settings;
    _burstRandom = random;
    _burstPending = true;
}

// Const because the const queries call it; it fills in the particles that Play put off. The flag
// makes it run once per burst, and a negative count gives no particles.
void ParticleSystem::MakePendingBurst() const {
    if (!_burstPending)
        return;
    _burstPending = false;
    const int count = std::max(_burstSettings.burstCount, 0);
    _particles.reserve(static_cast<std::size_t>(count));
    std::uint32_t random = _burstRandom;
    for (int i = 0; i < count; ++i)
        _particles.push_back(MakeParticle(_burstSettings, random, i));
}

void ParticleSystem::Stop() {
    _particles.clear();
    // Without this, the next count or draw would still create the stopped burst.
    _burstPending = false;
}

// All particles of a burst draw from one random stream, so adding, removing or reordering a draw
// here changes how every seed looks.
ParticleSystem::Particle ParticleSystem::MakeParticle(const Settings& s, std::uint32_t& random,
                                                      int index) {
    Particle p;
    // A zero direction falls back to straight up. The spread is the full angle: 90 degrees turns
    // the direction by at most 45 either way.
    Vector2 outward =
        Rotated(s.direction.SqrMagnitude() > 0.0f ? s.direction.Normalized() : Vector2{0.0f, 1.0f},
                Between(random, -0.5f, 0.5f) * s.spreadDegrees);
    switch (s.shape) {
        case EmissionShape::Point:
            break;
        case EmissionShape::Circle: {
            // The square root spreads particles evenly over the area: a draw of 0.25 gives half
            // the radius, and that inner circle holds a quarter of the area.
            const float radius = s.shapeRadius * std::sqrt(NextUnit(random));
            p.origin = Rotated({radius, 0.0f}, Between(random, 0.0f, 360.0f));
            break;
        }
        case EmissionShape::Ring: {
            const Vector2 edge = Rotated({1.0f, 0.0f}, Between(random, 0.0f, 360.0f));
            p.origin = edge * s.shapeRadius;
            // From a ring the particles fly out from its edge, as a shock wave.
            if (s.spreadDegrees >= 360.0f)
                outward = edge;
            break;
        }
        case EmissionShape::Box:
            p.origin = {Between(random, -0.5f, 0.5f) * s.shapeSize.x,
                        Between(random, -0.5f, 0.5f) * s.shapeSize.y};
            // A particle almost at the centre has no usable outward direction and keeps the random
            // one.
            if (s.spreadDegrees >= 360.0f && p.origin.SqrMagnitude() > 1e-6f)
                outward = p.origin.Normalized();
            break;
    }
    p.velocity = outward * Between(random, s.speedMin, s.speedMax);
    // The minimum keeps StateOf from dividing by zero.
    p.lifetime = std::max(Between(random, s.lifetimeMin, s.lifetimeMax), 1e-3f);
    p.size = Between(random, s.sizeMin, s.sizeMax);
    p.rotation = Between(random, 0.0f, 360.0f);
    p.spin = Between(random, -s.spinMax, s.spinMax);
    const int count = std::max(s.burstCount, 1);
    // Starts are spaced evenly over emitDuration: 4 particles in 2 seconds start at 0, 0.5, 1 and
    // 1.5.
    p.delay = s.emitDuration * static_cast<float>(index) / static_cast<float>(count);
    return p;
}

float ParticleSystem::Age() const {
    // Subtracting in double keeps the age precise however long the program has run.
    return static_cast<float>(Time::ElapsedTimeAsDouble() - _startTime);
}

// Returns false, leaving the output untouched, before the particle's delay has passed and once its
// lifetime is over. Gravity, end size and colours come from the current settings and not from the
// burst's copy, so changing them alters particles already in flight.
bool ParticleSystem::StateOf(const Particle& p, float age, ParticleState& out) const {
    const float t = age - p.delay;
    if (t < 0.0f || t >= p.lifetime)
        return false;
    const float life = t / p.lifetime;
    out.position = p.origin + p.velocity * t + _settings.gravity * (0.5f * t * t);
    // With an endSizeRatio of 0.5, a particle of size 2 measures 1.5 halfway through its life.
    out.size = p.size * (1.0f + (_settings.endSizeRatio - 1.0f) * life);
    out.rotationDegrees = p.rotation + p.spin * t;
    out.color = Color::Lerp(_settings.startColor, _settings.endColor, life);
    return true;
}

int ParticleSystem::AliveParticleCount() const {
    MakePendingBurst();
    const float age = Age();
    ParticleState state;
    int alive = 0;
    for (const Particle& p : _particles)
        alive += StateOf(p, age, state) ? 1 : 0;
    return alive;
}

void ParticleSystem::Particles(std::vector<ParticleState>& out) const {
    out.clear();
    MakePendingBurst();
    const float age = Age();
    ParticleState state;
    for (const Particle& p : _particles) {
        if (StateOf(p, age, state))
            out.push_back(state);
    }
}

void ParticleSystem::Render(RenderContext& context) {
    Particles(_scratch);
    if (_scratch.empty())
        return;
    Vector2 uvMin{0.0f, 0.0f};
    Vector2 uvMax{1.0f, 1.0f};
    if (!_sprite.IsEmpty()) {
        const std::optional<TextureInfo> texture = context.Texture(_sprite.texturePath);
        if (!texture)
            return;
        // A pixel rectangle becomes a fraction of the texture: x = 32 and width = 32 in a texture
        // 128 wide give u from 0.25 to 0.5. Without one the whole texture is used.
        if (_sprite.HasRect() && texture->width > 0 && texture->height > 0) {
            const float w = static_cast<float>(texture->width);
            const float h = static_cast<float>(texture->height);
            uvMin = {_sprite.rect.x / w, _sprite.rect.y / h};
            uvMax = {(_sprite.rect.x + _sprite.rect.width) / w,
                     (_sprite.rect.y + _sprite.rect.height) / h};
        }
    }
    Mesh& mesh = context.Scratch();
    for (const ParticleState& p : _scratch) {
        const float half = p.size * 0.5f;
        auto corner = [&](float x, float y, float u, float v) {
            // The corner is rotated about the particle's centre before the position is added, so
            // spin does not move the particle.
            const Vector2 at = p.position + Rotated({x * half, y * half}, p.rotationDegrees);
            return MeshVertex{{at.x, at.y, 0.0f}, p.color, {u, v}};
        };
        // Positions have y pointing up while v runs down the texture, so the upper corners take
        // uvMin.y.
        mesh.AddQuad(corner(-1, 1, uvMin.x, uvMin.y), corner(1, 1, uvMax.x, uvMin.y),
                     corner(1, -1, uvMax.x, uvMax.y), corner(-1, -1, uvMin.x, uvMax.y));
    }
    // Particle positions are local to the object, so moving it carries living particles along.
    context.Draw(_sprite.texturePath, GetBlendMode(), mesh, GetTransform()->LocalToWorldMatrix(),
                 _tint);
}

}  // namespace engine
