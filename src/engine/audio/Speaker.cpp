/*
 * Connects a mixer to the default playback device, which pulls samples from it through a callback.
 * SDL calls Fill on its own audio thread, so the mixer is used under the mutex there. Device
 * changes merely set a flag, which the game polls in order to replace the speaker outside the
 * callback.
 */
#include "engine/audio/Speaker.h"

#include "engine/base/Log.h"
#include "engine/platform/Sdl.h"

namespace {

/// 23 ms: short enough that a hit is heard in the frame that shows it.
constexpr Uint16 bufferSamples = 1024;

} // namespace

Speaker::Speaker() {
    const Sdl::Functions* sdl = nullptr;
    try {
        sdl = &Sdl::Library();
    } catch (const std::runtime_error& error) {
        Log::Warning("Playing without sound: {}", error.what());
        return;
    }
    isStarted = sdl->InitSubSystem(SDL_INIT_AUDIO) == 0;
    const SDL_AudioSpec wanted{.freq = Mixer::sampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = bufferSamples,
                               .callback = Fill,
                               .userdata = this};
    if (isStarted) {
        // With no obtained spec and no changes allowed, SDL converts as needed, so Fill always
        // gets mono floats at the mixer's rate.
        device = sdl->OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
        // Watches even if no device opened, so that one plugged in later is noticed.
        sdl->AddEventWatch(Watch, this);
    }
    if (IsOpen())
        sdl->PauseAudioDevice(device, 0);
    else
        Log::Warning("Playing without sound: {}", sdl->GetError());
}

Speaker::~Speaker() {
    if (!isStarted)
        return;
    const Sdl::Functions& sdl = Sdl::Library();
    sdl.DelEventWatch(Watch, this);
    // Waits for a running Fill, so the mixer is not destroyed under it.
    sdl.CloseAudioDevice(device);
    sdl.QuitSubSystem(SDL_INIT_AUDIO);
}

void Speaker::Fill(void* self, unsigned char* bytes, int size) {
    auto& speaker = *static_cast<Speaker*>(self);
    const std::scoped_lock lock(speaker.mutex);
    speaker.mixer.Render({reinterpret_cast<float*>(bytes), static_cast<std::size_t>(size) / sizeof(float)});
}

int Speaker::Watch(void* self, SDL_Event* event) {
    if ((event->type == SDL_AUDIODEVICEADDED || event->type == SDL_AUDIODEVICEREMOVED) && !event->adevice.iscapture)
        static_cast<Speaker*>(self)->isOutdated = true;
    return 0;
}
