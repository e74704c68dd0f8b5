#pragma once

#include "engine/base/Global.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ages.h"
#include "game/world/buildings/ABuilding.h"

#include <map>

/// A spot on the shore of its age where the hero takes to the boat, and comes ashore from its sea trigger. It is never
/// paid on its pad: it is built free once sailing is learned, or by landing. At most one for each age.
class PortBuilding : public ABuilding {
public:
    using Registry = std::map<Age, Ref<PortBuilding>>;

    static void Describe(Fields<PortBuilding>& fields);

    /// False when the location has no port of that age.
    static Ref<PortBuilding> Find(Age age) {
        const auto found = instances->find(age);
        return found == instances->end() ? nullptr : found->second;
    }
    static const Registry& Instances() { return *instances; }

    std::string SaveKey() const override;
    bool IsAvailableToBuild() const override { return false; }

    Age PortAge() const { return portAge; }
    /// Whether the hero has embarked or landed here since the last prestige.
    bool WasUsed() const { return wasUsed.IsCreated() && wasUsed.Value(); }

    /// Puts the hero, now the boat, at the sea point.
    void MoveToSea();
    /// Puts the hero ashore on foot at the beach point, and builds the port if it was not.
    void MoveToBeach();
    void AttemptStartOfferFromPort() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;

private:
    void OnSeaTriggerEntered();
    void RecordUse();

    Age portAge = Age::IceAge;
    Ref<SceneObject> beachSpawnPoint, seaSpawnPoint;
    Ref<TriggerArea> seaTriggerArea;
    bool activateWindowAfterBuild = true;

    SavedBool wasUsed;

    static inline Global<Registry> instances;
};
