/*
 * Keeps the console's two kinds of variable and its actions, and finds them by name. Plain whole
 * numbers sit in a map of pointers to Globals, while Variable objects enter and leave a list by
 * themselves. A lookup tries the map first, so a whole number hides a Variable of the same name.
 * Actions belong to owners and are swept of dead ones whenever they are listed or run.
 */
#include "engine/base/Console.h"

#include "engine/base/Math.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace Console {

namespace {

/// Not Globals: these names are known before the first run and outlast each.
std::map<std::string, Global<int>*, std::less<>>& WholeNumbers() {
    // Built on first use, so static initialisers in other files can register in whatever order
    // they run.
    static std::map<std::string, Global<int>*, std::less<>> variables;
    return variables;
}

/// Each registers itself for its life.
std::vector<Variable*>& Listed() {
    static std::vector<Variable*> variables;
    return variables;
}

struct Action {
    Lifetime owner;
    std::string name;
    std::string group;
    std::function<void()> run;
};

Global<std::vector<Action>> actions;
Global<Event<>> listChanged;

/// Drops the actions whose owners are gone, so that none runs after its component.
std::vector<Action>& LiveActions() {
    std::erase_if(*actions, [](const Action& action) { return !action.owner.IsAlive(); });
    return *actions;
}

Variable* FindListed(std::string_view name) {
    // Names may repeat in this list; the earliest Variable still alive is the one found.
    const auto found = std::ranges::find(Listed(), name, &Variable::Name);
    return found == Listed().end() ? nullptr : *found;
}

} // namespace

Variable::Variable(std::string name, Kind kind, double defaultValue)
    : name(std::move(name)), kind(kind), defaultValue(defaultValue), value(defaultValue) {
    Listed().push_back(this);
    ListChanged().Raise();
}

Variable::~Variable() {
    std::erase(Listed(), this);
}

void Variable::SetValue(double newValue) {
    // Truncated before the comparison, so setting an integer of 2 to 2.9 changes nothing and
    // raises nothing.
    if (kind == Kind::Integer)
        newValue = Math::Truncate(newValue);
    if (newValue == value)
        return;
    // Stored before the raise, so a handler that reads the variable sees the new value, and one
    // that sets the same value again ends at the check above.
    value = newValue;
    Changed.Raise(*this);
}

bool Register(std::string_view name, Global<int>& variable) {
    // A name already taken keeps its first variable, and the result is false.
    return WholeNumbers().emplace(name, &variable).second;
}

std::vector<VariableView> Variables() {
    std::vector<VariableView> views;
    // The default is given as 0 because that is the value a reset leaves.
    for (const auto& [name, variable] : WholeNumbers())
        views.push_back({name, Kind::Integer, static_cast<double>(**variable), 0});
    for (const Variable* variable : Listed())
        views.push_back({variable->Name(), variable->GetKind(), variable->Value(), variable->DefaultValue()});
    return views;
}

bool Set(std::string_view name, double value) {
    if (const auto found = WholeNumbers().find(name); found != WholeNumbers().end()) {
        **found->second = Math::Truncate(value);
        return true;
    }
    Variable* variable = FindListed(name);
    if (variable)
        variable->SetValue(value);
    return variable != nullptr;
}

std::optional<double> Get(std::string_view name) {
    if (const auto found = WholeNumbers().find(name); found != WholeNumbers().end())
        return **found->second;
    if (const Variable* variable = FindListed(name))
        return variable->Value();
    return std::nullopt;
}

void AddAction(Lifetime owner, std::string name, std::function<void()> run, std::string group) {
    actions->push_back({owner, std::move(name), std::move(group), std::move(run)});
    ListChanged().Raise();
}

std::vector<ActionView> Actions() {
    std::vector<ActionView> views;
    for (const Action& action : LiveActions())
        views.push_back({action.name, action.group});
    // Ungrouped actions compare as smaller and the stable sort keeps the rest in order: x in group
    // A, y in none, z in A become y, x, z.
    std::ranges::stable_sort(
        views, [](const ActionView& a, const ActionView& b) { return !a.group.empty() < !b.group.empty(); });
    return views;
}

bool Run(std::string_view name) {
    const auto& live = LiveActions();
    const auto found = std::ranges::find(live, name, &Action::name);
    if (found == live.end())
        return false;
    // The action may add others, which would move it.
    const std::function<void()> run = found->run;
    run();
    return true;
}

Event<>& ListChanged() {
    return *listChanged;
}

} // namespace Console
