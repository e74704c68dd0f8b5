#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "game/types/Pets.h"
#include "game/types/Stats.h"

#include <memory>

class Button;
class CanvasGroup;
class Graphic;
class Image;
class Label;
class Pet;
class PetStat;
class WasteButton;

/// One pet on the colour of its rarity, with its level; or an empty slot.
class PetItemCard : public Component {
public:
    static void Describe(Fields<PetItemCard>& fields);

    /// A faded card is the pet already chosen, and takes no taps.
    void SetData(std::shared_ptr<Pet> shown, bool isFaded);
    void SetEmpty();
    const std::shared_ptr<Pet>& ShownPet() const { return pet; }

    Event<std::shared_ptr<Pet>> Clicked;

private:
    void OnCreate() override;

    Ref<SceneObject> emptyState;
    Ref<Graphic> cardImage;
    Ref<Image> petImage;
    Ref<Label> levelText;
    Ref<CanvasGroup> canvasGroup;
    Ref<Button> button;
    std::shared_ptr<Pet> pet;
};

/// One stat of the current pet, sold a level at a time for its element's essence.
class PetStatCard : public Component {
public:
    static void Describe(Fields<PetStatCard>& fields);

    void SetData(std::shared_ptr<PetStat> shown, PetRarity petRarity, bool isMain, bool isEvolveAvailable);
    /// No pet: only the stat's icon and name.
    void SetEmpty(StatType type);
    /// Lights the card of the stat that growing would raise.
    void SetMostDevelopedState(bool isMain);
    void RefreshDynamicView();
    void OnWalletChanged();

    bool IsCanBeBought() const;
    bool IsCanBeBoughtForMain() const;
    const std::shared_ptr<PetStat>& Stat() const { return stat; }

    Event<> Upgraded;

private:
    void OnCreate() override;
    void ShowType(StatType type);
    void RefreshPrice();
    void OnUpgradeClick();
    void LevelUp(double essencePaid, double universalPaid);

    Ref<Image> icon;
    Ref<Label> nameText, descriptionText, levelText, rankText, priceText, lockText;
    Ref<WasteButton> upgradeButton;
    Ref<SceneObject> lockPanel, emptyPanel;
    Ref<Graphic> highlight;
    Color highlightColor;
    Color defaultColor{0.55f, 0.55f, 0.6f, 1};
    std::shared_ptr<PetStat> stat;
};

/// The letter of a rank in its colour.
std::string PetRankText(PetRank rank);
