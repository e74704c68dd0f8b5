/*
 * Registers script commands that shift or wait out time, set console variables, load scenes, take
 * screenshots, check saved values and call operations by name. A command reads its arguments by
 * position and reports a mistake or an unmet expectation by throwing ScriptError. Those returning
 * Async finish only after time or frames have passed, while the void ones do their work at once.
 * Checks come before the change they guard, so a refused command leaves the clock or variable as
 * it was.
 */
#include "app/script/Script.h"
#include "engine/base/Console.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Text.h"
#include "engine/data/Operations.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Rect.h"
#include "game/devtools/tools/ToolRunner.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <compare>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace {

// 36,500 days in seconds, leap days left out: with 86,400 seconds to a day, 3,153,600,000.
constexpr double century = 100 * 365 * Clock::day / Clock::second;

Async<> Wait(ScriptArguments arguments) {
    // Time only goes forward; a wait without end would hang the run.
    const double seconds = arguments.Seconds(0);
    if (seconds < 0)
        throw ScriptError("a wait cannot go back in time: `clock` moves the calendar back");
    // Exactly a century still passes, and so does zero.
    if (seconds > century)
        throw ScriptError("that is more than a century");
    co_await WaitSeconds(seconds, TimeKind::Real);
}
REGISTER_COMMAND("wait", "TIME", Wait);

Async<> MoveClock(ScriptArguments arguments) {
    // The limit holds both ways, since a negative time is allowed here and moves the calendar
    // back.
    if (std::abs(arguments.Seconds(0)) > century)
        throw ScriptError("that is more than a century");
    Clock::Shift(Clock::FromSeconds(arguments.Seconds(0)));
    // Ends a frame later, so that the game has had a frame at the new time.
    co_await NextFrame();
}
REGISTER_COMMAND("clock", "TIME", MoveClock);

void SetConsoleVar(const ScriptArguments& arguments) {
    // They move the game's clocks and rewards, as the console's cheats do.
    if (!Application::Options().isDeveloper)
        throw ScriptError("console variables are the developer's: start the game with --developer");
    // Asked only to learn whether the name exists; the current value itself is not used.
    const std::optional<double> current = Console::Get(arguments.Text(0));
    if (!current)
        throw ScriptError("no console variable has that name");
    const double value = arguments.Number(1);
    const bool isWhole = std::ranges::any_of(Console::Variables(), [&](const Console::VariableView& variable) {
        return variable.name == arguments.Text(0) && variable.kind == Console::Kind::Integer;
    });
    // For an integer variable 3 and -3 pass, while 2.5 is refused. A NaN differs from its own
    // truncation and infinity exceeds the limit, so both are refused too. Comparing the magnitude
    // with the largest int means that -2147483648 is also turned down, although an int could hold
    // it.
    if (isWhole && (value != std::trunc(value) || std::abs(value) > std::numeric_limits<int>::max()))
        throw ScriptError("that console variable holds a whole number");
    Console::Set(arguments.Text(0), value);
}
REGISTER_COMMAND("console", "NAME VALUE", SetConsoleVar);

Async<> Load(ScriptArguments arguments) {
    Scenes::Load(arguments.Text(0));
    // This frame may be past its layout already; the next one is whole.
    co_await NextFrame();
    co_await NextFrame();
}
REGISTER_COMMAND("load", "SCENE", Load);

/// Throws unless a file can be made where `file` would go, so that a headless run fails where a window's would.
void ExpectWritable(const std::string& file) {
    // Made absolute first, because a bare name such as "shot.png" has an empty parent path; this
    // way its folder is the working directory.
    const std::filesystem::path folder = std::filesystem::absolute(file).parent_path();
    std::string probe = (folder / ".screenshot-XXXXXX").string();
    // Creates a new file under a unique name, writing that name over the X's in `probe`. A
    // screenshot already at `file` is therefore not touched by the test.
    const int handle = ::mkstemp(probe.data());
    if (handle < 0)
        throw ScriptError(fmt::format("cannot write {}: {}", file, std::strerror(errno)));
    ::close(handle);
    std::filesystem::remove(probe);
}

