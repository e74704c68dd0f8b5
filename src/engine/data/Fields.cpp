/*
 * Reads, writes, copies and checks objects by walking lists of type-erased fields, and keeps a
 * registry that leads from a class's name or runtime type to its list. ReadTyped looks up the
 * name, creates the object, lets Read fill it and then has Check apply rules and bounds.
 * WriteTyped and CopyTyped start from the object's runtime type instead. Bases come before a
 * class's own fields, each with the address cast to that base. Bad input is reported through
 * Assets::Fault so that reading can go on; outside a check, Check throws if its own tests added
 * faults.
 */
#include "engine/data/Fields.h"

#include <fmt/format.h>

#include <typeindex>
#include <unordered_map>

namespace {

constexpr std::string_view typeKey = "type";

/// One of 64 marks for a name's length and first letter. The marks of a map's keys tell most of the names that it
/// lacks without a search.
std::uint64_t MarkOf(std::string_view name) {
    // For "type" this is 4 * 31 + 116 = 240, and 240 % 64 = 48, so bit 48. Different names can
    // share a bit: a clear bit proves that a key is absent, a set one only that it may be there.
    return std::uint64_t(1) << ((name.size() * 31 + (name.empty() ? 0 : static_cast<unsigned char>(name[0]))) % 64);
}

// Filled before main and only read afterwards.
struct Registry {
    static Registry& Get() {
        // Made on first use, so classes can register from static initialisers in whatever order
        // those run.
        static Registry registry;
        return registry;
    }

