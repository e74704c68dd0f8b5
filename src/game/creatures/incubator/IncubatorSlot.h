#pragma once

#include "engine/base/Global.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"

#include <string>

class ElementieItem;
class IncubatorTab;
class Label;
class VariationStripes;
class WasteButton;

/// Empty between hatches, Incubating from the payment until the player has seen what hatched (or until the next start,
/// if the game ended first). Ready is never entered.
NAMED_ENUM(SlotState, Empty, Incubating, Ready);

/// Where an elementie hatches: the player pays, an element wheel and a tier wheel turn to a result rolled in advance,
/// and the elementie is shown in the reward window. A hatch is immediate; there is nothing to wait for.
class IncubatorSlot : public Component {
public:
    /// Elementies have hatched; it carries how many. Raised as they are made, so that a quit before the player
    /// collects them still counts them.
    static inline Global<Event<float>> PetIncubated;

    static void Describe(Fields<IncubatorSlot>& fields);

    /// Opens the saved state, and settles a hatch that a quit interrupted.
    void SetData(int number, Ref<IncubatorTab> owner, bool skipAnimation, bool unlocked, int unlockLevel);

    void OnClick();
    void OnBoostClick();
    void StartIncubating();
    /// The base elements, each with how many of it the player holds.
    OrderedMap<ElementType, int> GetElementDropHistory() const;

    void ShowEmptyView();
    /// The idle view at the present level: the tiers a hatch would draw, and its prices. A hatch under way keeps its
    /// own.
    void ShowLevel();
    void OnMenuOpen();
    /// Completes wheels that still turn, so that closing the window loses nothing.
    void OnMenuClose();
    void OnWalletChanged();
    void ChangeAnimationState(bool skipAnimation) { isSkipAnimation = skipAnimation; }
    /// The look while a hatch is under way: nothing to tap.
    void ShowLoadedView();
    /// A hatch is immediate, so the slot has no countdown or progress to show.
    void SetupView([[maybe_unused]] int level) {}
    void UpdateProgressBarFiller() {}

    /// For the designers, through the tool runner: an elementie at the current level, at once, without the wheels or
    /// the reward window.
    void GetPetsByIncubatorLVLForTools();
    /// That many elementies at the current level, free, shown together in the reward window.
    void GetPetsByBoostIncubating(int amount);
    /// That many hatches at the current level, free, with their wheels and reward windows: each next one starts once
    /// the last one is collected. Nothing while the slot is hatching.
    void Test(int number);
    /// The seconds a timed hatch would take at the level on start.
    int GetIncubatingTimeByLVL() const;
    bool IsIncubatingDone() const;
    std::string GetIncubatingTimeRemainingInMinutesAndSeconds() const;
    /// "0:05", "01:05", "10:00".
    static std::string ConvertSecondToText(int seconds);

    double Price() const;
    bool IsGoldEnough() const;
    bool IsBoostsEnough() const;
    SlotState State() const { return SlotState(slotState.Value()); }
    bool IsUnlocked() const { return isUnlocked; }

    /// Hatched is raised as the elementie is made, PetCollected once the player has seen it.
    Event<> IncubationStarted, IncubationFinished, Hatched, PetCollected;

private:
    void OnCreate() override;
    /// Its name and its lock, in the player's language.
    void ShowTitles();

    void ChargeIncubatingPrice();
    void ChargeIncubatingPriceInBoosts();
    /// Rolls the hatch's result and saves it, in the commit of its payment, so that a quit cannot roll it again.
    void Draw();
    /// Brings a saved draw that the slot could never have made, as a damaged save holds, to the nearest it could.
    void FitDraw();
    void GetPetsByIncubatorLVL(bool skipAnimation);
    void LayOutTiers(const std::vector<float>& chances);
    void Hatch(ElementType element, PolyhedronTier tier, Gender gender);
    void Offer(const std::shared_ptr<ElementieItem>& elementie);
    void Collect();
    void BeginHatch(bool skipAnimation);
    void StartTestHatch();
    int Level() const;
    struct Roll {
        ElementType element;
        PolyhedronTier tier;
    };
    /// An element by what the player holds and a tier by the odds of `level`.
    Roll RollPet(int level) const;

    Ref<WasteButton> hatchButton, boostButton;
    Ref<Label> hatchPriceText, boostPriceText, slotNumberText, lockText;
    Ref<VariationStripes> elementsVariation, tiersVariation;
    Ref<SceneObject> lockPanel;
    /// The element wheel's stripes, in their order on it.
    std::vector<ElementType> elementStripes;

    int slotNumber = 0;
    int unlocksAtLevel = 0;
    Ref<IncubatorTab> incubator;
    bool isSkipAnimation = false;
    /// Of the designers' free run.
    int testHatchesLeft = 0;
    bool isUnlocked = false;

    SavedInt slotState, incubatorLevelOnStart, startTime, duration;
    /// The id of the elementie of the hatch under way, once it exists; -1 before.
    SavedInt hatchedPetId;
    /// The result rolled for the hatch under way.
    SavedBool isDrawn;
    SavedInt drawnElement, drawnTier, drawnGender;
};
