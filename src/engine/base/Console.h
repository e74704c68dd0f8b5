#pragma once

#include "engine/base/Event.h"
#include "engine/base/Global.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The developer console: actions that testers run by name and variables whose values they edit by name. Only the
/// developer tools register actions; `console NAME VALUE` in a play script sets a variable.
namespace Console {

enum class Kind { Integer, Float };

/// A value that testers edit. It is listed from its making to its end, whoever holds it.
class Variable {
public:
    Variable(std::string name, Kind kind, double defaultValue);
    ~Variable();
    Variable(const Variable&) = delete;
    Variable& operator=(const Variable&) = delete;

    const std::string& Name() const { return name; }
    Kind GetKind() const { return kind; }
    double DefaultValue() const { return defaultValue; }
    double Value() const { return value; }
    /// An integer keeps the whole part. Raises Changed when the value changes.
    void SetValue(double newValue);

    Event<const Variable&> Changed;

private:
    std::string name;
    Kind kind;
    double defaultValue;
    double value;
};

/// What the console lists of a variable.
struct VariableView {
    std::string name;
    Kind kind;
    double value;
    double defaultValue;
};

/// Call it during static initialisation. Shut-down puts the value back to 0 and keeps the name.
bool Register(std::string_view name, Global<int>& variable);

/// In the order they came, the plain whole numbers first.
std::vector<VariableView> Variables();
/// False if no variable has that name.
bool Set(std::string_view name, double value);
std::optional<double> Get(std::string_view name);

/// Lists an action under `name` until `owner` is gone. Actions of one `group` are listed together, the ungrouped first.
void AddAction(Lifetime owner, std::string name, std::function<void()> run, std::string group = "");

struct ActionView {
    std::string name;
    std::string group;
};

/// Those whose owners live, in the order they were added within each group.
std::vector<ActionView> Actions();
/// Runs the first live action of that name; false if there is none.
bool Run(std::string_view name);

/// An action or a variable has come or gone.
Event<>& ListChanged();

} // namespace Console
