#pragma once

#include "game/types/Price.h"
#include "game/world/buildings/ABuilding.h"

/// A building of the age map that the hero walks up to. It is bought through the build window, for its unlock price
/// from the bag, and once built opens its window while the hero stands on its pad.
class AAgeMapBuilding : public ABuilding {
public:
    static void Describe(Fields<AAgeMapBuilding>& fields);

    bool IsAvailableToBuild() const override { return false; }
    /// Mines, the library and the altar follow the player from location to location, one of each kind in each.
    bool IsOnePerLocation() const override { return true; }
    const Price& UnlockPrice() const { return unlockPrice; }
    /// The name key of its build prompt; empty leaves the prompt's texts as they were.
    virtual std::string PromptName() const { return {}; }
    /// Its own description key; empty has the prompt say what the name is.
    virtual std::string PromptDescription() const { return {}; }

protected:
    void OnTriggerAreaEntered() override;
    void OnTriggerAreaExited() override;
    void Build() override;

    virtual void OpenWindow() = 0;
    virtual void CloseWindow() = 0;

    Price unlockPrice;
    bool activateWindowAfterBuild = true;
};

/// A mine of one currency, which opens the mine window.
class AAgeMineBuilding : public AAgeMapBuilding {
public:
    static void Describe(Fields<AAgeMineBuilding>& fields);

    virtual Currency MainCurrency() const = 0;

protected:
    void OpenWindow() override;
    void CloseWindow() override;
};

/// There is one of each kind at most: a newer one takes the place of the older.
template <class Self>
class AgeMapSingleton {
public:
    static Ref<Self> Instance() { return *instance; }

protected:
    void Claim(Self* self) {
        if (*instance && *instance != Ref<Self>(self))
            (*instance)->Object().Destroy();
        *instance = self;
    }

    static inline Global<Ref<Self>> instance;
};

#define AGE_MINE(Class, Key, CurrencyName, Prompt)                                                                     \
    class Class : public AAgeMineBuilding, public AgeMapSingleton<Class> {                                             \
    public:                                                                                                            \
        static void Describe(Fields<Class>& fields);                                                                   \
        std::string SaveKey() const override {                                                                         \
            return Key;                                                                                                \
        }                                                                                                              \
        Currency MainCurrency() const override {                                                                       \
            return Currency::CurrencyName;                                                                             \
        }                                                                                                              \
        std::string PromptName() const override {                                                                      \
            return Prompt;                                                                                             \
        }                                                                                                              \
                                                                                                                       \
    private:                                                                                                           \
        void OnCreate() override {                                                                                     \
            AAgeMineBuilding::OnCreate();                                                                              \
            Claim(this);                                                                                               \
        }                                                                                                              \
    }

AGE_MINE(CopperMineBuilding, "Copperminebuilding", Copper, "Bronze_Oven");
AGE_MINE(FishingBuilding, "fishingbuilding", Food, "Fishing");
AGE_MINE(IronMineBuilding, "ironminebuilding", Iron, "Iron_Mine");
AGE_MINE(LibraryBuilding, "Librarybuilding", Scroll, "Library");
AGE_MINE(WoodMineBuilding, "Woodminebuilding", Wood, "Sawmill");

#undef AGE_MINE

/// The gem mine, which opens the gem generator.
class GemMineBuilding : public AAgeMapBuilding, public AgeMapSingleton<GemMineBuilding> {
public:
    static void Describe(Fields<GemMineBuilding>& fields);

    std::string SaveKey() const override { return "Gemminebuilding"; }
    /// Its own, rather than whichever the prompt showed last.
    std::string PromptName() const override { return "Gem_Mine"; }

private:
    void OnCreate() override;
    void OpenWindow() override;
    void CloseWindow() override;
};

/// The research altar, which opens the research centre.
class ResearchAltarBuilding : public AAgeMapBuilding, public AgeMapSingleton<ResearchAltarBuilding> {
public:
    static void Describe(Fields<ResearchAltarBuilding>& fields);

    std::string SaveKey() const override { return "researchbuilding"; }
    std::string PromptName() const override { return "Research_Altar"; }
    std::string PromptDescription() const override { return "Research_Altar_Description"; }

private:
    void OnCreate() override;
    void OpenWindow() override;
    void CloseWindow() override;
};
