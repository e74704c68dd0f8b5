/*
 * Reads the sound files into recipes and looks them up by name. Each entry is read as a Score, and
 * its layers of note text are laid out into one list of timed notes, which is then sorted by start
 * for the mixer. The library holds every recipe by name and hands out shared, constant ones. The
 * codec lets a field name a sound and verifies that name while assets are being checked.
 */
#include "engine/audio/SoundRecipe.h"

#include "engine/audio/Audio.h"
#include "engine/base/Global.h"
#include "engine/base/Strings.h"
#include "engine/data/Fields.h"

#include <algorithm>
#include <map>

namespace {

/// A row of evenly spaced steps played in one timbre.
struct Layer : Note {
    static void Describe(Fields<Layer>& fields) {
        fields.Required("notes", &Layer::notes);
        fields.Optional("timbre", &Layer::timbre);
        fields.Optional("at", &Layer::start);
        fields.Optional("step", &Layer::step);
        fields.Optional("length", &Layer::length);
        fields.Optional("gain", &Layer::gain);
        fields.Optional("attack", &Layer::attack);
        fields.Optional("decay", &Layer::decay);
        fields.Optional("slide", &Layer::slide);
        fields.Optional("vibrato", &Layer::vibrato);
    }

    // Replaces the zeros of Note, most of which AddLayer would reject, so that a layer needs no
    // more than its notes.
    Layer() : Note{.length = 0.2f, .gain = 1, .attack = 0.005f, .decay = 3} {}

    std::string notes;
    float step = 0.1f;
};

/// A recipe as it is written.
struct Score {
    static void Describe(Fields<Score>& fields) {
        fields.Required("layers", &Score::layers);
        fields.Optional("volume", &Score::volume);
        fields.Optional("spread", &Score::spread);
    }

    std::vector<Layer> layers;
    float volume = 0.3f;
    float spread = 0;
};

/// The frequency of a name like "A4", "F#5" or "Bb2".
std::optional<float> Frequency(std::string_view name) {
    // A letter's index is its number of semitones above C, with spaces for the sharps: E is 4, F
    // is 5 and A is 9.
    constexpr std::string_view scale = "C D EF G A B";
    const auto letter = name.empty() ? scale.npos : scale.find(name.front());
    if (letter == scale.npos)
        return std::nullopt;
    name.remove_prefix(1);
    const int accidental = name.starts_with('#') ? 1 : name.starts_with('b') ? -1 : 0;
    const auto octave = Strings::Parse<int>(name.substr(accidental == 0 ? 0 : 1));
    if (!octave || *octave < 0 || *octave > 8)
        return std::nullopt;
    // The 9 is A's own distance from C, so A4 gives 0. F#5 gives 12 + 5 + 1 - 9 = 9 semitones, or
    // about 740 Hz.
    const int aboveA4 = (*octave - 4) * 12 + static_cast<int>(letter) + accidental - 9;
    return 440 * std::exp2(static_cast<float>(aboveA4) / 12);
}

// Lays out one layer step by step. With a step of 0.1 and a length of 0.2, "C4+E4 - . G4" gives C4
// and E4 at 0, both held to a length of 0.3, then a rest, then G4 at 0.3, and a period of 0.4.
void AddLayer(SoundRecipe& recipe, const Layer& layer, float volume, const Node& where) {
    // Written as a negation so that a NaN fails as well. The mixer's envelope divides by the
    // attack and needs a length above it.
    if (!(layer.step > 0 && layer.attack > 0 && layer.length > layer.attack && layer.decay > 0 && layer.start >= 0))
        return Assets::Fault(where, "a layer's times and decay must be positive, and its length above its attack");

    Note note = layer;
    note.gain *= volume;
    // Index of the first note of the latest step, which is what "-" lengthens. A leading "-" or
    // one after a rest finds no notes there and just passes time.
    std::size_t firstHeld = recipe.notes.size();
    for (const std::string_view piece : Strings::Split(layer.notes, ' ')) {
        const std::string_view step = Strings::Trim(piece);
        // Bar lines and repeated spaces take no time.
        if (step.empty() || step == "|")
            continue;
        if (step == "-") {
            for (Note& held : std::span(recipe.notes).subspan(firstHeld))
                held.length += layer.step;
        } else {
            firstHeld = recipe.notes.size();
            for (const std::string_view name : Strings::Split(step, '+')) {
                if (const auto frequency = Frequency(name))
                    recipe.notes.emplace_back(note).frequency = *frequency;
                else if (name != ".")
                    Assets::Fault(where, fmt::format("'{}' is not a note", name));
            }
        }
        note.start += layer.step;
    }
    // The longest layer sets the period, with its trailing rests and holds included.
    recipe.period = std::max(recipe.period, note.start);
}

std::shared_ptr<const SoundRecipe> ReadRecipe(const Node& node) {
    const auto score = ReadValue<Score>(node);
    SoundRecipe recipe{.spread = score.spread};
    for (const Layer& layer : score.layers)
        AddLayer(recipe, layer, score.volume, node);
    // Layers are appended one after another, so their starts interleave. Sorting has to wait until
    // all are added, because holds address the notes by their place at the end of the list.
    std::ranges::sort(recipe.notes, {}, &Note::start);
    return std::make_shared<const SoundRecipe>(std::move(recipe));
}

struct Library {
    Library() {
        for (const std::string& path : Assets::List("sounds")) {
            const Node& file = Assets::Load(path);
            Reader().Expect(file, Node::Kind::Map);
            // Names are shared across all files. The first recipe of a name is kept and a second
            // one is reported.
            for (const auto& [name, node] : file.Entries())
                if (!recipes.emplace(name.Text(), ReadRecipe(node)).second)
                    Assets::Fault(name, fmt::format("there is already a sound '{}'", name.Text()));
        }
    }

    std::map<std::string, std::shared_ptr<const SoundRecipe>> recipes;
};
Global<Library> library;

void CheckSounds(const std::string&) {
    // Called for its side effect: it needs the library, whose constructor reads every recipe and
    // reports the faults.
    SoundRecipe::Names();
}
REGISTER_ASSET_CHECK("", CheckSounds);

} // namespace

std::shared_ptr<const SoundRecipe> SoundRecipe::Find(const std::string& name) {
    const auto found = library->recipes.find(name);
    // Every call for a name returns the same object, and Mixer::Play compares these pointers to
    // spot repeats.
    return found == library->recipes.end() ? nullptr : found->second;
}

std::vector<std::string> SoundRecipe::Names() {
    std::vector<std::string> names;
    for (const auto& [name, recipe] : library->recipes)
        names.push_back(name);
    return names;
}

void Codec<SoundId>::Read(const Node& node, SoundId& id, Reader& reader) {
    if (!reader.Expect(node, Node::Kind::Scalar))
        return;
    id.name = node.Text() == noReference ? "" : node.Text();
    // The lookup is made only during a check. Otherwise an unknown name is read as it is, and
    // Sound::Play logs it.
    if (Checker::IsChecking() && !id.name.empty() && !SoundRecipe::Find(id.name))
        Assets::Fault(node, fmt::format("there is no sound '{}'", id.name));
}

Node Codec<SoundId>::Write(const SoundId& id) {
    return id.name.empty() ? Node() : Node::Scalar(id.name);
}
