/*
 * Turns a scene or prefab file into a tree of drafted objects with merged settings. AddChildren
 * goes through a list of entries, AddObject makes each object or has AddInstance bring in a
 * prefab, and Apply lays the entry's settings, overrides and children over it, which leads back to
 * AddChildren. Each use of a file has a scope, by which Resolve later tells whose names a
 * reference means. Pointers to earlier objects and scopes are held while more are appended, so
 * both containers must leave their elements in place.
 */
#include "engine/scene/Draft.h"

#include "engine/base/OrderedMap.h"
#include "engine/data/Codec.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

using Object = Draft::Object;
using Arguments = OrderedMap<std::string, Node>;

// SettingsOf strips these keys, so a key that Apply or AddObject handles itself must be listed
// here, or it would be merged into the object's settings.
bool ShapesTheTree(std::string_view key) {
    return key == "children" || key == "prefab" || key == "with" || key == "overrides" || key == "slot";
}

/// Maps merge key by key; anything else replaces. A null, which is also what a left-out parameter is, changes nothing.
Node Merge(const Node& base, const Node& change) {
    if (change.IsNull())
        return base.IsNull() ? change : base;
    if (!base.IsMap() || !change.IsMap())
        return change;
    const Node& type = change["type"];
    const Node& baseType = base["type"];
    // Maps of two different types are not mixed: {type: A, x: 1} changed by {type: B, y: 2} is
    // just {type: B, y: 2}. If either leaves out the type, both x and y stay.
    if (!type.IsNull() && !baseType.IsNull() && type.Text() != baseType.Text())
        return change;
    std::vector<Node::Entry> entries;
    entries.reserve(base.Entries().size() + change.Entries().size());
    entries.assign(base.Entries().begin(), base.Entries().end());
    for (const auto& [key, value] : change.Entries()) {
        const auto same = std::ranges::find(entries, key.Text(),
                                            [](const Node::Entry& e) -> const std::string& { return e.first.Text(); });
        if (same == entries.end())
            entries.emplace_back(key, value);
        else
            same->second = Merge(same->second, value);
    }
    return Node::Map(std::move(entries), change);
}

const Node& ArgumentFor(const std::string& name, const Node& use, const Arguments& arguments) {
    static const Node nothing;
    if (const Node* value = arguments.Find(name))
        return *value;
    Assets::Fault(use, fmt::format("unknown parameter '{}'", name));
    return nothing;
}

/// "$name" stands for a whole value of any kind, "${name}" for a piece of a text. A text with a piece in it stands
/// where that piece was given, so that a wrong value is reported at the instance's line and not in the prefab.
Node SubstituteScalar(const Node& node, const Arguments& arguments) {
    std::string text = node.Text();
    // All that follows the dollar is the name. "$5" has no letter there and stays text.
    if (text.size() > 1 && text[0] == '$' && std::isalpha(static_cast<unsigned char>(text[1])))
        return ArgumentFor(text.substr(1), node, arguments);
    const Node* origin = &node;
    for (auto open = text.find("${"); open != text.npos && text.find('}', open) != text.npos;) {
        const auto length = text.find('}', open) + 1 - open;
        const Node& argument = ArgumentFor(text.substr(open + 2, length - 3), node, arguments);
        if (!argument.IsNull())
            origin = &argument;
        const std::string& value = argument.Text();
        text.replace(open, length, value);
        // The search goes on behind the inserted value, so a "${" that came with it is left alone
        // and the loop comes to an end.
        open = text.find("${", open + value.size());
    }
    return Node::Scalar(std::move(text), *origin);
}

std::optional<Node> Substitute(const Node& node, const Arguments& arguments);

