/*
 * Synthesizes sound block by block. Play adds a voice for a recipe, and each Render lets the
 * voices start the notes that fall within the block, sums their tones, applies fade and output
 * volume, drops finished voices and limits the total. Positions and ages count samples, so notes
 * start on the exact sample whatever the block size. Levels move in small steps throughout,
 * because a sudden jump is heard as a click.
 */
#include "engine/audio/Mixer.h"

#include "engine/base/Math.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr float fullTurn = 2 * std::numbers::pi_v<float>;
constexpr float sampleTime = 1.f / Mixer::sampleRate;
/// Anything quicker is heard as a click.
constexpr float shortestFade = 0.01f;
constexpr float shortestRepeat = 0.03f;
constexpr int mostPlaysOfOneSound = 4;
constexpr float vibratoRate = 7;
/// Envelopes and glides are worked out once for this many samples.
constexpr std::size_t controlPeriod = 32;

int ToSamples(float seconds) {
    return Math::RoundToInt(static_cast<double>(seconds) * Mixer::sampleRate);
}

float Semitones(float count) {
    return std::exp2(count / 12);
}

// The product of a linear attack, a power-curve fall and a 10 ms release that ends at zero. With
// attack 0.005, length 0.2 and decay 3, the level at 0.1025 s is halfway down the fall: 0.5 cubed,
// or 0.125. It needs an attack above 0 and a length above the attack.
float Envelope(const Note& note, float time) {
    const float rise = Math::Clamp01(time / note.attack);
    const float release = Math::Clamp01((note.length - time) / shortestFade);
    return rise * release * std::pow(1 - Math::InverseLerp(note.attack, note.length, time), note.decay);
}

/// Leaves quiet samples alone and bends loud ones toward 1, so that a pile-up does not crackle.
float Limit(float sample) {
    constexpr float knee = 0.6f;
    const float excess = std::abs(sample) - knee;
    // The curve has slope 1 at the knee, so it joins without a kink, and it approaches 1 from
    // there: a sample of 1.0 becomes about 0.90.
    return excess <= 0 ? sample : std::copysign(knee + (1 - knee) * std::tanh(excess / (1 - knee)), sample);
}

} // namespace

Mixer::Mixer() : volumes(EnumValues<Output>().size(), 1) {}

void Mixer::Play(Request request) {
    int plays = 0;
    // A one-shot is dropped when four voices of its recipe are sounding, or when one of them is
    // less than 30 ms into its round. Running loops of the recipe count too, but a new loop is
    // always let in.
    for (const Voice& voice : voices)
        if (!request.isLoop && voice.recipe == request.recipe
            && (++plays == mostPlaysOfOneSound || voice.position < ToSamples(shortestRepeat)))
            return;

    Voice& voice = voices.emplace_back(std::move(request));
    voice.pitch *= Semitones(random.Range(-voice.recipe->spread, voice.recipe->spread));
    // Starts at the current volume, so that a new voice does not glide in from full.
    voice.volume = volumes.at(static_cast<std::size_t>(voice.output));
    if (voice.fadeInSeconds > 0) {
        voice.fade = 0;
        voice.fadePerSample = sampleTime / voice.fadeInSeconds;
    }
}

void Mixer::Stop(int number, float fadeOutSeconds) {
    for (Voice& voice : voices)
        if (voice.number == number)
            voice.fadePerSample = -sampleTime / std::max(fadeOutSeconds, shortestFade);
}

void Mixer::SetVolume(Output output, float volume) {
    volumes.at(static_cast<std::size_t>(output)) = volume;
}

void Mixer::Render(std::span<float> samples) {
    std::ranges::fill(samples, 0.f);
    for (Voice& voice : voices)
        Mix(voice, samples);
    std::erase_if(voices, [](const Voice& voice) { return voice.IsOver(); });
    // Limits the sum and not each voice, since it is the pile-up that grows too loud.
    std::ranges::transform(samples, samples.begin(), Limit);
}

