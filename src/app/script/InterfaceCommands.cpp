/*
 * Registers the script commands that play through the interface and those that check what it
 * shows. Actions turn their arguments into a path, point, key or goal and return the task of Hand,
 * which does the touching, typing and steering. Checks ask Inspection and throw ScriptError when
 * the answer is not the expected one. The waiting commands ask again each frame until a deadline
 * in real time, while the plain expectations look once.
 */
#include "app/script/Hand.h"
#include "app/script/Script.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Inspection.h"
#include "game/ui/windows/AWindow.h"

#include <fmt/format.h>

namespace {

constexpr double usualDragTime = 0.3, usualTimeout = 10;

// The fallback is in seconds; a time that is given goes through the script's own time parsing.
double SecondsOr(const ScriptArguments& arguments, std::size_t index, double fallback) {
    return arguments.Has(index) ? arguments.Seconds(index) : fallback;
}

// Takes two neighbouring arguments, so `index` is that of the first: 0 for `tap-at`, 1 for `drag`,
// whose path comes before.
Vec2 Pair(const ScriptArguments& arguments, std::size_t index) {
    return {arguments.Number(index), arguments.Number(index + 1)};
}

float ArrivalDistance(const ScriptArguments& arguments, std::size_t index) {
    return arguments.Has(index) ? static_cast<float>(arguments.Number(index)) : Hand::usualArrivalDistance;
}

REGISTER_COMMAND("tap", "PATH", [](ScriptArguments a) { return Hand::Tap(a.Text(0)); });
Async<> TapAtPoint(ScriptArguments arguments) {
    // A finger lands on the glass, so a point beside it is a mistake in the script rather than a tap on nothing.
    const Vec2 point = Pair(arguments, 0);
    if (!Screen::Bounds().Contains(point))
        throw ScriptError(fmt::format("({}, {}) is off the screen", point.x, point.y));
    return Hand::TapAt(point);
}
REGISTER_COMMAND("tap-at", "X Y", TapAtPoint);
Async<> TapWorld(ScriptArguments arguments) {
    const Ref<SceneObject> target = Scenes::FindObject(arguments.Text(0));
    if (!target)
        throw ScriptError("there is no such object");
    // DX and DZ shift the point along the world's ground axes, not on the screen. Each defaults to
    // 0, so DX may be given alone.
    const Vec3 offset(arguments.Has(1) ? arguments.Number(1) : 0, 0, arguments.Has(2) ? arguments.Number(2) : 0);
    const std::optional<Vec2> point = Screen::FromWorld(target->Position() + offset);
    if (!point)
        throw ScriptError("the camera does not see it");
    // The place is worked out once, so an object that moves afterwards is not followed. TapAt does
    // not look for a free spot either: whatever lies over the point gets the tap.
    return Hand::TapAt(*point);
}
REGISTER_COMMAND("tap-world", "OBJECT [DX DZ]", TapWorld);
REGISTER_COMMAND("hold", "PATH TIME", [](ScriptArguments a) { return Hand::Hold(a.Text(0), a.Seconds(1)); });
// Leaves the finger down when it ends, so that the following commands run during the touch. It
// takes `release`, or another action that lets go, to lift it.
REGISTER_COMMAND("press", "PATH", [](ScriptArguments a) { return Hand::Press(a.Text(0)); });
// Without a finger down this does nothing and takes no frame.
REGISTER_COMMAND("release", "", [](ScriptArguments) { return Hand::Release(); });
REGISTER_COMMAND("type", "TEXT", [](ScriptArguments a) { return Hand::Type(a.Text(0)); });

Async<> Drag(ScriptArguments arguments) {
    return Hand::DragBy(arguments.Text(0), Pair(arguments, 1), SecondsOr(arguments, 3, usualDragTime));
}
REGISTER_COMMAND("drag", "PATH DX DY [TIME]", Drag);

// Without a time the key is still pressed and let go, with a wait of zero seconds between.
Async<> PressKey(ScriptArguments arguments) {
    const auto key = ParseEnum<Key>(arguments.Text(0));
    if (!key)
        throw ScriptError(fmt::format("a key is one of {}", fmt::join(EnumValues<Key>(), " ")));
    return Hand::PressKey(*key, SecondsOr(arguments, 1, 0));
}
REGISTER_COMMAND("key", "KEY [TIME]", PressKey);

Async<> Steer(ScriptArguments arguments) {
    const Ref<SceneObject> target = Scenes::FindObject(arguments.Text(0));
    if (!target)
        throw ScriptError("there is no such object");
    // Passes the object rather than its position, so the hand follows a moving target and heads
    // for its last known place once it is gone.
    return Hand::SteerTo(target, ArrivalDistance(arguments, 1));
}
REGISTER_COMMAND("steer", "OBJECT [WITHIN]", Steer);

Async<> SteerTo(ScriptArguments arguments) {
    // The height can stay 0 because arrival is measured on the ground plane.
    return Hand::SteerTo(Vec3(arguments.Number(0), 0, arguments.Number(1)), ArrivalDistance(arguments, 2));
}
REGISTER_COMMAND("steer-to", "X Z [WITHIN]", SteerTo);

void List(const ScriptArguments&) {
    for (const std::string& line : Inspection::Describe())
        fmt::print("{}\n", line);
}
REGISTER_COMMAND("list", "", List);

void ExpectText(const ScriptArguments& arguments) {
    const auto texts = Inspection::VisibleTexts(arguments.Has(1) ? arguments.Text(1) : "");
    // Part of a text is enough, and case counts: "10" is found in "100 coins". With no texts in
    // view nothing matches, so the command fails.
    if (std::ranges::none_of(texts, [&](const std::string& text) { return text.find(arguments.Text(0)) != text.npos; }))
        throw ScriptError(fmt::format("the texts in view are \"{}\"", fmt::join(texts, "\", \"")));
}
REGISTER_COMMAND("expect-text", "TEXT [PATH]", ExpectText);

// One body serves both waits. The state is looked at before the deadline, so a condition that
// already holds ends the wait without a frame passing, and a time of 0 still gets one look.
template <bool wantsVisible>
Async<> WaitFor(ScriptArguments arguments) {
    const double deadline = Time::Now(TimeKind::Real) + SecondsOr(arguments, 1, usualTimeout);
    while (Inspection::IsVisible(arguments.Text(0)) != wantsVisible) {
        if (Time::Now(TimeKind::Real) >= deadline)
            throw ScriptError(wantsVisible ? "it is not visible" : "it is still visible");
        co_await NextFrame();
    }
}
REGISTER_COMMAND("wait-visible", "PATH [TIME]", WaitFor<true>);
REGISTER_COMMAND("wait-hidden", "PATH [TIME]", WaitFor<false>);

Async<> WaitSettled(ScriptArguments arguments) {
    const double deadline = Time::Now(TimeKind::Real) + SecondsOr(arguments, 1, usualTimeout);
    // Searches afresh on each call, so a window that opens during the wait counts. One match
    // inside a settled window is enough; with no match, or none within a window, the wait goes on.
    const auto isSettled = [&] {
        return std::ranges::any_of(Inspection::Find(arguments.Text(0)), [](const Inspection::Shown& shown) {
            const Ref<AWindow> window = shown.rect->Object().GetInParents<AWindow>();
            return window && window->IsSettled();
        });
    };
    while (!isSettled()) {
        if (Time::Now(TimeKind::Real) >= deadline)
            throw ScriptError("no open window there has come to rest");
        co_await NextFrame();
    }
}
REGISTER_COMMAND("wait-settled", "PATH [TIME]", WaitSettled);

void Audit(const ScriptArguments&) {
    // The flaws found are joined into a single error, so that one run reports them together.
    if (const auto flaws = Inspection::Audit(); !flaws.empty())
        throw ScriptError(fmt::to_string(fmt::join(flaws, "; ")));
}
REGISTER_COMMAND("audit", "", Audit);

} // namespace