/// The parts with their substitutes, or empty when none changes; a copy is begun only at the first change, since most
/// of a prefab's text has no parameter in it.
template <class Part, class Visit>
std::optional<std::vector<Part>> SubstituteEach(const std::vector<Part>& parts, const Visit& visit) {
    std::optional<std::vector<Part>> changed;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::optional<Part> part = visit(parts[i]);
        if (part && !changed) {
            changed.emplace();
            changed->reserve(parts.size());
            changed->insert(changed->end(), parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (changed)
            changed->push_back(part ? std::move(*part) : parts[i]);
    }
    return changed;
}

/// Empty when nothing in `node` changes, so that instances share what they can.
std::optional<Node> Substitute(const Node& node, const Arguments& arguments) {
    if (!node.HasDollar())
        return std::nullopt;
    if (node.IsScalar())
        return SubstituteScalar(node, arguments);
    if (node.IsList()) {
        auto items = SubstituteEach(node.Items(), [&](const Node& item) -> std::optional<Node> {
            return item.HasDollar() ? Substitute(item, arguments) : std::nullopt;
        });
        return items ? std::optional(Node::List(std::move(*items), node)) : std::nullopt;
    }
    auto entries = SubstituteEach(node.Entries(), [&](const Node::Entry& entry) -> std::optional<Node::Entry> {
        if (!entry.first.HasDollar() && !entry.second.HasDollar())
            return std::nullopt;
        auto key = Substitute(entry.first, arguments);
        auto value = Substitute(entry.second, arguments);
        if (!key && !value)
            return std::nullopt;
        return Node::Entry(key ? std::move(*key) : entry.first, value ? std::move(*value) : entry.second);
    });
    return entries ? std::optional(Node::Map(std::move(*entries), node)) : std::nullopt;
}

/// The prefab's text without its `params`, and with `given` or their defaults in their places.
Node Bind(const Node& prefab, const Node& given) {
    Arguments arguments;
    // Defaults go in first and given values over them: with params {size: 1, color: red}, a given
    // {size: 2} binds 2 and red. A given null leaves the default.
    for (const auto& [name, fallback] : prefab["params"].Entries())
        arguments.Set(name.Text(), fallback);
    if (!given.IsNull())
        Reader().Expect(given, Node::Kind::Map);
    for (const auto& [name, value] : given.Entries()) {
        if (!arguments.Contains(name.Text()))
            Assets::Fault(name, fmt::format("{} has no parameter '{}'", prefab.File(), name.Text()));
        else if (!value.IsNull())
            arguments.Set(name.Text(), value);
    }
    if (arguments.empty())
        return prefab;
    std::vector<Node::Entry> entries = prefab.Entries();
    // `params` goes before the substitution, so that a dollar in a default is not looked up itself
    // and the key does not end up among the object's settings.
    std::erase_if(entries, [](const Node::Entry& entry) { return entry.first.Text() == "params"; });
    const Node body = Node::Map(std::move(entries), prefab);
    return Substitute(body, arguments).value_or(body);
}

void CollectNamed(Object& parent, std::string_view name, bool isDeep, std::vector<Object*>& found) {
    for (Object* child : parent.children) {
        if (child->Name() == name)
            found.push_back(child);
        if (isDeep)
            CollectNamed(*child, name, true, found);
    }
}

bool IsBelow(const Object& object, const Object& top) {
    for (const Object* above = object.parent; above; above = above->parent)
        if (above == &top)
            return true;
    return false;
}

/// Whatever lies beneath `top` under that name, by the index where that is the shorter search.
void CollectBelow(Object& top, std::string_view name, const Draft::Named* named, std::vector<Object*>& found) {
    // The index lists a name across the whole tree. With 3 such objects and 40 descendants of
    // `top`, climbing from the 3 is shorter; with 2 descendants the walk is. Index sets
    // `descendants`, so the count is read only where `named` is given.
    const auto list = named ? named->find(name) : Draft::Named::const_iterator();
    if (!named || (list != named->end() && list->second.size() >= top.descendants))
        return CollectNamed(top, name, true, found);
    if (list != named->end())
        std::ranges::copy_if(list->second, std::back_inserter(found),
                             [&](const Object* o) { return IsBelow(*o, top); });
}

Object& TheOnly(const std::vector<Object*>& found, std::string_view name) {
    if (found.empty())
        throw AssetError(fmt::format("there is no object '{}' here", name));
    if (found.size() > 1)
        throw AssetError(fmt::format("'{}' could be {} or {}; give a longer path", name, found[0]->origin.Where(),
                                     found[1]->origin.Where()));
    return *found[0];
}

/// Each step is "." or "..", a child's name, or else the name of one descendant. `writtenIn` is the file of the path.
Object& Walk(Object& start, std::string_view path, std::string_view writtenIn, const Draft::Named* named = nullptr) {
    Object* current = &start;
    std::vector<Object*> found;
    // An empty path gives `start` itself. Empty steps are skipped, so "/Hud/Icon" walks "Hud" and
    // then "Icon".
    for (std::size_t begin = 0; begin <= path.size();) {
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string_view step = path.substr(begin, end - begin);
        begin = end + 1;
        found.clear();
        if (step.empty() || step == ".")
            continue;
        if (step == ".." && current->parent)
            found.push_back(current->parent);
        // A direct child comes before anything deeper of the same name. At the top, where ".." has
        // no parent to go to, it is looked up as a name.
        if (found.empty())
            CollectNamed(*current, step, false, found);
        if (found.empty())
            CollectBelow(*current, step, named, found);
        // What an instance holds is its prefab's to give, so a part that is missing there is that file's fault.
        if (found.empty() && current->scope && current->scope->file != writtenIn)
            throw AssetError(fmt::format("{}: there is no object '{}' in '{}', which that file makes",
                                         current->scope->file, step, current->Name()));
        current = &TheOnly(found, step);
    }
    return *current;
}

// Looks only up the chain of scopes around the document, so one file may be used many times side
// by side but not inside itself, which would recurse without end.
void CheckNotWithin(const Node& document, const Draft::Scope* outer) {
    for (const Draft::Scope* scope = outer; scope; scope = scope->outer)
        if (scope->file == document.File())
            throw AssetError(fmt::format("{} contains itself", document.File()));
}

/// Runs `action` and reports an AssetError at `where`.
void Reporting(const Node& where, const auto& action) {
    // Other exceptions pass through. After an AssetError the caller goes on with its next entry or
    // path, and what was drafted before the throw stays in the tree.
    try {
        action();
    } catch (const AssetError& error) {
        Assets::Fault(where, error.what());
    }
}

} // namespace

