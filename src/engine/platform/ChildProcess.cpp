/*
 * Starts a program with its output and error on two pipes, reads both through one poll loop, and
 * collects its exit code. Pump drives ReadAll and ReadLines, and WaitFor does the reaping for Wait
 * and the destructor. Output should be read before waiting for the exit, since a child that fills
 * a pipe nobody empties stalls and does not end. The mutex guards the exit code and keeps reaping
 * and killing apart.
 */
#include "engine/platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>

extern char** environ;

// Owns the read ends of the pipes, with -1 for one that is closed. An empty exitCode means that
// the child has not been reaped yet, so its pid still belongs to it.
struct ChildProcess::State {
    pid_t pid = -1;
    int out = -1, error = -1;
    std::mutex mutex;
    std::optional<int> exitCode;

    ~State() {
        for (const int descriptor : {out, error})
            if (descriptor >= 0)
                close(descriptor);
    }
};

namespace {

[[noreturn]] void Fail(int code, const char* what) {
    throw std::system_error(code, std::generic_category(), what);
}

// Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
int CodeOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

/// Reads what is there; false once the stream has ended.
bool Drain(int& descriptor, std::string& into) {
    std::array<char, 4096> buffer{};
    const ssize_t count = read(descriptor, buffer.data(), buffer.size());
    if (count > 0) {
        into.append(buffer.data(), static_cast<std::size_t>(count));
        return true;
    }
    // An interrupted or empty read is no end of the stream, so the caller polls again. Any other
    // error is treated like the end.
    if (count < 0 && (errno == EINTR || errno == EAGAIN))
        return true;
    close(descriptor);
    descriptor = -1;
    return false;
}

} // namespace

ChildProcess::ChildProcess(const std::string& executable, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory)
    : state(std::make_shared<State>()) {
    std::array<int, 2> outPipe{-1, -1}, errorPipe{-1, -1};
    // Close-on-exec keeps these descriptors out of other programs started meanwhile, which could
    // otherwise hold a pipe open. The copies that dup2 makes for the child do not carry the flag.
    if (pipe2(outPipe.data(), O_CLOEXEC) != 0 || pipe2(errorPipe.data(), O_CLOEXEC) != 0)
        Fail(errno, "cannot make a pipe");
    // Handed over before the spawn, so that the state closes them if the constructor throws.
    state->out = outPipe[0];
    state->error = errorPipe[0];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());

    // By convention the first argument is the program's own name, and a null pointer ends the
    // list.
    std::vector<char*> argv{const_cast<char*>(executable.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The spawn call returns its error code instead of setting errno, so the result is what goes
    // to Fail.
    const int result = posix_spawnp(&state->pid, executable.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held a write end, the pipes would never report their end and Pump would
    // not return.
    close(outPipe[1]);
    close(errorPipe[1]);
    if (result != 0)
        Fail(result, ("cannot start " + executable).c_str());
}

ChildProcess::~ChildProcess() {
    Kill();
    Wait();
}

ChildProcess::Output ChildProcess::ReadAll() {
    std::array<std::string, 2> texts;
    Pump(texts, [](std::size_t, bool) {});
    return {std::move(texts[0]), std::move(texts[1])};
}

void ChildProcess::ReadLines(const std::function<void(const std::string&)>& onOut,
                             const std::function<void(const std::string&)>& onError) {
    std::array<std::string, 2> pending;
    const std::array<const std::function<void(const std::string&)>*, 2> handlers{&onOut, &onError};
    Pump(pending, [&](std::size_t stream, bool isEnd) {
        std::string& text = pending[stream];
        // A read may stop in the middle of a line. After "ab\ncd" the handler gets "ab", and "cd"
        // waits in `pending` for the rest or for the end of the stream.
        for (std::size_t end; (end = text.find('\n')) != std::string::npos; text.erase(0, end + 1))
            if (*handlers[stream])
                (*handlers[stream])(text.substr(0, end));
        if (isEnd && !text.empty() && *handlers[stream])
            (*handlers[stream])(text);
    });
}

void ChildProcess::Pump(std::array<std::string, 2>& texts, const std::function<void(std::size_t, bool)>& onRead) {
    // Pointers, because Drain sets a descriptor to -1 at its end; poll skips negative entries, and
    // the loop stops when both are negative.
    std::array<int*, 2> descriptors{&state->out, &state->error};
    while (*descriptors[0] >= 0 || *descriptors[1] >= 0) {
        std::array<pollfd, 2> polled{pollfd{*descriptors[0], POLLIN, 0}, pollfd{*descriptors[1], POLLIN, 0}};
        if (poll(polled.data(), polled.size(), -1) < 0 && errno != EINTR)
            Fail(errno, "cannot read from a child process");
        // Any event counts, not just POLLIN: a closed pipe may report a hang-up alone, and only a
        // read then finds the end.
        for (std::size_t stream = 0; stream < 2; ++stream)
            if (*descriptors[stream] >= 0 && polled[stream].revents != 0) {
                const bool isOpen = Drain(*descriptors[stream], texts[stream]);
                onRead(stream, !isOpen);
            }
    }
}

int ChildProcess::Wait() {
    // Waits without reaping, so that a Kill meanwhile cannot meet a number that another process has taken.
    siginfo_t info{};
    while (waitid(P_PID, static_cast<id_t>(state->pid), &info, WEXITED | WNOWAIT) < 0)
        if (errno != EINTR)
            break;
    for (;;)
        if (const auto code = WaitFor(std::chrono::milliseconds(0)))
            return *code;
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        {
            // Held for the check alone and released before the sleep, so that a Kill from another
            // thread gets through. A child can be reaped just once, which is why later calls
            // answer from the stored code.
            const std::lock_guard lock(state->mutex);
            if (state->exitCode)
                return state->exitCode;
            int status = 0;
            const pid_t found = waitpid(state->pid, &status, WNOHANG);
            if (found < 0 && errno != EINTR)
                Fail(errno, "cannot wait for a child process");
            if (found == state->pid)
                return state->exitCode = CodeOf(status);
        }
        // Tested after the check, so a timeout of 0 still looks once.
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ChildProcess::Kill() {
    // Keeps WaitFor from reaping the child between the test and the signal.
    const std::lock_guard lock(state->mutex);
    // Once reaped, the number may belong to another process.
    if (!state->exitCode)
        kill(state->pid, SIGKILL);
}
