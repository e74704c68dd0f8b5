#pragma once

#include "engine/base/Enum.h"

#include <memory>
#include <string>
#include <vector>

NAMED_ENUM(Timbre, Sine, Flute, Pluck, Bell, Reed, Noise);

/// One note of a recipe. Times are seconds.
struct Note {
    Timbre timbre = Timbre::Sine;
    float start = 0;
    float length = 0;
    /// In hertz; for noise, where its low-pass filter closes.
    float frequency = 0;
    float gain = 0;
    float attack = 0;
    /// The exponent of the fall to silence: small sustains, large dies at once.
    float decay = 0;
    /// Semitones over the note's length.
    float slide = 0;
    /// Semitones either way.
    float vibrato = 0;
};

/// A sound as the notes that make it up; see docs/sound.md for how one is written.
struct SoundRecipe {
    /// Null for an unknown name. The files are read at the first call.
    static std::shared_ptr<const SoundRecipe> Find(const std::string& name);
    static std::vector<std::string> Names();

    /// By start.
    std::vector<Note> notes;
    /// When a loop starts over. The last notes ring on into the next round.
    float period = 0;
    /// Each play is detuned by up to this many semitones, so that repeats do not drone.
    float spread = 0;
};