void Draft::ReadScene(const std::string& path) {
    // The index would lack the objects added now; Resolve builds it again when first asked.
    named.reset();
    const Node& document = Assets::Load(path);
    AddChildren(document, root, OpenScope(document, nullptr, &root));
}

void Draft::ReadPrefab(const std::string& path) {
    named.reset();
    AddInstance(path, {}, root, nullptr);
}

Draft::Scope& Draft::OpenScope(const Node& document, Scope* outer, Object* top) {
    CheckNotWithin(document, outer);
    return scopes.emplace_back(Scope{.file = document.File(), .outer = outer, .top = top});
}

void Draft::AddChildren(const Node& entries, Object& parent, Scope& scope) {
    if (entries.IsNull() || !Reader().Expect(entries, Node::Kind::List))
        return;
    for (const Node& entry : entries.Items()) {
        if (entry.IsNull() || !Reader().Expect(entry, Node::Kind::Map))
            continue;
        Reporting(entry, [&] {
            if (const Node& piece = entry["apart"]; !piece.IsNull()) {
                if (&parent != &root || entry.Entries().size() > 1)
                    Assets::Fault(entry, "a scene to load apart stands alone at the top of a scene");
                else if (!Assets::Exists(piece.Text()))
                    Assets::Fault(piece, fmt::format("there is no scene '{}'", piece.Text()));
                else
                    apart.push_back(piece.Text());
                return;
            }
            const Node& include = entry["include"];
            if (include.IsNull()) {
                AddObject(entry, parent, scope);
                return;
            }
            if (entry.Entries().size() > 1)
                Assets::Fault(entry, "an include takes no other keys");
            const Node& document = Assets::Load(include.Text());
            // The included objects hang directly under the including entry's parent, but in a
            // scope of their own, so that names written in the included file are looked up among
            // its own objects first.
            AddChildren(document, parent, OpenScope(document, &scope, scope.top ? scope.top : &root));
        });
    }
}

