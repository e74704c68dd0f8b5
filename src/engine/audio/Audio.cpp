/*
 * Keeps the game's side of audio, which is the volumes, the numbered plays and the running loops,
 * and passes changes on to the mixer behind the speaker. Each play takes the next number, and that
 * number later stops it. Volumes and counts are kept with or without a speaker, so callers see the
 * same results in silence. A device change drops the speaker, and the next play opens a new one.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/Speaker.h"
#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/base/OrderedMap.h"
#include "engine/platform/Application.h"

namespace {

struct State {
    OrderedMap<Output, float> volumes;
    OrderedMap<std::string, int> timesPlayed;
    /// The sound of each running loop, by the number of its play.
    OrderedMap<int, SoundId> loops;
    int lastNumber = 0;
    bool isDeviceMuted = false;
    Event<> configurationChanged;
    /// Opened for the first sound, and never when headless.
    std::unique_ptr<Speaker> speaker;
};
Global<State> state;

// Without a speaker the change is dropped. Volumes are not lost by this, because OpenSpeaker sends
// the stored ones again.
template <class Change>
void EditMixer(Change change) {
    if (state->speaker)
        state->speaker->Edit(change);
}

void SendVolumes() {
    EditMixer([](Mixer& mixer) {
        for (const Output output : EnumValues<Output>())
            mixer.SetVolume(output, Audio::EffectiveVolume(output));
    });
}

void OpenSpeaker() {
    if (state->speaker || Application::Options().isHeadless)
        return;
    state->speaker = std::make_unique<Speaker>();
    Audio::SetDeviceMuted(!state->speaker->IsOpen());
    // A new mixer starts with every output at full volume, so the stored ones must arrive before
    // the first play does.
    SendVolumes();
}

void WatchDevice() {
    if (state->speaker && state->speaker->IsOutdated())
        Audio::NotifyConfigurationChanged();
}
REGISTER_SYSTEM(Phase::Input, WatchDevice);

void CloseSpeaker() {
    state->speaker.reset();
}
REGISTER_SYSTEM(Phase::ShutDown, CloseSpeaker);

} // namespace

Sound::Sound(Sound&& other) noexcept {
    *this = std::move(other);
}

Sound& Sound::operator=(Sound&& other) noexcept {
    // What this one was playing now ends with `other`.
    std::swap(id, other.id);
    std::swap(output, other.output);
    std::swap(isLoop, other.isLoop);
    std::swap(pitch, other.pitch);
    std::swap(voice, other.voice);
    return *this;
}

Sound::~Sound() {
    StopLoop();
}

void Sound::Play(float fadeInSeconds) {
    if (id.name.empty())
        return;
    const auto recipe = SoundRecipe::Find(id.name);
    if (!recipe)
        return Log::Error("There is no sound '{}'", id.name);

    // Comes after the checks above, so a play with an empty or unknown id leaves a running loop
    // alone.
    StopLoop();
    voice = ++state->lastNumber;
    ++state->timesPlayed.GetOrAdd(id.name);
    if (isLoop)
        state->loops.Set(voice, id);
    OpenSpeaker();
    EditMixer([&](Mixer& mixer) { mixer.Play({voice, recipe, output, isLoop, pitch, fadeInSeconds}); });
}

void Sound::Stop(float fadeOutSeconds) {
    // Numbers start at 1, so a voice of 0 matches no play.
    state->loops.Remove(voice);
    EditMixer([&](Mixer& mixer) { mixer.Stop(voice, fadeOutSeconds); });
    voice = 0;
}

void Sound::StopLoop() {
    // One-shots are never in `loops`, so they ring on.
    if (voice != 0 && state->loops.Contains(voice))
        Stop();
}

float Audio::Volume(Output output) {
    return state->volumes.GetOr(output, 1);
}

void Audio::SetVolume(Output output, float volume) {
    state->volumes.Set(output, Math::Clamp01(volume));
    // Sends every output, since a change to Music or Sound also alters those under it.
    SendVolumes();
}

float Audio::EffectiveVolume(Output output) {
    // Relies on the order of Output: what comes before Sound belongs to Music. With Music at 0.8
    // and Background at 0.5, Background plays at 0.4.
    const Output top = output < Output::Sound ? Output::Music : Output::Sound;
    return Volume(output) * (output == top ? 1 : Volume(top));
}

Event<>& Audio::ConfigurationChanged() {
    return state->configurationChanged;
}

bool Audio::IsDeviceMuted() {
    return state->isDeviceMuted;
}

void Audio::NotifyConfigurationChanged() {
    // The event goes last: a handler may start its loops again, which opens a new speaker, and
    // clearing `loops` after that would forget them.
    CloseSpeaker();
    state->loops.clear();
    state->configurationChanged.Raise();
}

void Audio::SetDeviceMuted(bool isMuted) {
    state->isDeviceMuted = isMuted;
}

int Audio::TimesPlayed(const SoundId& id) {
    return state->timesPlayed.GetOr(id.name, 0);
}

int Audio::LoopCount(const SoundId& id) {
    return static_cast<int>(std::ranges::count(state->loops, id, &std::pair<int, SoundId>::second));
}
