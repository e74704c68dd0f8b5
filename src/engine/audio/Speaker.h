#pragma once

#include "engine/audio/Mixer.h"

#include <atomic>
#include <mutex>

/// The machine's default audio device, which a Mixer feeds from the device's own thread.
class Speaker {
public:
    Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker();

    bool IsOpen() const { return device != 0; }
    /// Whether a device has been plugged in or out since this one was opened.
    bool IsOutdated() const { return isOutdated; }

    /// Calls `change(Mixer&)` between two buffers, if there is a device.
    template <class Change>
    void Edit(Change change) {
        const std::scoped_lock lock(mutex);
        if (IsOpen())
            change(mixer);
    }

private:
    static void Fill(void* self, unsigned char* bytes, int size);
    static int Watch(void* self, union SDL_Event* event);

    std::mutex mutex;
    Mixer mixer;
    bool isStarted = false;
    unsigned device = 0;
    std::atomic<bool> isOutdated = false;
};