Draft::Object& Draft::AddObject(const Node& entry, Object& parent, Scope& scope) {
    Object* object = nullptr;
    const Node& with = entry["with"];
    if (const Node& prefab = entry["prefab"]; !prefab.IsNull()) {
        object = &AddInstance(prefab.Text(), with, parent, &scope);
    } else {
        object = &objects.emplace_back(Object{.parent = &parent, .scope = &scope});
        parent.children.push_back(object);
        if (!with.IsNull())
            Assets::Fault(entry, "'with' needs a 'prefab'");
    }
    object->origin = entry;
    // Must come before Apply, which adds children to the same scope; otherwise the first child
    // would become the top.
    if (!scope.top)
        scope.top = object;
    Apply(entry, *object, scope);
    // Declared only after Apply, when the name is settled. If a prefab names its top "Button" and
    // an instance calls it "Shop", the prefab's scope declares "Button" and the outer one "Shop",
    // so references in both files find it.
    scope.declared.emplace_back(object->settings["name"], object);
    return *object;
}

Draft::Object& Draft::AddInstance(const std::string& path, const Node& arguments, Object& parent, Scope* outer) {
    const Node& prefab = Assets::Load(path);
    if (!prefab.IsMap())
        throw AssetError(fmt::format("{} is not a prefab", prefab.Where()));
    Binding* binding = BindingOf(path, prefab, arguments);
    if (!binding)
        return AddObject(Bound(path, prefab, arguments), parent, OpenScope(prefab, outer, nullptr));
    if (binding->piece) {
        // Copy does not go through OpenScope, so the check made there is made here.
        CheckNotWithin(prefab, outer);
        return Copy(*binding->piece, parent, outer);
    }
    // All that AddObject appends from here on belongs to this instance, nested ones included, so
    // Keep can take it as the tail of both containers.
    const std::size_t firstObject = objects.size(), firstScope = scopes.size();
    // A ".." may have led an override to an object outside the instance, which a copy would miss,
    // so a rise in `stepsUp` also rules out keeping. The count of uses equals 2 just once: if
    // nothing is kept then, later instances are drafted one by one.
    const std::size_t faults = Assets::FaultCount(), steps = stepsUp;
    Object& object = AddObject(binding->bound, parent, OpenScope(prefab, outer, nullptr));
    // Most prefabs serve once, so the first instance is only drafted; the second is kept for the rest to copy. One
    // that met a fault is drafted each time, so that each is reported where it stands.
    if (++binding->uses == 2 && Assets::FaultCount() == faults && stepsUp == steps)
        binding->piece = Keep(firstObject, firstScope);
    return object;
}

Node Draft::Bound(const std::string& path, const Node& prefab, const Node& arguments) {
    // "ui/Button" gives the name "Button"; without a slash, npos plus one wraps to 0 and the whole
    // path serves. A name in the prefab itself wins in the merge.
    const Node fileName = Node::Scalar(path.substr(path.rfind('/') + 1), prefab);
    return Merge(Node::Map({{Node::Scalar("name"), fileName}}), Bind(prefab, arguments));
}

Draft::Binding* Draft::BindingOf(const std::string& path, const Node& prefab, const Node& arguments) {
    if (!arguments.IsNull() && !arguments.IsMap())
        return nullptr;
    // Each binding holds on to its nodes, so that their addresses stand for them while it lasts. The path is the
    // prefab's, so the prefab's text stands for it.
    auto [binding, isNew] = bindings.try_emplace(std::pair(&prefab.Entries(), &arguments.Entries()));
    if (isNew)
        binding->second = {.prefab = prefab, .arguments = arguments, .bound = Bound(path, prefab, arguments)};
    return &binding->second;
}

