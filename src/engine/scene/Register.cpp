/*
 * Turns text nodes into references to objects and prefabs and into lists of named actions, and
 * writes objects and actions back as text. Actions are kept as a target and a name: reading checks
 * the name through the same search that `Invoke` repeats at each call. A single slot also carries
 * a far place from whoever leaves it to whoever takes it.
 */
#include "engine/scene/Register.h"

#include <fmt/format.h>

namespace {

// The first component that has the action wins. "Show" and "Hide" come last, so they work on every
// object, yet a component can define its own. That fallback holds the target by reference, so it
// must be called while the target lives.
std::function<void()> FindAction(SceneObject& target, const std::string& name) {
    for (int i = 0; i < target.ComponentCount(); ++i) {
        Component& component = target.ComponentAt(i);
        if (auto action = TypeInfo::Of(component).fields().FindAction(name, dynamic_cast<void*>(&component)))
            return action;
    }
    if (name == "Show" || name == "Hide")
        return [&target, isShown = name == "Show"] { target.SetActive(isShown); };
    return nullptr;
}

References::ApartRule apartRule = nullptr;
/// Only while one link is read.
std::optional<References::FarPlace> farPlace;

} // namespace

bool References::SetApart(ApartRule rule) {
    apartRule = rule;
    return true;
}

References::ApartRule References::Apart() {
    return apartRule;
}

void References::LeaveFarPlace(FarPlace place) {
    farPlace = std::move(place);
}

std::optional<References::FarPlace> References::TakeFarPlace() {
    // Taking empties the slot, so that one link's place cannot pass to the next.
    return std::exchange(farPlace, std::nullopt);
}

SceneObject* References::Read(const Node& node, Reader& reader) {
    if (!reader.Expect(node, Node::Kind::Scalar) || node.Text() == noReference)
        return nullptr;
    if (!reader.findObject)
        throw AssetError("only scenes and prefabs can refer to objects");
    return static_cast<SceneObject*>(reader.findObject(node));
}

Node References::Write(const Owner* target) {
    // A component is written as its object's path, so the text does not tell which component was
    // meant. Null gives an empty node.
    if (const auto* component = dynamic_cast<const Component*>(target))
        target = &component->Object();
    const auto* object = dynamic_cast<const SceneObject*>(target);
    return object ? Node::Scalar(object->Path()) : Node();
}

Owner* References::Counterpart(Owner* target, const Counterparts& counterparts) {
    const auto found = counterparts.find(target);
    // A target that is not in the map stays as it is, so links that lead out of a copied group
    // still reach the same object.
    return found == counterparts.end() ? target : found->second;
}

void References::ReportMissing(const Node& node, const std::type_info& component) {
    Assets::Fault(node, fmt::format("'{}' has no {}", node.Text(), TypeName(component)));
}

bool References::ReadPrefab(const Node& node, Reader& reader) {
    if (!reader.Expect(node, Node::Kind::Scalar) || node.Text() == noReference)
        return false;
    // A normal load leaves the file unread until its first instance is made, but one that is not there is named now
    // rather than at that instance, which may come long after.
    if (Checker::IsChecking())
        PrefabRoot(node.Text());
    else if (!Assets::Exists(node.Text()))
        Assets::Fault(node, fmt::format("there is no prefab '{}'", node.Text()));
    return true;
}

void Actions::Invoke() const {
    // Calls whose target is gone, or no longer offers the action, are passed over.
    for (const Call& call : calls)
        if (const auto action = call.target ? FindAction(*call.target, call.action) : nullptr)
            action();
}

void Codec<Actions>::Read(const Node& node, Actions& actions, Reader& reader) {
    actions.calls.clear();
    for (const Node& item : node.IsList() ? node.Items() : std::vector{node}) {
        // The last dot divides, so object names may have dots: "/Yard/Gate.Left.Show" gives the
        // object "/Yard/Gate.Left" and the action "Show".
        const auto dot = item.Text().rfind('.');
        if (dot == std::string::npos) {
            if (!item.IsNull())
                Assets::Fault(item, "expected Object.Action");
            continue;
        }
        const std::string action = item.Text().substr(dot + 1);
        SceneObject* target = References::Read(Node::Scalar(item.Text().substr(0, dot), item), reader);
        // A partial read drops an unknown action without a fault.
        if (target && FindAction(*target, action))
            actions.calls.push_back({target, action});
        else if (target && !reader.isPartial)
            Assets::Fault(item, fmt::format("'{}' has no action '{}'", target->Name(), action));
    }
}

Node Codec<Actions>::Write(const Actions& actions) {
    std::vector<Node> items;
    for (const auto& call : actions.calls)
        if (call.target)
            items.push_back(Node::Scalar(call.target->Path() + "." + call.action));
    return Node::List(std::move(items));
}

void Codec<Actions>::Copy(const Actions& from, Actions& to, const Counterparts& counterparts) {
    to = from;
    // The copied calls still point at the original's targets until each is exchanged for its
    // counterpart.
    for (auto& call : to.calls)
        CopyValue(Ref(call.target), call.target, counterparts);
}
