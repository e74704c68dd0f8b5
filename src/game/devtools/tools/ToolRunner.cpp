/*
 * Turns text commands into field assignments and operation calls on loaded objects. Resolve maps a
 * target to an object, FindOperation picks the operation and the pointer to call it on, and Words
 * and SplitLast cut a line into its parts. Run chains the stages: open the scene, assign, start
 * watching, call, wait for pending work, write back. A stage starts only while no error has been
 * logged since Run began. The helpers report bad input by throwing OperationError, which Run turns
 * into a logged error and Call lets through to its caller.
 */
#include "game/devtools/tools/ToolRunner.h"

#include "engine/base/Log.h"
#include "engine/data/Fields.h"
#include "engine/data/Operations.h"
#include "engine/scene/Scene.h"
#include "game/devtools/tools/AssetWriter.h"
#include "game/devtools/tools/TableSheets.h"

#include <fmt/format.h>

#include <atomic>
#include <iomanip>
#include <sstream>

namespace {

/// What a TARGET names: an object, or a class whose operation needs none.
struct Target {
    Owner* object = nullptr;
    /// Set for a data asset.
    std::string assetPath;
};

// An operation list decides by its own cast. Failing that, the type registry compares the exact
// dynamic type, so an object of a derived class does not match its base by this second route.
bool IsOfClass(Owner& object, std::string_view className) {
    if (const OperationList* list = OperationList::Find(className); list && list->Cast(object))
        return true;
    const TypeInfo* type = TypeInfo::Find(className);
    return type && *type->type == typeid(object);
}

// With an object only its own components are searched. Without one, the first pass over all loaded
// scenes sees active components only, so an inactive match is returned just when no active one
// exists.
Owner* FindComponent(std::string_view className, const SceneObject* on) {
    if (on) {
        for (int index = 0; index < on->ComponentCount(); ++index)
            if (IsOfClass(on->ComponentAt(index), className))
                return &on->ComponentAt(index);
        return nullptr;
    }
    for (const Search search : {Search::ActiveOnly, Search::IncludeInactive})
        for (const Ref<Component>& component : Scenes::FindAll<Component>(search))
            if (IsOfClass(*component, className))
                return component.Get();
    return nullptr;
}

/// Tools change what they were given to change, data assets included, which the game itself only reads.
Target Resolve(std::string_view text) {
    // The colon is tested before the slash because object paths contain slashes too:
    // "/Root/Shop:Bag" splits into the object "/Root/Shop" and the class "Bag", while
    // "data/Localization" has no colon and is loaded as an asset.
    if (const auto colon = text.find(':'); colon != text.npos) {
        const Ref<SceneObject> object = Scenes::FindObject(text.substr(0, colon));
        if (!object)
            throw OperationError(fmt::format("no loaded scene has the object '{}'", text.substr(0, colon)));
        if (Owner* component = FindComponent(text.substr(colon + 1), object.Get()))
            return {component, {}};
        throw OperationError(fmt::format("'{}' has no {}", text.substr(0, colon), text.substr(colon + 1)));
    }
    if (text.find('/') != text.npos) {
        const std::string path(text);
        return {const_cast<Owner*>(Assets::LoadData(path).get()), path};
    }
    // A class name without a match leaves the object null instead of throwing, since a static
    // operation can still be called on it. Callers that need an object test for null themselves.
    return {FindComponent(text, nullptr), {}};
}

// Walks every operation list and not just the named one, so an object also offers the operations
// of other classes that it casts to. `self` is set anew for each list and so fits the list of the
// operation returned; it is null when a static operation is found without an object.
const OperationList::Operation& FindOperation(Owner* object, std::string_view className, std::string_view name,
                                              void*& self) {
    for (const std::string_view listed : OperationList::Classes()) {
        const OperationList& list = *OperationList::Find(listed);
        const bool isNamed = listed == className;
        self = object ? list.Cast(*object) : nullptr;
        if (!isNamed && !self)
            continue;
        if (const auto* operation = list.Get(name); operation && (self || operation->isStatic))
            return *operation;
    }
    // With an object or a known class name, what is lacking is the operation; otherwise the name
    // itself led nowhere.
    throw OperationError(object || OperationList::Find(className)
                             ? fmt::format("{} has no operation {}; --help lists them", className, name)
                             : fmt::format("nothing loaded is a {}", className));
}

// Cuts at the last separator, so earlier ones stay in the target: "/Root/A.B:Shop.Open" gives
// "/Root/A.B:Shop" and "Open". An empty half is refused, as in ".Open" or "Shop.". Both results
// are views into `text`, which must outlive them.
std::pair<std::string_view, std::string_view> SplitLast(std::string_view text, char separator) {
    const auto at = text.rfind(separator);
    if (at == text.npos || at == 0 || at + 1 == text.size())
        throw OperationError(fmt::format("expected TARGET{}NAME, not '{}'", separator, text));
    return {text.substr(0, at), text.substr(at + 1)};
}

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line) + ' '};
    std::vector<std::string> words;
    // std::ws reaches the end of the input before another word is begun. Without the eof test,
    // trailing blanks would add an empty word whose failed read is then reported as an open quote.
    while (in >> std::ws && !in.eof())
        if (!(in >> std::quoted(words.emplace_back())))
            throw OperationError(fmt::format("a quote is not closed in '{}'", line));
    return words;
}

