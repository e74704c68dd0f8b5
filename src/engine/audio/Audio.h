#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Event.h"

#include <string>

/// Where a sound is routed. `Background` is under `Music`, and all that follow `Sound` are under it.
NAMED_ENUM(Output, Music, Background, Sound, Interface, Voices, Hits, Pets, Mobs, Building, Player, Footsteps);

/// The name of a recipe in `assets/sounds/`. As a field, `--check` verifies it.
struct SoundId {
    SoundId() = default;
    SoundId(const char* name) : name(name) {}
    bool operator==(const SoundId&) const = default;

    std::string name;
};

class Node;
struct Reader;
template <class T>
struct Codec;

template <>
struct Codec<SoundId> {
    static void Read(const Node& node, SoundId& id, Reader& reader);
    static Node Write(const SoundId& id);
};

/// A sound on an output, ready to play; making one costs nothing. Plays overlap and ring out after the handle has gone,
/// but a loop plays once at a time and ends with its handle.
///
///     Sound clickSound{"uigenericbutton", Output::Interface};
class Sound {
public:
    /// One that plays nothing.
    Sound() = default;
    explicit Sound(SoundId id, Output output = Output::Sound) : id(std::move(id)), output(output) {}
    Sound(Sound&& other) noexcept;
    Sound& operator=(Sound&& other) noexcept;
    ~Sound();

    /// These apply from the next play.
    void SetLoop(bool loops) { isLoop = loops; }
    /// A factor on every frequency.
    void SetPitch(float factor) { pitch = factor; }

    /// Logs an error for an unknown id.
    void Play(float fadeInSeconds = 0);
    /// Ends the latest play.
    void Stop(float fadeOutSeconds = 0);

private:
    void StopLoop();

    SoundId id;
    Output output = Output::Sound;
    bool isLoop = false;
    float pitch = 1;
    /// The number of the latest play; 0 for none.
    int voice = 0;
};

/// The outputs and the device. Headless, or with no device, all of it works in silence.
namespace Audio {

/// The output's own volume, from 0 (muted) to 1.
float Volume(Output output);
void SetVolume(Output output, float volume);
/// The same, times that of the output above it.
float EffectiveVolume(Output output);

/// A device was plugged in or out. Whatever was playing has stopped.
Event<>& ConfigurationChanged();
/// Also true when the machine turned out to have no device.
bool IsDeviceMuted();

/// For the platform.
void NotifyConfigurationChanged();
void SetDeviceMuted(bool isMuted);

/// How often the sound was started in this run, heard or not.
int TimesPlayed(const SoundId& id);
/// How many loops of the sound are running.
int LoopCount(const SoundId& id);

} // namespace Audio