// Copies the tail of the draft and turns each pointer in it to the copy's own elements: with
// firstObject 10, a parent at 12 becomes element 2 of the piece. The first object's parent and the
// first scope's outer differ by instance and are left null for Copy to fill in. This runs before
// the instance's own entry is applied, so the piece is the bare prefab with its arguments.
std::unique_ptr<Draft::Piece> Draft::Keep(std::size_t firstObject, std::size_t firstScope) const {
    auto piece = std::make_unique<Piece>();
    piece->objects.assign(objects.begin() + static_cast<std::ptrdiff_t>(firstObject), objects.end());
    piece->scopes.assign(scopes.begin() + static_cast<std::ptrdiff_t>(firstScope), scopes.end());
    std::unordered_map<const Object*, Object*> objectOf;
    for (std::size_t i = 0; i < piece->objects.size(); ++i)
        objectOf.emplace(&objects[firstObject + i], &piece->objects[i]);
    std::unordered_map<const Scope*, Scope*> scopeOf;
    for (std::size_t i = 0; i < piece->scopes.size(); ++i)
        scopeOf.emplace(&scopes[firstScope + i], &piece->scopes[i]);
    bool isWhole = true;
    const auto inside = [&isWhole](auto* pointer, const auto& counterparts) {
        const auto found = counterparts.find(pointer);
        // A pointer that leads out of the tail has no counterpart; the piece is then given up, and
        // later instances are drafted.
        isWhole = isWhole && (!pointer || found != counterparts.end());
        return pointer && found != counterparts.end() ? found->second : nullptr;
    };
    for (Object& kept : piece->objects) {
        kept.parent = &kept == &piece->objects.front() ? nullptr : inside(kept.parent, objectOf);
        for (Object*& child : kept.children)
            child = inside(child, objectOf);
        kept.slot = inside(kept.slot, objectOf);
        kept.scope = inside(kept.scope, scopeOf);
    }
    for (Scope& kept : piece->scopes) {
        kept.outer = &kept == &piece->scopes.front() ? nullptr : inside(kept.outer, scopeOf);
        kept.top = inside(kept.top, objectOf);
        for (auto& [name, object] : kept.declared)
            object = inside(object, objectOf);
    }
    return isWhole ? std::move(piece) : nullptr;
}

// Reverses the turning of pointers in Keep: one to element 2 of the piece becomes, in a draft that
// held 30 objects, one to object 32.
Draft::Object& Draft::Copy(const Piece& piece, Object& parent, Scope* outer) {
    const std::size_t firstObject = objects.size(), firstScope = scopes.size();
    objects.insert(objects.end(), piece.objects.begin(), piece.objects.end());
    scopes.insert(scopes.end(), piece.scopes.begin(), piece.scopes.end());
    const auto object = [&](const Object* kept) {
        return kept ? &objects[firstObject + static_cast<std::size_t>(kept - piece.objects.data())] : nullptr;
    };
    const auto scope = [&](const Scope* kept) {
        return kept ? &scopes[firstScope + static_cast<std::size_t>(kept - piece.scopes.data())] : nullptr;
    };
    for (std::size_t i = firstObject; i < objects.size(); ++i) {
        Object& copy = objects[i];
        copy.parent = i == firstObject ? &parent : object(copy.parent);
        for (Object*& child : copy.children)
            child = object(child);
        copy.slot = object(copy.slot);
        copy.scope = scope(copy.scope);
    }
    for (std::size_t i = firstScope; i < scopes.size(); ++i) {
        Scope& copy = scopes[i];
        copy.outer = i == firstScope ? outer : scope(copy.outer);
        copy.top = object(copy.top);
        for (auto& [name, declared] : copy.declared)
            declared = object(declared);
    }
    Object& root = objects[firstObject];
    parent.children.push_back(&root);
    return root;
}