void Assign(std::string_view assignment, AssetWriter& writer) {
    // The first '=' ends the left side, so the value may contain more of them.
    const auto equals = assignment.find('=');
    if (equals == assignment.npos)
        throw OperationError(fmt::format("expected TARGET.field=VALUE, not '{}'", assignment));
    const auto [targetText, field] = SplitLast(assignment.substr(0, equals), '.');
    const Target target = Resolve(targetText);
    if (!target.object)
        throw OperationError(fmt::format("nothing loaded is a {}", targetText));
    // Field and value are parsed together as a mapping of one entry: "Shop.price=5" becomes
    // {price: 5}.
    const Node value = Node::Parse(fmt::format("{{{}: {}}}", field, assignment.substr(equals + 1)), "--set");
    Reader reader{
        .findObject = [](const Node& reference) -> Owner* { return Scenes::FindObject(reference.Text()).Get(); },
        .document = "--set",
        .isPartial = true};
    // dynamic_cast to void* gives the address of the complete object, which may differ from that
    // of its Owner base.
    TypeInfo::Of(*target.object).fields().Read(value, dynamic_cast<void*>(target.object), reader);
    if (!target.assetPath.empty())
        writer.WatchAsset(target.assetPath);
}

/// A component's tool may edit the data assets that the component names, such as a designers' table; they are written
/// back too.
void WatchNamedAssets(const Target& target, AssetWriter& writer) {
    // A data asset given as the target itself is watched by its path in Run, and a target without
    // an object has no fields to search.
    if (!target.object || !target.assetPath.empty())
        return;
    // The fields are written out as nodes to find the paths among them. Only a field that is
    // itself a scalar counts; a path inside a list is passed over.
    for (const auto& [key, value] :
         TypeInfo::Of(*target.object).fields().Write(dynamic_cast<const void*>(target.object)))
        if (value.IsScalar() && value.Text().starts_with("data/") && Assets::Exists(value.Text()))
            writer.WatchAsset(value.Text());
}

/// Counts the errors that the log receives while it lives.
class ErrorCount {
public:
    int Value() const { return count; }

private:
    // Declared before the sink, so it exists before the sink can first count and is destroyed
    // after it. Atomic, so that lines logged from several threads are counted correctly.
    std::atomic<int> count = 0;
    Log::Sink sink{[this](Log::Level level, std::string_view) { count += level == Log::Level::Error; }};
};

/// The scene and those that it loads apart, which the simulators change as well.
void WatchWithApart(const Scene& scene, AssetWriter& writer) {
    writer.Watch(scene);
    for (const Ref<Scene>& other : Scenes::All())
        if (other->Within().Get() == &scene)
            writer.Watch(*other);
}

} // namespace