void SaveScreenshot(const ScriptArguments& arguments) {
    // The same script must pass with and without a window.
    if (Application::Options().isHeadless) {
        ExpectWritable(arguments.Text(0));
        return Log::Info("A headless run takes no screenshot");
    }
    // Commands run before the layout step of their frame.
    Rect::RunPendingLayouts();
    Renderer::Capture().Save(arguments.Text(0));
    Log::Info("Saved {}: {} draw calls, {} triangles", arguments.Text(0), Renderer::Stats().drawCalls,
              Renderer::Stats().triangles);
}
REGISTER_COMMAND("screenshot", "FILE", SaveScreenshot);

/// Numbers compare by value; other texts are only equal or not.
std::partial_ordering Compare(const std::string& a, const std::string& b) {
    // Both texts must parse for this branch: "10" is greater than "9", and "1.0" equals "1". If
    // just one is a number, the texts are compared instead.
    if (const auto x = Text::ParseDouble(a), y = Text::ParseDouble(b); x && y)
        return *x <=> *y;
    // Unordered makes <, <=, > and >= all false and != true, so "abc" against "abd" meets no
    // comparison but !=.
    return a == b ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

void ExpectSaved(const ScriptArguments& arguments) {
    const std::string& key = arguments.Text(0);
    if (!Preferences::HasKey(key))
        throw ScriptError("nothing is saved under that key");
    const std::string saved = Preferences::GetString(key);
    // The value is the last argument, whether or not a comparison stands before it. In
    // `expect-saved coins >= 100` it is argument 2 and the comparison argument 1; in `expect-saved
    // coins 100` it is argument 1, and = is assumed.
    const auto order = Compare(saved, arguments.Text(arguments.Count() - 1));
    const OrderedMap<std::string, bool> verdicts{{"=", order == 0},  {"!=", order != 0}, {"<", order < 0},
                                                 {"<=", order <= 0}, {">", order > 0},   {">=", order >= 0}};
    const bool* isMet = verdicts.Find(arguments.Has(2) ? arguments.Text(1) : "=");
    // Null means that the sign is not in the table, which is a mistake in the script, whereas a
    // false verdict below is an expectation that failed.
    if (!isMet)
        throw ScriptError("a comparison is one of = != < <= > >=");
    if (!*isMet)
        throw ScriptError(fmt::format("the saved value is '{}'", saved));
}
REGISTER_COMMAND("expect-saved", "KEY [COMPARISON] VALUE", ExpectSaved);

/// Listed for its usage; the script takes these lines apart and stores them before the game starts.
void Save(const ScriptArguments&) {
    throw ScriptError("a saved value is set before the game starts");
}
REGISTER_COMMAND("save", "KEY VALUE", Save);

void Quit(const ScriptArguments&) {
    Application::Quit();
}
REGISTER_COMMAND("quit", "", Quit);

} // namespace

void CallOperation(const ScriptArguments& arguments) {
    std::vector<std::string> rest;
    for (std::size_t index = 1; index < arguments.Count(); ++index)
        rest.push_back(arguments.Text(index));
    const std::string& call = arguments.Text(0);
    // Split at the last dot, so the target may hold dots itself: "Shop.Offers.Refresh" calls
    // Refresh on "Shop.Offers".
    const auto dot = call.rfind('.');
    if (dot == call.npos)
        throw ScriptError("expected TARGET.Operation");
    // An OperationError becomes a ScriptError with the same text, so a failed operation is
    // reported as other command failures are. Exceptions of other types pass through unchanged.
    try {
        const auto result =
            ToolRunner::Call(std::string_view(call).substr(0, dot), std::string_view(call).substr(dot + 1), rest);
        Log::Info("{} -> {}", call, result.value_or("done"));
    } catch (const OperationError& error) {
        throw ScriptError(error.what());
    }
}
REGISTER_COMMAND("call", "TARGET.OPERATION [ARGUMENT...]", CallOperation);
