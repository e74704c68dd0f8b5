/*
 * Simulates small sprites and hands them to an EffectMesh to draw. Advance runs the state and the
 * clock; near the view it calls Simulate, which first moves each emitter's flock and then lets
 * Emit top it up through MakeParticle, while Draw only reads the result. The flocks match the
 * emitters by index. They are emptied whenever simulation is skipped or the effect ends, so an
 * empty list also tells Simulate that lastPosition can't be relied on.
 */
#include "engine/effects/ParticleEffect.h"

#include "engine/base/Global.h"
#include "engine/base/Random.h"
#include "engine/effects/EffectMesh.h"
#include "engine/scene/Register.h"

namespace {

/// For each emitter of each effect.
constexpr std::size_t mostParticles = 128;
constexpr float arrivalDistance = 0.3f;
/// Stepping round by this spreads any number of particles evenly, where chance would leave gaps.
constexpr float goldenAngle = 137.5f;

Global<RandomStream> chance;

float Pick(Vec2 range) {
    return chance->Range(range.x, range.y);
}

// Reads a curve whose keys are evenly spaced from 0 to 1. With keys {0, 1, 0} and a progress of
// 0.75, place is 1.5, so the result lies halfway between the second and third keys: 0.5. No keys
// means a constant 1, which leaves the size or alpha it multiplies unchanged. At progress 1 the
// index is already the last, hence the bound on its neighbour.
float ValueAt(const std::vector<float>& values, float progress) {
    if (values.empty())
        return 1;
    const float place = progress * static_cast<float>(values.size() - 1);
    const auto index = static_cast<std::size_t>(place);
    return glm::mix(values[index], values[std::min(index + 1, values.size() - 1)], glm::fract(place));
}

} // namespace

void Emitter::Describe(Fields<Emitter>& fields) {
    fields.Optional("burst", &Emitter::burst);
    fields.Optional("rate", &Emitter::rate);
    fields.Optional("perMetre", &Emitter::perMetre);
    fields.Optional("delay", &Emitter::delay);
    fields.Optional("offset", &Emitter::offset);
    fields.Optional("radius", &Emitter::radius);
    fields.Optional("direction", &Emitter::direction);
    fields.Optional("spread", &Emitter::spread);
    fields.Optional("speed", &Emitter::speed);
    fields.Optional("outward", &Emitter::outward);
    fields.Optional("life", &Emitter::life);
    fields.Optional("gravity", &Emitter::gravity);
    fields.Optional("drag", &Emitter::drag);
    fields.Optional("swirl", &Emitter::swirl);
    fields.Optional("attached", &Emitter::attached);
    fields.Required("sprite", &Emitter::sprite);
    fields.Optional("colors", &Emitter::colors);
    fields.Optional("tinted", &Emitter::tinted);
    fields.Optional("glow", &Emitter::glow);
    fields.Optional("size", &Emitter::size);
    fields.Optional("stretch", &Emitter::stretch);
    fields.Optional("angle", &Emitter::angle);
    fields.Optional("spin", &Emitter::spin);
    fields.Optional("facing", &Emitter::facing);
    fields.Optional("inFront", &Emitter::inFront);
    fields.Optional("grow", &Emitter::grow);
    fields.Optional("fade", &Emitter::fade);
}

REGISTER_COMPONENT(ForceField) {
    fields.Optional("endRange", &ForceField::endRange);
    fields.Optional("speed", &ForceField::speed);
    fields.Optional("grip", &ForceField::grip);
}

bool ForceField::Pull(Vec3 position, Vec3& velocity, float seconds) const {
    const Vec3 way = Object().Position() - position;
    const float distance = glm::length(way);
    // Out of range counts as not arrived: the velocity stays as it was and the particle lives on.
    if (distance > endRange)
        return true;
    velocity = Math::Lerp(velocity, Math::Normalize(way) * speed, grip * seconds);
    // A fast particle covers speed * seconds in one step and could leap over the centre again and
    // again. At a speed of 10 and a step of 0.05 s it therefore counts as arrived within 0.5, not
    // just within 0.3.
    return distance > std::max(arrivalDistance, speed * seconds);
}

REGISTER_COMPONENT(ParticleEffect) {
    fields.Base<Effect>();
    fields.Required("emitters", &ParticleEffect::emitters);
    fields.Optional("duration", &ParticleEffect::duration);
    fields.Optional("loop", &ParticleEffect::loop);
    fields.Optional("autoPlay", &ParticleEffect::autoPlay);
    fields.Optional("destroyWhenDone", &ParticleEffect::destroyWhenDone);
    fields.Optional("color", &ParticleEffect::color);
    fields.Optional("forceField", &ParticleEffect::forceField);
    fields.Action("Play", &ParticleEffect::Play);
    fields.Action("Stop", &ParticleEffect::Stop);
}

