#pragma once

#include "engine/base/Color.h"
#include "engine/base/Event.h"
#include "engine/base/Global.h"
#include "engine/base/Time.h"
#include "engine/data/JsonRecord.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Buildings.h"

class Animator;
class BoxCollider;
class ModelRenderer;

/// What gives a placed building its function. Only its building calls these.
class ABuildingBehaviour : public Component {
public:
    static void Describe(Fields<ABuildingBehaviour>&) {}

    /// The building's saved values exist; the behaviour makes its own under the same index.
    virtual void OnRestore(int /*index*/) {}
    /// Just placed, after OnRestore.
    virtual void OnPlace() {}
    virtual void OnBuild() {}
    /// The player tapped the finished building.
    virtual void OnClick() {}
    /// Its island slept for that long while the hero was far, and frames passed it by.
    virtual void OnWake(float /*seconds*/) {}
};

namespace RTSBuildingSystem {

/// What a placed building's record holds: its type and where it stands.
struct BuildingSaveData {
    JSON_FIELDS(type, position);
    BuildingType type{};
    Vec3 position{};
};

/// A building that the player places: first a ghost, then a construction that ends after its time, also while the game
/// is closed, and then a building for good. Child 0 is its model and child 1 the ghost's overlay.
class Building : public Component {
public:
    static constexpr const char* BuildingsSaveKey = "building";

    /// Not for one that is restored as built.
    static inline Global<Event<BuildingType>> BuildingCompleted;

    static void Describe(Fields<Building>& fields);

    BuildingType Type() const { return type; }
    float PlotSize() const { return plotSize; }
    Ref<BoxCollider> CoreCollider() const { return coreCollider; }
    Ref<ABuildingBehaviour> Behaviour() const { return buildingBehaviour; }
    template <class T>
    Ref<T> BehaviourAs() const {
        return dynamic_cast<T*>(buildingBehaviour.Get());
    }

    /// Its record's number; -1 for a ghost.
    int Index() const { return index; }
    bool IsInitialized() const { return isInitialized; }
    bool IsPlaced() const { return isInitialized && isPlaced.Value(); }
    bool IsBuilt() const { return isInitialized && isBuilt.Value(); }
    /// Seconds of construction still to go.
    float RemainingTime() const;
    /// The last moment at which it was alive, saved every frame.
    Ticks LastAlive() const { return currentTime.Value(); }

    /// A fresh building under record `index`.
    void Place(int index, double lockedPeople, float placeTime);
    /// From record `index`, with the time that the game was closed.
    void Restore(int index);
    /// Ends the construction; also the skip of its timer window.
    void Build();
    void Click();

    /// A ghost shows only its overlay, and taps pass through it.
    void ShowAsPlaced();
    void TintOverlay(Color color);
    void PlayPlacement();

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

    void CreateSaves(int recordIndex);
    void CountUp(float seconds);
    bool IsTapped() const;

    BuildingType type{};
    Ref<ABuildingBehaviour> buildingBehaviour;
    float plotSize = 1;
    Ref<BoxCollider> coreCollider;
    Ref<Animator> animator;
    Ref<SceneObject> gfx, overlay;

    int index = -1;
    bool isInitialized = false;
    /// Gone inactive since it was restored, as its island sleeps.
    bool isAsleep = false;
    SavedDouble lockedPeople;
    SavedFloat placeTime, timer;
    SavedBool isPlaced, isBuilt;
    SavedLong currentTime;
};

} // namespace RTSBuildingSystem

/// Adds workers to the bag when it is built.
class PeopleHouse : public ABuildingBehaviour {
public:
    static void Describe(Fields<PeopleHouse>& fields);

    double PeopleCapacity() const { return peopleCapacity; }

private:
    void OnRestore(int) override { isInitialized = true; }
    void OnBuild() override;

    double peopleCapacity = 1;
    bool isInitialized = false;
};

/// A placed research centre: a tap opens the research window.
class ResearchCenter : public ABuildingBehaviour {
public:
    static void Describe(Fields<ResearchCenter>& fields);

private:
    void OnClick() override;
};
