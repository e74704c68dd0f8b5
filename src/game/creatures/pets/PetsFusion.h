#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/data/Assets.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindowTab.h"

#include <map>
#include <memory>

class Button;
class Label;
class MobileToggle;
class Pet;
class PetItemCard;
class PetPerksDataConfig;
class ScrollView;
class VariationStripes;
class WasteButton;

/// Grown pets of rarity Rare or better, which alone may be fused.
bool IsFusionParent(const Pet& pet);

/// One chosen parent of a fusion: its card, its rank and the rank of each of its stats.
class PetBreedParentCard : public Component {
public:
    static void Describe(Fields<PetBreedParentCard>& fields);

    void SetData(std::shared_ptr<Pet> shown);
    void SetEmpty();
    const std::shared_ptr<Pet>& ChosenPet() const { return pet; }

    Event<Ref<PetBreedParentCard>> OnCardClicked;

private:
    void OnCreate() override;

    Ref<PetItemCard> petCard;
    Ref<Label> powerRankText;
    /// One for each stat position.
    std::vector<Ref<Label>> statRankTexts;
    Ref<SceneObject> emptyPanel;
    std::shared_ptr<Pet> pet;
};

/// The pets window's page of fusion: the pets that may be parents, the two chosen ones and the fuse button.
class PetsBreedingTab : public AWindowTab {
public:
    static void Describe(Fields<PetsBreedingTab>& fields);

    void OnAwake() override;
    /// Builds the page again; also what a finished fusion runs.
    void OnOpen() override;

private:
    void OnListCardClicked(const std::shared_ptr<Pet>& pet);
    void OnParentClicked(Ref<PetBreedParentCard> card);
    void ReturnToList(const std::shared_ptr<Pet>& pet);
    void RefreshBreedButton();
    void OnBreedClick();

    Ref<PetBreedParentCard> leftParentCard, rightParentCard;
    Ref<Button> breedButton;
    Ref<Label> breedText;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> container, emptyState;
    Prefab<PetItemCard> cardTemplate;
    std::map<int, Ref<PetItemCard>> currentCards;
};

/// A fusion: it takes pets coins, makes the child at once from traits of either parent, shows each draw on a roulette
/// bar and then the child in the reward window. The parents stay as they were.
class PetsBreedingWindow : public AWindow, public Singleton<PetsBreedingWindow> {
public:
    static void Describe(Fields<PetsBreedingWindow>& fields);

    /// `then` runs once the child has been shown. The caller opens the window.
    void SetData(std::shared_ptr<Pet> left, std::shared_ptr<Pet> right, OwnedCallback then);
    double Price() const;
    void OnBreed();

private:
    /// Which parent gave each trait: 0 the left, 1 the right.
    struct Draws {
        int rarity = 0, perk = 0, element = 0, rank = 0;
        std::vector<int> stats;
    };

    void OnAwake() override;
    void OnClose() override;
    void RefreshPrice();
    struct Step {
        Ref<VariationStripes> bar;
        int winner = 0;
        bool skip = false;
    };

    void Animate(const Draws& draws, std::shared_ptr<Pet> child);
    void RunStep(std::size_t index);
    void Reveal(std::shared_ptr<Pet> child);
    std::vector<Ref<VariationStripes>> AllBars() const;

    Ref<VariationStripes> perkStripes, rarityStripes, elementStripes, powerStripes;
    /// One for each stat position.
    std::vector<Ref<VariationStripes>> statStripes;
    Ref<WasteButton> breedButton;
    Ref<Label> priceText;
    Ref<MobileToggle> skipAnimationToggle;
    Asset<PetPerksDataConfig> perksData;
    std::shared_ptr<Pet> leftPet, rightPet;
    OwnedCallback callback;
    bool isBreeding = false;
    std::vector<Step> steps;
    std::shared_ptr<Pet> shownChild;
};