std::optional<std::string> ToolRunner::Call(std::string_view targetText, std::string_view name,
                                            const std::vector<std::string>& arguments) {
    const Target target = Resolve(targetText);
    void* self = nullptr;
    // The class name is what follows the colon. Without a colon find gives npos, and npos + 1
    // wraps to 0, so the whole target is taken.
    const auto& operation = FindOperation(target.object, targetText.substr(targetText.find(':') + 1), name, self);
    return operation.call(self, arguments);
}

std::optional<std::string> ToolRunner::Call(std::string_view line) {
    const std::vector<std::string> words = Words(line);
    if (words.empty())
        throw OperationError("expected TARGET.Operation ARGUMENT...");
    // Both are views into the first word, so `words` has to live until the call returns.
    const auto [target, name] = SplitLast(words.front(), '.');
    return Call(target, name, {words.begin() + 1, words.end()});
}

bool ToolRunner::Run(const ToolRun& run) {
    // Created before any stage, so an error that some code merely logs fails the run just as an
    // exception does.
    const ErrorCount errors;
    AssetWriter writer;
    // Declared after the writer that its callback refers to, and therefore destroyed before it.
    const auto sheets = TableSheets::Install([&writer](const std::string& path) { writer.WatchAsset(path); });
    // Runs one stage and tells whether the run may go on. An exception is logged and thus counted
    // by `errors`; once that count is above zero, later stages return false without acting.
    const auto step = [&](std::string_view what, const auto& action) {
        if (errors.Value() > 0)
            return false;
        try {
            action();
        } catch (const std::exception& error) {
            Log::Error("{}: {}", what, error.what());
        }
        return errors.Value() == 0;
    };

    // What --set gives is an input of the run, so the values are noted for writing back only after it.
    Ref<Scene> scene;
    // The && chain and all_of stop at the first failure. A part that was not asked for counts as
    // passed: an empty scene name makes the first term true, and all_of is true for an empty list.
    const bool isDone = (run.scene.empty() || step(run.scene, [&] { scene = Scenes::Open(run.scene); }))
                        && std::ranges::all_of(run.assignments,
                                               [&](const std::string& assignment) {
                                                   return step(assignment, [&] { Assign(assignment, writer); });
                                               })
                        && (!scene || step(run.scene, [&] { WatchWithApart(*scene, writer); }))
                        && std::ranges::all_of(run.calls, [&](const std::string& call) {
                               return step(call, [&] {
                                   const std::vector<std::string> words = Words(call);
                                   if (words.empty())
                                       throw OperationError("expected TARGET.Operation ARGUMENT...");
                                   const auto [target, name] = SplitLast(words.front(), '.');
                                   // The watch is set before the call, so it precedes the changes
                                   // that the operation makes. "data/Localization" is watched by
                                   // its path; "/Root/Shop:Bag" has a slash too, but its colon
                                   // sends it to the other branch.
                                   if (target.find('/') != target.npos && target.find(':') == target.npos)
                                       writer.WatchAsset(std::string(target));
                                   else
                                       WatchNamedAssets(Resolve(target), writer);
                                   const auto result = Call(target, name, {words.begin() + 1, words.end()});
                                   fmt::print("{} -> {}\n", words.front(), result.value_or("done"));
                               });
                           });
    // The scripts that the calls started may still be writing to the log.
    PendingWork::WaitAll();
    // The errors are counted again because the wait can add some after isDone was settled.
    if (!isDone || errors.Value() > 0 || !run.wantsWrite)
        return isDone && errors.Value() == 0;
    // Writing is a stage as well, so a failure here makes the run return false.
    return step("writing back", [&] {
        for (const std::string& file : writer.WriteChanges())
            fmt::print("Wrote assets/{}\n", file);
    });
}

std::string ToolRunner::Help() {
    std::string help;
    for (const std::string_view className : OperationList::Classes()) {
        help += fmt::format("  {}\n", className);
        // The name comes from Classes(), so the list is used without a null test, as in
        // FindOperation.
        for (const auto& operation : OperationList::Find(className)->All())
            help += fmt::format("    {}{}({})\n", operation.isStatic ? "static " : "", operation.name,
                                fmt::join(operation.parameters, ", "));
    }
    return help;
}
