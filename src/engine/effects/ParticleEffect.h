#pragma once

#include "engine/effects/Effect.h"
#include "engine/effects/Emitter.h"

/// Draws in the particles, of the effects that name it, that are within its range. Those that arrive vanish.
class ForceField : public Component {
public:
    static void Describe(Fields<ForceField>& fields);

    /// In metres, whatever the object's scale.
    float EndRange() const { return endRange; }
    void SetEndRange(float value) { endRange = value; }

    /// Bends `velocity` toward the field. False once the particle has arrived.
    bool Pull(Vec3 position, Vec3& velocity, float seconds) const;

private:
    float endRange = 5;
    float speed = 10;
    /// How quickly a particle gives up its own way, per second.
    float grip = 4;
};

/// A burst or a stream of small sprites, from one or more emitters. Its timing depends on no particle, so it is the
/// same out of sight and headless, where none are made.
class ParticleEffect : public Effect {
public:
    static void Describe(Fields<ParticleEffect>& fields);

    /// Starts over, keeping the particles in the air; a loop that is playing just goes on. Needs an active object.
    void Play();
    /// Makes no more particles; those in the air live out their time.
    void Stop();
    /// From Play until it is stopped or, if it does not loop, the last particle has had its time.
    bool IsPlaying() const { return state == State::Playing; }

    /// Tints the particles made from now on.
    Color StartColor() const { return color; }
    void SetStartColor(Color value);
    /// Each particle takes a tint between the two.
    void SetStartColor(Color one, Color other);

    int ParticleCount() const;

private:
    enum class State { Fresh, Playing, Stopping, Done };

    struct Particle {
        Vec3 position, velocity;
        Color color;
        float size, angle, spin, life;
        float age = 0;
    };
    /// What one emitter has in the air.
    struct Flock {
        std::vector<Particle> particles;
        /// The fraction of a particle that is due.
        float owed = 0;
        /// The side, about the y axis, on which the last one was made.
        float bearing = 0;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Advance() override;
    void Draw(EffectMesh& mesh) const override;

    void Simulate(float seconds);
    void Move(const Emitter& emitter, Flock& flock, Vec3 moved, float seconds) const;
    void Emit(const Emitter& emitter, Flock& flock, Vec3 moved, float seconds) const;
    Particle MakeParticle(const Emitter& emitter, Vec3 origin, float bearing) const;
    /// The time by which the last particle is gone.
    float EndTime() const;

    std::vector<Emitter> emitters;
    /// For how long each emitter streams, unless the effect loops.
    float duration = 0;
    bool loop = false;
    bool autoPlay = false;
    bool destroyWhenDone = false;
    Color color;
    std::optional<Color> otherColor;
    Ref<ForceField> forceField;

    State state = State::Fresh;
    /// Since Play, or since Stop.
    float time = 0;
    Vec3 lastPosition{};
    std::vector<Flock> flocks;
};
