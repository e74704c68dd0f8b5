/*
 * Keeps enabled colliders in two lists, triggers and solids, and answers ray and box queries from
 * the solids. In each fixed step FindContacts builds the present pairs of trigger and visitor, and
 * StepTriggers compares them with the stored contacts to raise exits, entries and stays. Handlers
 * may switch colliders on or off during a step, which changes the shared lists through Add and
 * Remove.
 */
#include "engine/physics/Physics.h"

#include "engine/base/Frame.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace {

struct Contact {
    bool operator==(const Contact&) const = default;

    Ref<Collider> trigger;
    Ref<Collider> visitor;
};

struct World {
    // Goes by the collider's current flag, so isTrigger has to stay the same between Add and
    // Remove, or Remove would search the other list.
    std::vector<Ref<Collider>>& ListFor(const Collider& collider) { return collider.IsTrigger() ? triggers : solids; }

    std::vector<Ref<Collider>> triggers;
    std::vector<Ref<Collider>> solids;
    std::vector<Contact> contacts;
};
Global<World> world;

template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
    return std::ranges::find(list, item) != list.end();
}

bool IsOn(const Ref<Collider>& collider) {
    return collider && collider->IsActiveAndEnabled();
}

// Compares principals, so a visitor is present while any enabled solid stands for it, even if its
// own collider is off.
bool IsPresent(const Ref<Collider>& visitor) {
    return std::ranges::any_of(world->solids,
                               [&](const Ref<Collider>& solid) { return solid->Principal() == visitor; });
}

std::vector<Contact> FindContacts() {
    std::vector<Contact> found;
    for (const Ref<Collider>& solid : world->solids) {
        const Ref<Collider> visitor = solid->Principal();
        if (visitor->Object().Tag().empty())
            continue;
        const Bounds bounds = solid->WorldBounds();
        for (const Ref<Collider>& trigger : world->triggers)
            if (bounds.Touches(trigger->WorldBounds()) && solid->WorldShape().Overlaps(trigger->WorldShape())
                && !Contains(found, {trigger, visitor}))
                found.push_back({trigger, visitor});
    }
    return found;
}

void Tell(const Contact& contact, Event<Ref<Collider>> Collider::* event) {
    Log::Guard([&] { ((*contact.trigger).*event).Raise(contact.visitor); });
    Log::Guard([&] { ((*contact.visitor).*event).Raise(contact.trigger); });
}

/// Exits come first, so that a hop from one pad to another closes the old window before it opens the new one.
void StepTriggers() {
    const std::vector<Contact> touching = FindContacts();
    // Walks a copy, because an exit handler may disable a trigger and make Remove erase contacts.
    // The erase here then counts 0 and that exit is not told; a visitor with no solid left is
    // dropped without an exit too.
    for (const Contact& contact : std::vector(world->contacts))
        if (!Contains(touching, contact) && std::erase(world->contacts, contact) > 0 && IsPresent(contact.visitor))
            Tell(contact, &Collider::Exited);

    for (const Contact& contact : touching) {
        // A handler that ran earlier in this step may have switched the trigger off.
        if (!IsOn(contact.trigger))
            continue;
        const bool isNew = !Contains(world->contacts, contact);
        // Stored before the handlers run, so that if Entered disables its own trigger, Remove
        // finds the contact and erases it.
        if (isNew)
            world->contacts.push_back(contact);
        Tell(contact, isNew ? &Collider::Entered : &Collider::Stayed);
    }
}
REGISTER_SYSTEM(Phase::FixedStep, StepTriggers);

} // namespace

bool LayerMask::Contains(const std::string& layer) const {
    // The default mask has no layers and is inverted, so every layer gives false != true and
    // passes. The leading `::` reaches the list search instead of this method.
    return ::Contains(layers, layer) != isInverted;
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, const LayerMask& mask) {
    std::optional<RayHit> nearest;
    for (const Ref<Collider>& solid : world->solids) {
        const auto distance = mask.Contains(solid->Object().Layer()) ? solid->WorldShape().Cast(ray) : std::nullopt;
        if (distance && *distance <= maxDistance) {
            nearest = RayHit{solid, ray.At(*distance), *distance};
            // Shrinks the range to the nearest hit so far: with hits at 7, 4 and 5 in list order,
            // the 5 is rejected and the 4 stays.
            maxDistance = *distance;
        }
    }
    return nearest;
}

std::vector<Ref<Collider>> Physics::OverlapBox(Vec3 center, Vec3 halfSize, Quat rotation, const LayerMask& mask) {
    const Shape box{center, halfSize, rotation};
    const Bounds bounds = box.GetBounds();
    std::vector<Ref<Collider>> found;
    for (const Ref<Collider>& solid : world->solids)
        if (bounds.Touches(solid->WorldBounds()) && mask.Contains(solid->Object().Layer())
            && box.Overlaps(solid->WorldShape()))
            found.push_back(solid);
    return found;
}

void Physics::Add(Collider& collider) {
    world->ListFor(collider).emplace_back(&collider);
}

void Physics::Remove(Collider& collider) {
    const Ref<Collider> removed = &collider;
    std::erase(world->ListFor(collider), removed);
    // A visitor's contacts wait for the next step, by which time a stand-in may have taken over.
    std::erase_if(world->contacts, [&](const Contact& contact) { return contact.trigger == removed; });
}
