#pragma once

#include "engine/base/Global.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Elements.h"

#include <memory>
#include <optional>

class BreedingChildSlot;
class BreedingParentSlot;
class Button;
class ChancesInfoWidget;
class ElementieItem;
class ElementieListUI;
class Label;
class VariationStripes;
class WasteButton;

/// One breeding workbench: a male and a female parent of two elements make a child of their pair for Gold, at once,
/// and stay the player's. The tier wheel turns to a result that is drawn and saved with the payment.
class BreedingBlock : public Component {
public:
    /// For every elementie that breeding produces.
    static inline Global<Event<std::shared_ptr<ElementieItem>>> PetBreeded;

    static void Describe(Fields<BreedingBlock>& fields);

    /// Opens the saved state, and settles a breeding that a quit interrupted.
    void SetData(int index, Ref<ElementieListUI> list, bool skipAnimation, bool unlocked, int unlockPrestige);

    /// Ignored while a breeding is under way.
    void AddParent(int elementieId);
    void AddParentLocal(int elementieId);
    const std::shared_ptr<ElementieItem>& LeftParent() const;
    const std::shared_ptr<ElementieItem>& RightParent() const;

    void OnOpen();
    void OnClose();
    /// Locks the list's cards that cannot join this block's pair, and sorts the rest for it.
    void SetListFilters();
    void OnWalletChanged();
    void OnButtonClicked();
    void OnBoostClicked();
    /// The skip-boost window has taken that many breeder boosts: a child for each, without a wheel.
    void CollectBoost(double amount);

    double BreedPrice() const;
    /// The element the pair makes, or else the left parent's: every child of a pair is of it.
    static ElementType GetChildType(ElementType left, ElementType right);

    /// A timed breeding's steps, for the designers through the tool runner: breeding is immediate in this game.
    /// Whether the saved duration has passed since the saved start.
    bool IsFinished() const;
    /// Once it has, a breed button that waited turns into the collect button.
    void ProgressBreeding();
    /// The time left on the price text, each part after a blank: " 00: 01: 05".
    void UpdateProgressView();
    /// In ticks; a timed breeding's length and start, saved with the block.
    Ticks BreedingDuration() const { return breedingDuration.Value(); }
    void SetBreedingDuration(Ticks value) { breedingDuration.SetValue(value); }
    Ticks BreedingStartTime() const { return breedingStartTime.Value(); }
    void SetBreedingStartTime(Ticks value) { breedingStartTime.SetValue(value); }

    bool IsUnlocked() const { return isUnlocked; }
    bool IsBusy() const { return isSpinning || isBreeding.Value(); }
    void SetSkipAnimation(bool value) { isSkipAnimation = value; }
    int TotalBreedingAmount() const;

    Event<Ref<BreedingBlock>> BreedingStarted, BreedingFinished, PetCollected;

private:
    struct Child {
        ElementType element;
        PolyhedronTier tier;
        Gender gender;
    };

    void OnCreate() override;

    void Breed();
    void Collect();
    Child Draw();
    void CreateChild(bool isRevealed);
    void OfferChild(const std::shared_ptr<ElementieItem>& child);
    void CollectChild(const std::shared_ptr<ElementieItem>& child);
    void RepeatChild(const std::shared_ptr<ElementieItem>& child);
    void FinishChild(const std::shared_ptr<ElementieItem>& child);
    void RestoreParents();
    /// Brings a saved child that the pair could never have made, as a damaged save holds, to the nearest it could.
    void FitChild();
    void OnSlotClick(Ref<BreedingParentSlot> slot);
    /// Puts both parents back in the list and forgets the pair, its wheel and its child's slot.
    void EmptyParents();
    void CheckReadiness();
    void ShowBreedInfo();
    void HideBreedInfo();
    void ShowPrice();
    void SendAnalytics(PolyhedronTier tier) const;
    bool IsGoldEnough() const;
    std::vector<float> Chances() const;

    Ref<BreedingParentSlot> slotLeft, slotRight;
    Ref<BreedingChildSlot> childSlot;
    Ref<VariationStripes> tiersVariation;
    Ref<WasteButton> breedButton;
    Ref<Button> boostButton;
    Ref<Label> breedPriceText, lockText;
    Ref<ChancesInfoWidget> infoWidget;
    std::vector<Ref<SceneObject>> defaultPanels, breedPanels;
    Ref<SceneObject> lockPanel;

    int blockIndex = 0;
    Ref<ElementieListUI> listUI;
    bool isOpened = false;
    bool isSkipAnimation = false;
    bool isUnlocked = false;
    bool isSpinning = false;

    /// Paid for, with the child drawn, until the child exists.
    SavedBool isBreeding;
    SavedLong breedingDuration, breedingStartTime;
    SavedInt leftSlotData, rightSlotData;
    SavedInt totalBreedingAmount;
    /// The drawn child, and its id once it exists until the player has collected it.
    SavedInt childElement, childTier, childGender, childId;
};
