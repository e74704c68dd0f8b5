#pragma once

#include "engine/base/Global.h"
#include "game/world/buildings/ABuilding.h"

#include <fmt/format.h>

#include <cstdint>
#include <map>

class AWindow;

/// A spot that is the way to a feature: once built, its window is open while the hero stands on its pad.
class AFeatureBuilding : public ABuilding {
public:
    static void Describe(Fields<AFeatureBuilding>& fields);

    AFeatureBuilding() { ++*made; }
    /// How many spots have been made, so that a list of them knows when it may miss one.
    static std::uint64_t Made() { return *made; }

    /// None for a spot that only takes payment.
    Ref<AWindow> Window() const { return window; }

protected:
    /// In place of `Base<AFeatureBuilding>` for a kind whose window goes by the name of what it works on, such as
    /// `itemsWindow`.
    template <class Kind>
    static void DescribeWindowNamed(Fields<Kind>& fields, const char* name) {
        fields.template Base<ABuilding>();
        fields.Optional(name, &AFeatureBuilding::window);
        fields.Optional("activateWindowAfterBuild", &AFeatureBuilding::activateWindowAfterBuild);
    }

    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;
    virtual void OpenWindow();
    /// A kind's save key: its name, then its floor or its variant.
    static std::string Keyed(std::string_view base, const auto& suffix) { return fmt::format("{}_{}", base, suffix); }

    /// None for a spot that only takes payment.
    Ref<AWindow> window;
    bool activateWindowAfterBuild = true;

private:
    static inline Global<std::uint64_t> made;
};

/// A kind of spot that keeps one spot for each floor; the newest of a floor wins.
template <class T>
class FloorRegisteredBuilding : public AFeatureBuilding {
public:
    /// False when the floor has none.
    static Ref<T> Instance(int floor) {
        const auto found = registry->find(floor);
        return found == registry->end() ? Ref<T>() : found->second;
    }
    static std::vector<Ref<T>> AllInstances() {
        std::vector<Ref<T>> all;
        for (const auto& [floor, spot] : *registry)
            if (spot)
                all.push_back(spot);
        return all;
    }

protected:
    void OnCreate() override {
        AFeatureBuilding::OnCreate();
        if (!isRegistered)
            return;
        Ref<T>& entry = (*registry)[Floor()];
        if (entry && entry.Get() != this)
            entry->Destroy();
        entry = static_cast<T*>(this);
    }
    void OnDestroy() override {
        AFeatureBuilding::OnDestroy();
        const auto found = registry->find(Floor());
        if (found != registry->end() && found->second.Get() == this)
            registry->erase(found);
    }

    /// Some kinds declare the registry but never fill it.
    bool isRegistered = true;

private:
    static inline Global<std::map<int, Ref<T>>> registry;
};
