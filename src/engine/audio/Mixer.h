#pragma once

#include "engine/audio/Audio.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/base/Random.h"

#include <array>
#include <span>

/// Turns recipes into mono samples as they are asked for, so that no sound has to be made ahead or kept.
/// It knows nothing of devices or threads.
class Mixer {
public:
    static constexpr int sampleRate = 44'100;

    struct Request {
        /// Names the play in Stop.
        int number = 0;
        std::shared_ptr<const SoundRecipe> recipe;
        Output output = Output::Sound;
        bool isLoop = false;
        float pitch = 1;
        float fadeInSeconds = 0;
    };

    Mixer();

    /// A sound that has only just started, or already plays many times over, is left out.
    void Play(Request request);
    void Stop(int number, float fadeOutSeconds);
    void SetVolume(Output output, float volume);

    bool IsIdle() const { return voices.empty(); }
    /// Overwrites `samples` with what comes next.
    void Render(std::span<float> samples);

private:
    /// A note that is sounding.
    struct Tone {
        /// Adds to `samples`.
        void Render(std::span<float> samples, float pitch, RandomStream& noise);
        float Sample(float frequency, float brightness, RandomStream& noise);

        Note note;
        /// In samples; negative while it waits for its start.
        int age = 0;
        float phase = 0;
        std::array<float, 2> filter{};
    };

    /// One play of a recipe.
    struct Voice : Request {
        explicit Voice(Request request) : Request(std::move(request)) {}
        void StartNotes(int sampleCount);
        bool IsOver() const;

        /// Samples since the start of this round.
        int position = 0;
        std::size_t nextNote = 0;
        std::vector<Tone> tones;
        float fade = 1;
        float fadePerSample = 0;
        /// Follows the output's volume closely, since a jump would click.
        float volume = 1;
    };

    void Mix(Voice& voice, std::span<float> samples);

    std::vector<Voice> voices;
    std::vector<float> volumes;
    std::vector<float> scratch;
    RandomStream random;
};