void ParticleEffect::OnEnable() {
    Effect::OnEnable();
    // A component created earlier in the same load may have stopped it already.
    if (autoPlay && state == State::Fresh)
        Play();
}

void ParticleEffect::OnDisable() {
    // Back to Fresh, so that autoPlay starts the effect again when it is next enabled.
    state = State::Fresh;
    flocks.clear();
}

void ParticleEffect::Play() {
    if (!Object().IsActive() || (loop && IsPlaying()))
        return;
    state = State::Playing;
    // Emit derives delays and bursts from this clock, so resetting it makes them come round again,
    // even for a one-shot that is still playing.
    time = 0;
}

void ParticleEffect::Stop() {
    if (!Object().IsActive() || state == State::Stopping)
        return;
    // An effect that was not playing has nothing to wind down. Going from Fresh to Done also keeps
    // autoPlay from starting it in OnEnable.
    state = IsPlaying() ? State::Stopping : State::Done;
    time = 0;
}

void ParticleEffect::SetStartColor(Color value) {
    color = value;
    // Without a second colour, MakeParticle blends `color` with itself, so each new tint is
    // exactly `value`.
    otherColor.reset();
}

void ParticleEffect::SetStartColor(Color one, Color other) {
    color = one;
    otherColor = other;
}

int ParticleEffect::ParticleCount() const {
    std::size_t count = 0;
    for (const Flock& flock : flocks)
        count += flock.particles.size();
    return static_cast<int>(count);
}

// Takes life.y as the longest life an emitter gives. With a delay of 0.5, a duration of 2 and a
// life of up to 1, the end is 3.5 s after Play; once stopped, it is 1 s after Stop, as that
// restarts the clock.
float ParticleEffect::EndTime() const {
    float end = 0;
    for (const Emitter& emitter : emitters)
        end = std::max(end, emitter.life.y + (IsPlaying() ? emitter.delay + duration : 0));
    return end;
}

void ParticleEffect::Advance() {
    const float seconds = Time::Delta(clock);
    if (state == State::Fresh || state == State::Done || seconds <= 0)
        return;
    // Away from the view the particles go but the clock runs on, so the effect still ends, and
    // destroys its object if asked to, on time.
    if (IsNearView())
        Simulate(seconds);
    else
        flocks.clear();

    // Particles are made at the end of a step, so the last ones outlive the end time by one.
    const bool isOver = !(loop && IsPlaying()) && time > EndTime();
    // Must come after Simulate, because Emit takes `time` as the start of this step.
    time += seconds;
    if (!isOver)
        return;
    state = State::Done;
    flocks.clear();
    if (destroyWhenDone)
        Object().Destroy();
}

void ParticleEffect::Simulate(float seconds) {
    const Vec3 position = Object().Position();
    // With no flocks the last position may be long out of date, and the way since then must not
    // count as movement.
    const Vec3 moved = flocks.empty() ? Vec3(0) : position - lastPosition;
    lastPosition = position;
    flocks.resize(emitters.size());
    for (std::size_t i = 0; i < emitters.size(); ++i) {
        // Moving comes before emitting, so new particles start at age 0 and are first drawn where
        // they were made.
        Move(emitters[i], flocks[i], moved, seconds);
        // After a leap, attached particles still come along, but none are owed for the distance or
        // strewn along it.
        if (IsPlaying())
            Emit(emitters[i], flocks[i], glm::length(moved) < leapDistance ? moved : Vec3(0), seconds);
    }
}

void ParticleEffect::Move(const Emitter& emitter, Flock& flock, Vec3 moved, float seconds) const {
    const Quat turn = Math::AngleAxis(emitter.swirl * seconds, Math::up);
    // The exponential makes drag independent of the frame rate: two steps of 0.01 s slow a
    // particle as much as one of 0.02 s.
    const float fall = emitter.gravity * Scale() * seconds, slowing = std::exp(-emitter.drag * seconds);
    const ForceField* field = forceField && forceField->IsActiveAndEnabled() ? forceField.Get() : nullptr;
    for (Particle& particle : flock.particles) {
        particle.age += seconds;
        particle.angle += particle.spin * seconds;
        particle.velocity = (particle.velocity - Math::up * fall) * slowing;
        // An arrived particle is aged to its limit, so that the sweep at the end removes it.
        if (field && !field->Pull(particle.position, particle.velocity, seconds))
            particle.age = particle.life;
        particle.position += particle.velocity * seconds + (emitter.attached ? moved : Vec3(0));
        if (emitter.swirl != 0) {
            // Simulate has already set lastPosition to the object's present place. An attached
            // particle must therefore have been shifted by `moved` before it is turned about that
            // point.
            particle.position = lastPosition + turn * (particle.position - lastPosition);
            particle.velocity = turn * particle.velocity;
        }
    }
    std::erase_if(flock.particles, [](const Particle& particle) { return particle.age >= particle.life; });
}

