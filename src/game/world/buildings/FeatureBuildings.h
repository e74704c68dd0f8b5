#pragma once

#include "engine/base/Global.h"
#include "game/world/buildings/ABuilding.h"

#include <map>

class AWindow;
class Graphic;

/// A spot that is the way to a feature: once built, its window is open while the hero stands on its pad.
class AFeatureBuilding : public ABuilding {
public:
    static void Describe(Fields<AFeatureBuilding>& fields);

protected:
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;
    virtual void OpenWindow();

    /// None for a spot that only takes payment.
    Ref<AWindow> window;
    bool activateWindowAfterBuild = true;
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

/// The incubator.
class IncubatorBuilding : public FloorRegisteredBuilding<IncubatorBuilding> {
public:
    static void Describe(Fields<IncubatorBuilding>& fields);
    std::string SaveKey() const override;
};

/// The breeder.
class BreederBuilding : public FloorRegisteredBuilding<BreederBuilding> {
public:
    static void Describe(Fields<BreederBuilding>& fields);
    std::string SaveKey() const override;
};

/// The potion shop.
class PotionsBuilding : public FloorRegisteredBuilding<PotionsBuilding> {
public:
    static void Describe(Fields<PotionsBuilding>& fields);
    std::string SaveKey() const override;
};

/// The mine. Every mine spot shares one saved state.
class MineBuilding : public AFeatureBuilding {
public:
    static void Describe(Fields<MineBuilding>& fields);
    std::string SaveKey() const override { return "minebuillding"; }

private:
    /// The mine window keeps the saves of one currency, so it never opens without one.
    void OpenWindow() override;
};

/// A zone whose pad only takes payment; building it switches its panel off.
class HealZoneBuilding : public FloorRegisteredBuilding<HealZoneBuilding> {
public:
    HealZoneBuilding() {
        isRegistered = false;
        activateWindowAfterBuild = false;
    }
    static void Describe(Fields<HealZoneBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void Build() override;

private:
    Ref<Graphic> panel;
};

/// The coin exchanger. Under variant B of the elemental coins test the one for first-generation universal coins is
/// gone.
class CoinsExchangerBuilding : public AFeatureBuilding {
public:
    static void Describe(Fields<CoinsExchangerBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void OnFirstFrame() override;
    void OpenWindow() override;

private:
    CoinParentsType coinParentsType = CoinParentsType::Gen1CoinsAndGen2UniCoins;
};

/// The machine that combines elementies.
class CombineElementiesBuilding : public FloorRegisteredBuilding<CombineElementiesBuilding> {
public:
    static void Describe(Fields<CombineElementiesBuilding>& fields);
    std::string SaveKey() const override;
};

/// The machine that combines gloves and rings.
class CombineItemsBuilding : public FloorRegisteredBuilding<CombineItemsBuilding> {
public:
    static void Describe(Fields<CombineItemsBuilding>& fields);
    std::string SaveKey() const override;
};

/// The machine that merges elementies. Once it stands, elementies drop.
class MergeElementiesBuilding : public FloorRegisteredBuilding<MergeElementiesBuilding> {
public:
    MergeElementiesBuilding() { isRegistered = false; }
    static void Describe(Fields<MergeElementiesBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void Build() override;
};

/// The daily reward stand.
class DailyRewardBuilding : public FloorRegisteredBuilding<DailyRewardBuilding> {
public:
    static void Describe(Fields<DailyRewardBuilding>& fields);
    std::string SaveKey() const override;
};

/// The goblins' market of one generation. It opens nothing by itself after the build.
class GoblinsMarketBuilding : public FloorRegisteredBuilding<GoblinsMarketBuilding> {
public:
    GoblinsMarketBuilding() { activateWindowAfterBuild = false; }
    static void Describe(Fields<GoblinsMarketBuilding>& fields);
    std::string SaveKey() const override;

protected:
    void OnFirstFrame() override;
    void OpenWindow() override;

private:
    ElementGeneration generation = ElementGeneration::First;
    SavedBool wasOpenedWithElementy, wasOpenedWithRing;
};
