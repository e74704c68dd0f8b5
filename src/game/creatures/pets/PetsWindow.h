#pragma once

#include "engine/base/OwnedCallback.h"
#include "engine/data/Assets.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/ui/windows/AWindowTab.h"
#include "game/ui/windows/WindowOpenButton.h"

#include <memory>

class Button;
class HoldButton;
class Image;
class Label;
class Pet;
class PetItemCard;
class PetPerksDataConfig;
class PetStat;
class PetStatCard;
class ScrollView;
class SegmentsProgressBar;
class TextBulletsPanel;
class WasteButton;

/// The player's pets: the current one with its stats, growth and disenchanting, and a card for each pet slot.
class PetsTab : public AWindowTab {
public:
    static void Describe(Fields<PetsTab>& fields);

    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;

    void RefreshView();

private:
    Ref<PetItemCard> AddListCard();
    void OnPetClicked(std::shared_ptr<Pet> pet);
    void OnStatUpgraded();
    void RefreshHighlights();
    void RefreshGrowButton();
    void RefreshSlotPrice();
    void RefreshPerk();
    void OnWalletChanged();
    void CheckNotification();
    void OnGrowClick();
    void OnDisenchantClick();
    void OnBuySlotClick();

    Ref<PetItemCard> petCard;
    Ref<SceneObject> emptyState, details;
    std::vector<Ref<SceneObject>> stars;
    Ref<Label> powerText, rankText, starsInfoText, powerInfoText, growText, rarityHint;
    Ref<SegmentsProgressBar> geniusBar;
    Ref<HoldButton> starsInfoButton, powerInfoButton;
    Ref<SceneObject> starsInfoPanel, powerInfoPanel;
    std::vector<Ref<PetStatCard>> statCards;
    Ref<Button> growButton, disenchantButton;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> container;
    Prefab<PetItemCard> cardTemplate;
    std::vector<Ref<PetItemCard>> currentCards;
    Ref<WasteButton> buySlotButton;
    Ref<Label> slotPriceText;
    Ref<SceneObject> warningPanel;
    /// The perk's bar, which has nothing to say without a pet.
    Ref<SceneObject> perkPanel;
    Ref<Image> perkIcon;
    Ref<Label> perkName;
    Ref<TextBulletsPanel> perkBullets;
    Asset<PetPerksDataConfig> perksData;
    bool isStarted = false;
};

/// The pets, and their fusion on a second page once the fusion machine is complete.
class PetsWindow : public ATabbedWindow, public Singleton<PetsWindow> {
public:
    static void Describe(Fields<PetsWindow>& fields);

    static constexpr int fusionTab = 1;

    PetsTab& Pets() const { return *petsTab; }
    static bool IsFusionAvailable();
    /// The tab of the next opening only; a locked fusion tab opens the pets.
    void SetOpeningTab(int index);

private:
    void OnAwake() override;
    void OnOpen() override;

    Ref<PetsTab> petsTab;
    int openingTab = 0;
};

/// The head-up display's button of the pets.
class PetsMenuButton : public WindowOpenButton {
public:
    static void Describe(Fields<PetsMenuButton>& fields);
};

/// Asks whether to raise the pet's most developed stat by a rank, once in the pet's life.
class GrowPetWindow : public AWindow, public Singleton<GrowPetWindow> {
public:
    static void Describe(Fields<GrowPetWindow>& fields);

    /// The caller opens it.
    void SetData(std::shared_ptr<Pet> owner, std::shared_ptr<PetStat> grown, OwnedCallback then);

private:
    void OnAwake() override;
    void OnOpen() override;
    void OnClose() override;
    void RefreshPrice();
    void OnGrowClick();

    Ref<Image> statIcon;
    Ref<Label> statName, statLevel, rankText, nextRankText, priceText;
    Ref<WasteButton> growButton;
    std::shared_ptr<Pet> pet;
    std::shared_ptr<PetStat> stat;
    OwnedCallback callback;
};

/// Asks whether to give a pet up for pets coins and the essence of its levels.
class DisenchantPetWindow : public AWindow, public Singleton<DisenchantPetWindow> {
public:
    static void Describe(Fields<DisenchantPetWindow>& fields);

    /// The caller opens it.
    void SetData(std::shared_ptr<Pet> shown, OwnedCallback then);

private:
    void OnAwake() override;
    void OnClose() override;
    void OnApplyClick();

    Ref<PetItemCard> petCard;
    /// The pets coins first, then one for each stat.
    std::vector<Ref<Label>> currencyTexts;
    Ref<Button> applyButton;
    std::shared_ptr<Pet> pet;
    OwnedCallback callback;
};
