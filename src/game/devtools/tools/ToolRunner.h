#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the designers ask of their tools in one process; see docs/tools.md.
struct ToolRun {
    /// Opened for editing, such as "scenes/Location1"; empty for none.
    std::string scene;
    /// "TARGET.field=VALUE", in order.
    std::vector<std::string> assignments;
    /// "TARGET.Operation ARGUMENT...", in order; double quotes keep blanks in an argument.
    std::vector<std::string> calls;
    /// Whether changed scenes and data assets are written back once everything has succeeded.
    bool wantsWrite = false;
};

/// Runs the tools' public operations by name. A TARGET is a class name (its first component in the loaded scenes, or
/// nothing for a class-level operation), "/Path/To/Object:Class" for one component, or a data asset such as
/// "data/Localization".
namespace ToolRunner {

/// Within a started engine: opens the scene for editing, sets the fields, makes the calls, waits for the work that
/// they leave running and writes back. Prints each result. Logs what fails, stops there and returns false.
bool Run(const ToolRun& run);

/// One call on whatever is loaded, also in the running game. Returns the result as text, or nothing for an operation
/// that returns nothing. Throws OperationError for a call that names nothing or a wrong argument.
std::optional<std::string> Call(std::string_view target, std::string_view operation,
                                const std::vector<std::string>& arguments);

/// Splits "TARGET.Operation ARGUMENT..." and calls it.
std::optional<std::string> Call(std::string_view line);

/// Every class with operations, and their parameters.
std::string Help();

} // namespace ToolRunner