void Mixer::Mix(Voice& voice, std::span<float> samples) {
    // Has to run before the tones are rendered, so that notes starting inside this block are heard
    // in it.
    voice.StartNotes(static_cast<int>(samples.size()));
    scratch.assign(samples.size(), 0);
    for (Tone& tone : voice.tones)
        tone.Render(scratch, voice.pitch, random);
    std::erase_if(voice.tones, [](const Tone& tone) { return tone.age >= ToSamples(tone.note.length); });

    // A full swing from 0 to 1 is spread over 441 samples, or 10 ms.
    constexpr float mostChange = sampleTime / shortestFade;
    const float wanted = volumes.at(static_cast<std::size_t>(voice.output));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        voice.fade = Math::Clamp01(voice.fade + voice.fadePerSample);
        voice.volume += Math::Clamp(wanted - voice.volume, -mostChange, mostChange);
        samples[i] += scratch[i] * voice.fade * voice.volume;
    }
}

void Mixer::Voice::StartNotes(int sampleCount) {
    const std::vector<Note>& notes = recipe->notes;
    // At least one sample, or the loop below would never end for a recipe with a period of 0.
    const int period = std::max(ToSamples(recipe->period), 1);
    for (;;) {
        // Stops at the first note beyond the block, so the notes must be sorted by start. At
        // position 44000, a note at 1 s (sample 44100) gets an age of -100 and waits 100 samples.
        for (; nextNote < notes.size() && ToSamples(notes[nextNote].start) < position + sampleCount; ++nextNote)
            tones.push_back({notes[nextNote], position - ToSamples(notes[nextNote].start)});
        if (!isLoop || position + sampleCount <= period)
            break;
        // The position may turn negative, which delays the next round to its exact sample. With a
        // period of 1000, position 900 and a block of 1024, it becomes -100, so a note at 0 starts
        // 100 samples into the block.
        position -= period;
        nextNote = 0;
    }
    position += sampleCount;
}

bool Mixer::Voice::IsOver() const {
    // The sign of the rate matters: a voice that is about to fade in also has a fade of 0.
    return (fadePerSample < 0 && fade == 0) || (!isLoop && nextNote == recipe->notes.size() && tones.empty());
}

void Mixer::Tone::Render(std::span<float> samples, float pitch, RandomStream& noise) {
    const auto wait = std::min(static_cast<std::size_t>(std::max(-age, 0)), samples.size());
    age += static_cast<int>(wait);
    for (samples = samples.subspan(wait); !samples.empty();) {
        const std::size_t count = std::min(controlPeriod, samples.size());
        const float time = static_cast<float>(age) * sampleTime;
        age += static_cast<int>(count);

        const float progress = Math::Clamp01(time / note.length);
        const float bend = note.slide * progress + note.vibrato * std::sin(fullTurn * vibratoRate * time);
        const float frequency = note.frequency * pitch * Semitones(bend);
        const float brightness = (1 - progress) * (1 - progress);
        float level = Envelope(note, time);
        // The level runs in a straight line between the envelope's values at both ends of the
        // piece, so working it out once per piece leaves no steps.
        const float change = (Envelope(note, static_cast<float>(age) * sampleTime) - level) / static_cast<float>(count);
        for (float& sample : samples.first(count)) {
            sample += note.gain * level * Sample(frequency, brightness, noise);
            level += change;
        }
        samples = samples.subspan(count);
    }
}

float Mixer::Tone::Sample(float frequency, float brightness, RandomStream& noise) {
    const float advance = fullTurn * frequency * sampleTime;
    // Wrapping keeps the phase small and precise. It is seamless because the harmonics are whole
    // multiples.
    phase = std::fmod(phase + advance, fullTurn);
    const auto harmonic = [this](float number) { return std::sin(number * phase); };
    switch (note.timbre) {
    case Timbre::Sine: return harmonic(1);
    case Timbre::Flute: return 0.9f * harmonic(1) + 0.15f * harmonic(2) + 0.06f * harmonic(3);
    case Timbre::Pluck: return 0.75f * harmonic(1) + brightness * (0.3f * harmonic(2) + 0.15f * harmonic(3));
    case Timbre::Bell: return 0.85f * harmonic(1) + 0.15f * brightness * brightness * harmonic(4);
    case Timbre::Reed: return 0.6f * harmonic(1) + 0.35f * harmonic(2) + 0.25f * harmonic(3) + 0.12f * harmonic(4);
    case Timbre::Noise: break;
    }
    const float opening = advance / (1 + advance);
    // Two one-pole low-pass filters in a row, whose state carries over between samples and blocks.
    filter[0] += opening * (noise.Range(-1, 1) - filter[0]);
    filter[1] += opening * (filter[0] - filter[1]);
    // A narrower filter lets less through; this keeps the loudness the same at any pitch.
    return filter[1] / std::sqrt(opening);
}