void ParticleEffect::Emit(const Emitter& emitter, Flock& flock, Vec3 moved, float seconds) const {
    // Both ends of the step on the emitter's own clock, which reads 0 when its delay is over.
    const float from = time - emitter.delay, to = time + seconds - emitter.delay;
    if (to <= 0)
        return;
    // Only the part of the step between 0 and the duration streams: with a duration of 1, a step
    // from 0.98 to 1.02 gives 0.02 s. Later steps give a negative value and owe nothing.
    const float streamed = loop ? seconds : std::min(to, duration) - std::max(from, 0.f);
    if (streamed > 0)
        flock.owed += emitter.rate * streamed + emitter.perMetre * glm::length(moved);
    // This step begins at or before 0 and, after the return above, ends past it. That holds for
    // one step after each Play, so the burst is owed at most once.
    if (from <= 0)
        flock.owed += static_cast<float>(emitter.burst);

    // Whole particles are made and the fraction is carried over. At a rate of 30 and steps of 0.02
    // s, 0.6 is owed after the first step and 1.2 after the second, which makes one and keeps 0.2.
    for (; flock.owed >= 1; flock.owed -= 1) {
        // Strewn back along the way, or a fast object would leave them in clumps.
        const Vec3 back = emitter.perMetre > 0 ? moved * Pick({0, 1}) : Vec3(0);
        flock.bearing = flock.particles.empty() ? Pick({0, 360}) : std::fmod(flock.bearing + goldenAngle, 360.f);
        // At the limit a due particle is dropped, not put off: the debt falls all the same and
        // can't build up into a later burst.
        if (flock.particles.size() < mostParticles)
            flock.particles.push_back(MakeParticle(emitter, lastPosition - back, flock.bearing));
    }
}

ParticleEffect::Particle ParticleEffect::MakeParticle(const Emitter& emitter, Vec3 origin, float bearing) const {
    const float scale = Scale();
    const Quat rotation = Object().Rotation();
    const Quat around = Math::AngleAxis(bearing, Math::up);
    const Vec3 outward = around * Math::forward;
    const Quat aim(Math::up, Math::Normalize(emitter.direction));
    // Read from the right: up is tilted by the spread, turned to the bearing, and the resulting
    // cone is laid along the emitter's direction. A spread of 0 gives that direction itself.
    const Vec3 heading = aim * around * Math::AngleAxis(Pick(emitter.spread), Math::right) * Math::up;

    Color tint;
    if (!emitter.colors.empty())
        tint = emitter.colors[static_cast<std::size_t>(chance->Next() * static_cast<double>(emitter.colors.size()))];
    if (emitter.tinted)
        tint = tint * Math::Lerp(color, otherColor.value_or(color), Pick({0, 1}));

    // Position and velocity are stored in world space, so turning the object later does not bend
    // the paths of particles already made. `outward` skips `aim`, which keeps the ring of starting
    // points level in the object's space whatever the direction.
    return {.position = origin + rotation * (emitter.offset + outward * Pick(emitter.radius)) * scale,
            .velocity = rotation * (heading * Pick(emitter.speed) + outward * Pick(emitter.outward)) * scale,
            .color = tint,
            .size = Pick(emitter.size) * scale,
            .angle = Pick(emitter.angle),
            .spin = Pick(emitter.spin),
            .life = Pick(emitter.life)};
}

void ParticleEffect::Draw(EffectMesh& mesh) const {
    for (std::size_t i = 0; i < flocks.size(); ++i) {
        if (flocks[i].particles.empty())
            continue;
        const Emitter& emitter = emitters[i];
        // One lookup serves the whole flock, using the upper size at birth.
        const Box2 region = mesh.Find(emitter.sprite, lastPosition, emitter.size.y * Scale());
        const bool isFlat = emitter.facing == ParticleFacing::Ground;
        for (const Particle& particle : flocks[i].particles) {
            const float progress = Math::InverseLerp(0, particle.life, particle.age);
            const float size = particle.size * ValueAt(emitter.grow, progress);
            // With Motion the angle follows the velocity, so the particle's own angle and spin
            // don't show. Ground sprites ignore inFront.
            mesh.Add(
                {.center = particle.position,
                 .size = {size, size * emitter.stretch},
                 .angle = emitter.facing == ParticleFacing::Motion ? mesh.AngleOf(particle.velocity) : particle.angle,
                 .color = particle.color.WithAlpha(particle.color.a * ValueAt(emitter.fade, progress)),
                 .glow = emitter.glow,
                 .isFlat = isFlat,
                 .inFront = isFlat ? 0 : emitter.inFront},
                region);
        }
    }
}