    // The keys view the characters of the registered names, which must therefore outlive the map;
    // REGISTER_TYPE passes string literals.
    std::unordered_map<std::string_view, TypeInfo> byName;
    // Points into `byName`, whose elements keep their addresses when it rehashes.
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

} // namespace

template <class Visit>
void FieldList::ForEachList(const void* object, Visit&& visit) const {
    // The cast and locate functions take mutable pointers. Whether the object may be written to is
    // up to the caller: Read does so, Write and Check do not.
    void* address = const_cast<void*>(object);
    for (const BaseClass& base : bases)
        base.list->ForEachList(base.cast(address), visit);
    visit(*this, address);
}

template <class Visit>
void FieldList::ForEachField(const void* object, Visit&& visit) const {
    ForEachList(object, [&](const FieldList& list, void* address) {
        for (const Field& field : list.fields)
            visit(field, field.locate(address, field.member));
    });
}

void FieldList::AddField(const Field& field) {
    fields.push_back(field);
    // The flag is set for good by the first field that has a collector, and lets CollectAssets
    // skip a whole class.
    namesAssets = namesAssets || field.operations->collectAssets;
}

void FieldList::AddBase(BaseClass base) {
    bases.push_back(base);
    // Copies the flag as it stands now, so the base's list must be complete; FieldList::Of returns
    // it only after Describe has run.
    namesAssets = namesAssets || base.list->namesAssets;
}

void FieldList::AddRule(std::function<void(const void*, const Checker&)> rule, bool isOnEveryRead) {
    (isOnEveryRead ? everyReadRules : rules).push_back(std::move(rule));
}

void FieldList::AddAction(std::string_view name, std::function<void(void*)> action) {
    actions.Set(name, std::move(action));
}

void FieldList::Read(const Node& node, void* object, Reader& reader, std::string_view ownKey) const {
    if (!node.IsNull() && !reader.Expect(node, Node::Kind::Map))
        return;
    const std::vector<Node::Entry>& entries = node.Entries();
    std::uint64_t keys = 0;
    for (const auto& [key, value] : entries)
        keys |= MarkOf(key.Text());
    // Counts across the lists of all bases, since they share the one map of entries.
    std::size_t matched = 0;
    const Node absent;
    ForEachList(object, [&](const FieldList& list, void* address) {
        for (const Field& field : list.fields) {
            // Most components give few of their fields, often none, so once all that are given have been found the
            // rest are absent.
            const bool mayBeGiven = matched < entries.size() && (keys & MarkOf(field.name));
            const Node& given = mayBeGiven ? node[field.name] : absent;
            // A null counts as left out: an optional field keeps the value that the object already
            // has.
            if (given.IsNull()) {
                if (field.isRequired && !reader.isPartial)
                    Assets::Fault(node, fmt::format("the field '{}' is missing", field.name));
                continue;
            }
            ++matched;
            try {
                field.operations->read(given, field.locate(address, field.member), reader);
            } catch (const AssetError& error) {
                // Caught per field, so that one bad value is reported at its own place and the
                // remaining fields are still read.
                Assets::Fault(given, error.what());
            }
        }
    });
    // Only keys that matched no field, or were given as null, call for the names.
    if (matched == entries.size())
        return;
    // A typed map gets here even when it is sound: {type: Door, width: 2} has two entries but one
    // match, and `type` then passes as `ownKey`.
    std::vector<std::string_view> names;
    ForEachField(object, [&](const Field& field, void*) { names.push_back(field.name); });
    for (const auto& [key, value] : entries)
        if (key.Text() != ownKey && std::ranges::find(names, key.Text()) == names.end())
            Assets::Fault(key, fmt::format("unknown key '{}' (known: {})", key.Text(), fmt::join(names, ", ")));
}

std::vector<Node::Entry> FieldList::Write(const void* object) const {
    std::vector<Node::Entry> entries;
    ForEachField(object, [&](const Field& field, const void* value) {
        // A value written as null is left out, which Read treats the same as a null.
        if (Node written = field.operations->write(value); !written.IsNull())
            entries.emplace_back(Node::Scalar(std::string(field.name)), std::move(written));
    });
    return entries;
}

// Recurses by itself instead of using ForEachList, because two addresses must be cast in step.
// Both must point to whole objects of the class that this list describes.
void FieldList::Copy(const void* from, void* to, const Counterparts& counterparts) const {
    void* source = const_cast<void*>(from);
    for (const BaseClass& base : bases)
        base.list->Copy(base.cast(source), base.cast(to), counterparts);
    for (const Field& field : fields)
        field.operations->copy(field.locate(source, field.member), field.locate(to, field.member), counterparts);
}

void FieldList::Check(const Node& node, const void* object, const Reader& reader) const {
    if (reader.isPartial)
        return;
    const bool isChecking = Checker::IsChecking();
    const Checker checker(node, reader.document.empty() ? node.File() : reader.document);
    // Faults that Read reported earlier are already in this count, so they do not make Check
    // throw.
    const std::size_t faultsBefore = Assets::FaultCount();
    ForEachList(object, [&](const FieldList& list, const void* address) {
        const auto apply = [&](const auto& rules) {
            for (const auto& rule : rules) {
                // A rule that throws counts as a fault, and the rules after it still run.
                try {
                    rule(address, checker);
                } catch (const std::exception& error) {
                    checker.Fault(error.what());
                }
            }
        };
        if (isChecking)
            apply(list.rules);
        apply(list.everyReadRules);
    });
    ForEachField(object, [&](const Field& field, const void* value) {
        if (!field.bounds.outside)
            return;
        // Tests whether a number was found, not whether it is zero. With bounds 0 to 1, the values
        // 0.5, 3, -2 give 3: the first one outside is reported, once per field. The limits
        // themselves are allowed, and NaN is outside.
        if (const auto held = field.bounds.outside(value, field.bounds.least, field.bounds.most)) {
            // The node is a scalar when an object is given by its type name alone, and the field
            // may be absent while its initial value is out of bounds. Both cases are reported at
            // the whole node.
            const Node& given = node.IsMap() ? node[field.name] : node;
            Assets::Fault(given.IsNull() ? node : given, fmt::format("'{}' is {}, outside {} to {}", field.name, *held,
                                                                     field.bounds.least, field.bounds.most));
        }
    });
    // Each fault is logged with its line; what is read must not be used with what it lacks.
    if (!isChecking && Assets::FaultCount() > faultsBefore)
        throw AssetError(fmt::format("{} is damaged", node.File()));
}

std::function<void()> FieldList::FindAction(std::string_view name, void* object) const {
    std::function<void()> bound;
    ForEachList(object, [&](const FieldList& list, void* address) {
        // Bases are visited first, so an action of the class itself replaces one of the same name
        // from a base. The bound function holds the bare address and must not be called after the
        // object is gone.
        if (const auto* action = list.actions.Find(name))
            bound = [action, address] { (*action)(address); };
    });
    return bound;
}

void FieldList::CollectAssets(const Node& node, std::vector<std::string>& paths) const {
    if (!namesAssets)
        return;
    // The fields of bases stand in the same map, so each base searches the same node.
    for (const BaseClass& base : bases)
        base.list->CollectAssets(node, paths);
    for (const Field& field : fields)
        if (field.operations->collectAssets)
            if (const Node& given = node[field.name]; !given.IsNull())
                field.operations->collectAssets(given, paths);
}

bool TypeInfo::Add(const TypeInfo& info) {
    // A name that is taken keeps its first entry and the call throws. During static initialisation
    // nothing catches that, so the program ends at startup.
    const auto [entry, isNew] = Registry::Get().byName.emplace(info.name, info);
    if (!isNew)
        throw std::logic_error(fmt::format("Two classes are registered as {}", info.name));
    // Takes the address of the stored copy, as `info` may be a temporary. A class added under a
    // second name stays known here by its first, which WriteTyped then uses.
    Registry::Get().byType.emplace(*info.type, &entry->second);
    return true;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    const auto found = Registry::Get().byName.find(name);
    return found == Registry::Get().byName.end() ? nullptr : &found->second;
}

const TypeInfo& TypeInfo::Of(const Owner& object) {
    // Looks up the exact runtime class: an unregistered class throws even if its base is
    // registered.
    const auto found = Registry::Get().byType.find(typeid(object));
    if (found == Registry::Get().byType.end())
        throw std::logic_error(fmt::format("{} is not registered", TypeName(typeid(object))));
    return *found->second;
}

// Passes over plain names and unknown types without a fault; ReadTyped reports the unknown ones.
void TypeInfo::CollectAssetsOfTyped(const Node& node, std::vector<std::string>& paths) {
    // The registry is filled before the game starts, and a field list is made once by whichever thread asks first.
    if (const TypeInfo* info = node.IsMap() ? Find(node[typeKey].Text()) : nullptr)
        info->fields().CollectAssets(node, paths);
}

std::unique_ptr<Owner> TypeInfo::ReadTyped(const Node& node, Reader& reader, const std::type_info& base,
                                           bool (*derivesFromBase)(const Owner&)) {
    const std::string& name = (node.IsScalar() ? node : node[typeKey]).Text();
    const TypeInfo* info = Find(name);
    if (!info) {
        Assets::Fault(node, name.empty() ? "the field 'type' is missing" : fmt::format("unknown type '{}'", name));
        return nullptr;
    }
    // Owned from here on, so the object is freed if the base does not fit or if Read or Check
    // throws.
    std::unique_ptr<Owner> object(info->create());
    if (derivesFromBase && !derivesFromBase(*object)) {
        Assets::Fault(node, fmt::format("{} is not a kind of {}", name, TypeName(base)));
        return nullptr;
    }
    // Yields the start of the whole object, which the list's casts from `void*` rely on; the Owner
    // part may lie elsewhere within it.
    void* address = dynamic_cast<void*>(object.get());
    // A bare name is read as an empty map, so required fields are still reported as missing.
    info->fields().Read(node.IsScalar() ? Node::Map({}, node) : node, address, reader, typeKey);
    info->fields().Check(node, address, reader);
    return object;
}

Node TypeInfo::WriteTyped(const Owner& object) {
    const TypeInfo& info = Of(object);
    auto entries = info.fields().Write(dynamic_cast<const void*>(&object));
    entries.emplace(entries.begin(), Node::Scalar(std::string(typeKey)), Node::Scalar(std::string(info.name)));
    return Node::Map(std::move(entries));
}

std::unique_ptr<Owner> TypeInfo::CopyTyped(const Owner& object, const Counterparts& counterparts) {
    const TypeInfo& info = Of(object);
    std::unique_ptr<Owner> copy(info.create());
    // Only described fields are carried over; other members keep what `create` gave them.
    info.fields().Copy(dynamic_cast<const void*>(&object), dynamic_cast<void*>(copy.get()), counterparts);
    return copy;
}