const Node& Draft::SettingsOf(const Node& entry) {
    const auto shapesTheTree = [](const Node::Entry& setting) { return ShapesTheTree(setting.first.Text()); };
    // Most entries hold nothing but settings, and serve as they are.
    if (!std::ranges::any_of(entry.Entries(), shapesTheTree))
        return entry;
    auto [known, isNew] = settingsOf.try_emplace(&entry.Entries());
    if (isNew) {
        std::vector<Node::Entry> own = entry.Entries();
        std::erase_if(own, shapesTheTree);
        known->second = {entry, Node::Map(std::move(own), entry)};
    }
    return known->second.second;
}

void Draft::Apply(const Node& entry, Object& object, Scope& scope) {
    // The settings left by a prefab are the base, and the entry's win. Overrides come before
    // children, so their paths are looked up among what the prefab made and not among the entry's
    // own children.
    object.Settle(Merge(object.settings, SettingsOf(entry)));

    const Node& overrides = entry["overrides"];
    if (!overrides.IsNull())
        Reader().Expect(overrides, Node::Kind::Map);
    for (const auto& [path, change] : overrides.Entries()) {
        if (!change["prefab"].IsNull() || !change["with"].IsNull())
            Assets::Fault(change, "an override cannot change a prefab or its parameters");
        // A ".." counts even within a name; at worst an instance is drafted that could have been
        // copied.
        stepsUp += path.Text().find("..") != std::string::npos;
        if (Reader().Expect(change, Node::Kind::Map))
            Reporting(path, [&] { Apply(change, Walk(object, path.Text(), path.File()), scope); });
    }
    // These children go into the slot that the prefab chose. The entry's own `slot` is set only
    // afterwards, since it may name one of these children, and takes effect for whoever applies
    // more children to the object later.
    AddChildren(entry["children"], object.slot ? *object.slot : object, scope);
    if (const Node& slot = entry["slot"]; !slot.IsNull()) {
        stepsUp += slot.Text().find("..") != std::string::npos;
        Reporting(slot, [&] { object.slot = &Walk(object, slot.Text(), slot.File()); });
    }
}

std::size_t Draft::Index(Object& object) {
    if (&object == &root)
        named->reserve(objects.size());
    // Counts what lies below, without the object itself: a leaf has 0, a parent of two leaves 2.
    // `root` is not listed in the index.
    object.descendants = 0;
    for (Object* child : object.children) {
        (*named)[child->Name()].push_back(child);
        object.descendants += 1 + Index(*child);
    }
    return object.descendants;
}

Draft::Object& Draft::Resolve(const Node& reference, Object& from) {
    if (!named) {
        // Built once from the tree and names as they stand, so drafting has to be done by now.
        named.emplace();
        Index(root);
    }
    const std::string_view path = reference.Text();
    if (path.empty() || path.starts_with('.'))
        return Walk(from, path, reference.File(), &*named);
    if (path.starts_with('/'))
        return Walk(root, path, reference.File(), &*named);

    // The reference may have been written in an outer file, as by an override on a prefab's part.
    // The climb goes to the scope of that file, or to the outermost if none matches.
    const Scope* scope = from.scope;
    while (scope->outer && scope->file != reference.File())
        scope = scope->outer;
    const std::string_view name = path.substr(0, path.find('/'));
    std::vector<Object*> found;
    // Objects the file itself declares come first; the rest below its top are searched only when
    // no declared one has the name.
    for (const auto& [declaredName, object] : scope->declared)
        if (declaredName.Text() == name)
            found.push_back(object);
    if (found.empty())
        CollectBelow(*scope->top, name, &*named, found);
    // From "Hud/Icon" the rest is "/Icon", whose empty first step Walk skips; from "Hud" alone it
    // is empty and gives the object found.
    return Walk(TheOnly(found, name), path.substr(name.size()), reference.File(), &*named);
}
