#pragma once

#include <csignal>
#include <functional>
#include <vector>

class Engine;

/// How frames relate to the wall clock.
enum class Pace {
    RealTime,  ///< At the target frame rate, each as long as it really was.
    Watched,   ///< Each of the target length, and no faster than a person can follow.
    Unwatched, ///< Each of the target length, as fast as they go.
};

/// Steps the engine until the game quits or `isOver`, which is asked between frames.
void RunMainLoop(Engine& engine, Pace pace, const std::function<bool()>& isOver);

/// While it exists, the signals that would end the process only leave a mark, so that the game can save and quit.
class StopSignals {
public:
    StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
    ~StopSignals();

    bool HasCome() const;

private:
    using Handler = void (*)(int);

    void Handle(int signal, Handler handler);

    std::vector<std::pair<int, Handler>> formerHandlers;
};
