/*
 * Builds a scene's objects and components from a parsed draft in passes, without running a hook.
 * Objects are made top down from the draft's tree, and each component is attached with its fields
 * still unread and noted in a pending list. Only when the whole tree stands are the fields read,
 * so that a reference may name any object of the file, and after that they are checked. References
 * are resolved through a callback that the reader uses during that pass. The spent builder then
 * goes to a background thread to be freed.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/base/Global.h"
#include "engine/data/Fields.h"
#include "engine/scene/Register.h"
#include "engine/scene/Scene.h"

#include <fmt/format.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <ranges>
#include <thread>
#include <unordered_map>

namespace {

constexpr std::string_view enabledKey = "enabled";

// A file straight in its folder has one slash in its path and is built whole, for the faults that
// building logs; one with two slashes is only loaded.
void CheckScene(const std::string& path) {
    // Files in sub-folders are pieces that scenes include or load apart; alone, they can only be parsed. The game
    // checks those that load apart with the scene that loads them.
    if (std::ranges::count(path, '/') == 1)
        Scene::Read(path);
    else
        Assets::Load(path);
}
REGISTER_ASSET_CHECK("scenes", CheckScene);

void CheckPrefab(const std::string& path) {
    Scene scene(path);
    SceneBuilder::Build(scene, SceneBuilder::Source::PartialPrefab);
}
REGISTER_ASSET_CHECK("prefabs", CheckPrefab);
REGISTER_ASSET_CHECK("windows", CheckPrefab);

/// A key of an object's own that is not a component.
bool IsSetting(std::string_view key) {
    // These are the names that MakeObject takes itself. Here they only help to size a list, so
    // keep both in step.
    return key == "name" || key == "active" || key == "position" || key == "rotation" || key == "scale" || key == "tag"
           || key == "layer";
}

/// The object under the scene's root that holds `object`; null for the root.
const Draft::Object* TopOf(const Draft::Object& object) {
    // For Root/Island/House/Door this stops at Island, whose parent has no parent of its own.
    const Draft::Object* top = &object;
    while (top->parent && top->parent->parent)
        top = top->parent;
    return top->parent ? top : nullptr;
}

/// Asked once a class, as a scene has thousands of components of a few hundred classes.
bool IsComponent(const TypeInfo& type, Owner& made) {
    static thread_local std::unordered_map<const TypeInfo*, bool> known;
    const auto [entry, isNew] = known.try_emplace(&type);
    if (isNew)
        entry->second = dynamic_cast<Component*>(&made) != nullptr;
    return entry->second;
}

/// Only while checking, as it is the check that keeps the files right.
void CheckCrossing(const Node& reference, const Draft::Object& from, const Draft::Object& to) {
    const References::ApartRule isApart = References::Apart();
    if (!isApart || !Checker::IsChecking())
        return;
    const Draft::Object* top = TopOf(to);
    // A house on island A that names a door on island B is at fault; one that names something on
    // its own island, or under a top object that does not load apart, is not.
    if (top && top != TopOf(from) && top->built && isApart(*top->built))
        Assets::Fault(reference, fmt::format("'{}' lies in {}, which loads apart; name it with a Link",
                                             reference.Text(), top->built->Name()));
}

/// Frees what building leaves, on a thread of its own: a large scene's draft takes a while to free, and nothing waits
/// for it.
class Teardown {
public:
    ~Teardown() {
        {
            const std::lock_guard lock(mutex);
            // Set under the lock, so that the worker cannot miss it between its test and its wait.
            isStopping = true;
        }
        changed.notify_one();
        thread.join();
    }

    void Take(std::unique_ptr<SceneBuilder> doomed) {
        {
            const std::lock_guard lock(mutex);
            queue.push_back(std::move(doomed));
        }
        changed.notify_one();
    }

private:
    void Work() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return isStopping || !queue.empty(); });
            // Empty after the wait means stopping, so what is still queued at the end is freed
            // before the thread returns.
            if (queue.empty())
                return;
            std::unique_ptr<SceneBuilder> doomed = std::move(queue.front());
            queue.pop_front();
            lock.unlock();
            doomed.reset();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::unique_ptr<SceneBuilder>> queue;
    bool isStopping = false;
    /// Last, so that it starts once the rest is made.
    std::thread thread{[this] { Work(); }};
};
Global<Teardown> teardown;

} // namespace

void SceneBuilder::Build(Scene& scene, Source source, std::vector<ComponentSource>* sources) {
    auto builder = std::make_unique<SceneBuilder>();
    builder->within = scene.Within().Get();
    builder->reader.document = scene.Path();
    builder->reader.isPartial = source == Source::PartialPrefab;
    if (source == Source::Scene)
        builder->draft.ReadScene(scene.Path());
    else
        builder->draft.ReadPrefab(scene.Path());
    scene.apart = builder->draft.Apart();
    builder->apart = scene.apart;

    for (Draft::Object* entry : builder->draft.Root().children)
        builder->MakeObject(*entry, scene.Root());
    builder->ReadFields();
    if (sources)
        builder->RecordSources(*sources);
    teardown->Take(std::move(builder));
}

std::optional<References::FarPlace> SceneBuilder::FindApart(std::string_view reference) {
    const std::string_view path = reference.starts_with('/') ? reference.substr(1) : reference;
    const std::string_view top = path.substr(0, path.find('/'));
    // For "/Harbour/Pier" the top is "Harbour", which picks the file whose path ends in
    // "/Harbour". A path without a slash counts whole, as npos + 1 is 0.
    const auto piece =
        std::ranges::find_if(apart, [&](const std::string& file) { return file.substr(file.rfind('/') + 1) == top; });
    if (top.empty() || piece == apart.end())
        return std::nullopt;
    auto [read, isNew] = apartDrafts.try_emplace(*piece);
    if (isNew) {
        read->second = std::make_unique<Draft>();
        read->second->ReadScene(*piece);
    }
    Draft& draft = *read->second;
    Draft::Object* target = nullptr;
    try {
        target = &draft.Resolve(Node::Scalar("/" + std::string(path)), draft.Root());
    } catch (const AssetError&) {
        return std::nullopt;
    }
    // Its place in the world, from its own and its parents' settings, as the objects would be built.
    std::vector<const Draft::Object*> chain;
    for (const Draft::Object* at = target; at && at->parent; at = at->parent)
        chain.push_back(at);
    References::FarPlace place;
    Quat rotation(1, 0, 0, 0);
    Vec3 scale(1);
    // Outermost first, as each position is turned and scaled by those above it. A parent at x 10
    // with scale 2 and a child at x 1, both unrotated, give 10 + 2 * 1 = 12.
    for (const Draft::Object* at : chain | std::views::reverse) {
        const Node& settings = at->settings;
        place.position += rotation * (scale * ReadValue(settings["position"], Vec3(0)));
        rotation = rotation * Math::FromEuler(ReadValue(settings["rotation"], Vec3(0)));
        scale *= ReadValue(settings["scale"], Vec3(1));
        place.path += "/" + at->Name();
    }
    return place;
}

void SceneBuilder::RecordSources(std::vector<ComponentSource>& sources) const {
    for (const Pending& next : pending) {
        ComponentSource& source = sources.emplace_back(ComponentSource{next.component, *next.key, next.fields, {}});
        std::string path;
        // For a component on Gun in Turret in Tank, the makers get the paths "", "Gun" and
        // "Turret/Gun"; the walk ends at the first object without an origin.
        for (const Draft::Object* maker = next.object; maker && !maker->origin.IsNull(); maker = maker->parent) {
            source.makers.push_back({maker->origin, path});
            path = path.empty() ? maker->Name() : maker->Name() + "/" + path;
        }
    }
}

void SceneBuilder::MakeObject(Draft::Object& entry, SceneObject& parent) {
    SceneObject& object = parent.AddChild(entry.Name());
    entry.built = &object;
    object.children.reserve(entry.children.size());
    object.components.reserve(std::ranges::count_if(entry.settings.Entries(), [](const Node::Entry& setting) {
        return !IsSetting(setting.first.Text()) && setting.second.Text() != noReference;
    }));
    // Written straight to the fields, as the setters would mark, settle or refresh an object that
    // is still being made.
    for (const auto& [key, value] : entry.settings.Entries()) {
        const std::string_view name = key.Text();
        if (name == "name") {
            if (!value.IsScalar()) // for its fault, as AddChild took the name
                object.name = ReadValue<std::string>(value);
        } else if (name == "active")
            object.isActiveSelf = ReadValue(value, true);
        else if (name == "position")
            object.localPosition = ReadValue<Vec3>(value);
        else if (name == "rotation")
            object.localRotation = Math::FromEuler(ReadValue<Vec3>(value));
        else if (name == "scale")
            object.localScale = ReadValue(value, Vec3(1));
        else if (name == "tag")
            object.tag = ReadValue<std::string>(value);
        else if (name == "layer")
            object.layer = ReadValue(value, object.layer);
        else if (!key.IsNull())
            MakeComponent(key, value, entry);
    }
    // The parent's state is final by now, since children are made last; they also copy the layer
    // set above.
    object.isActive = object.isActiveSelf && parent.isActive;
    for (Draft::Object* child : entry.children)
        MakeObject(*child, object);
}

void SceneBuilder::MakeComponent(const Node& key, const Node& fields, Draft::Object& entry) {
    if (fields.Text() == noReference)
        return;
    // "Name#second" tells two components of one class apart.
    const std::string_view name = std::string_view(key.Text()).substr(0, key.Text().find('#'));
    // By the key's own text, which the instances of a prefab share.
    const auto [known, isNew] = types.try_emplace(&key.Text());
    // An unknown class is kept as null, so that each use of the key still reports its fault.
    if (isNew)
        known->second = TypeInfo::Find(name);
    const TypeInfo* type = known->second;
    std::unique_ptr<Owner> made(type ? type->create() : nullptr);
    if (!made || !IsComponent(*type, *made))
        return Assets::Fault(key, fmt::format("unknown component or key '{}'", name));

    std::unique_ptr<Component> component(static_cast<Component*>(made.release()));
    // It has no object yet, so SetEnabled only stores the flag and refreshes nothing.
    component->SetEnabled(ReadValue(fields[enabledKey], true));
    const Node given = fields.IsNull() ? Node::Map({}, key) : fields;
    // The fields are read once every object is made; meanwhile other threads parse the data assets that they name.
    std::vector<std::string> assets;
    type->fields().CollectAssets(given, assets);
    for (const std::string& path : assets)
        Assets::Preload(path);
    pending.push_back({&entry.built->Attach(std::move(component)), type, given, &entry, &key.Text()});
}

void SceneBuilder::ReadFields() {
    const Pending* reading = nullptr;
    // Captures a local by reference, so it may be called only while this method runs. It tries the
    // draft, then, for a Link, the scenes that load apart, then the scene that this one is read
    // within.
    reader.findObject = [&](const Node& reference) -> Owner* {
        try {
            Draft::Object& target = draft.Resolve(reference, *reading->object);
            // Plain references alone are checked; the codec of Link sets the flag around its read.
            if (!reader.mayCrossParts)
                CheckCrossing(reference, *reading->object, target);
            return target.built;
        } catch (const AssetError& error) {
            if (reader.mayCrossParts)
                if (std::optional<References::FarPlace> place = FindApart(reference.Text())) {
                    // The null return says that there is no object; the codec of Link then takes
                    // the place left here.
                    References::LeaveFarPlace(std::move(*place));
                    return nullptr;
                }
            if (within && reference.Text().starts_with('/'))
                if (const Ref<SceneObject> found = within->Root().Find(reference.Text().substr(1)))
                    return found.Get();
            // In a partial prefab a missing "/Player" or "../Door" stays silent, as its
            // surroundings may supply it; a missing "Door" is a fault.
            const bool mayLieOutside = reference.Text().starts_with('/') || reference.Text().starts_with("..");
            if (!reader.isPartial || !mayLieOutside)
                Assets::Fault(reference, error.what());
            return nullptr;
        }
    };
    for (const Pending& next : pending) {
        reading = &next;
        // The cast to void* gives the start of the most derived object, whatever bases it has.
        next.type->fields().Read(next.fields, dynamic_cast<void*>(next.component), reader, enabledKey);
    }
    // A pass of its own, so that each check comes after the fields of every component have been
    // read.
    for (const Pending& next : pending)
        next.type->fields().Check(next.object->origin, dynamic_cast<void*>(next.component), reader);
}
