#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Ids.h"
#include "game/ui/windows/AWindow.h"

class Button;
class Graphic;
class Image;
class Label;

/// One upgrade of an offer.
class ElementalUpgradeRewardCard : public Component {
public:
    static void Describe(Fields<ElementalUpgradeRewardCard>& fields);

    const ElementalUpgradeID& ID() const { return id; }
    void SetData(ElementalUpgradeID upgradeId);
    /// Whether it can be chosen.
    void SetActive(bool state);
    void EnableHighlight();
    void DisableHighlight();

    Event<Ref<ElementalUpgradeRewardCard>> Clicked;

private:
    void OnCreate() override;

    Ref<Image> icon;
    Ref<Label> nameText, descriptionText;
    Ref<Graphic> highlight;
    Ref<Button> button;
    ElementalUpgradeID id;
};

/// Lets the player choose one elemental upgrade out of an offer, or just shows the offer. The caller opens it.
class ElementalUpgradeRewardWindow : public AWindow, public Singleton<ElementalUpgradeRewardWindow> {
public:
    using Offer = std::vector<ElementalUpgradeID>;
    using ChoiceCallback = std::function<void(const ElementalUpgradeID&)>;

    static void Describe(Fields<ElementalUpgradeRewardWindow>& fields);

    /// `ids` must not be empty. `onChosen` is skipped if `owner` has gone by then.
    void SetData(const Offer& ids, Lifetime owner, ChoiceCallback onChosen);
    void SetDataPreview(const Offer& ids);

    /// Closing it would lose the choice.
    bool IsSparedByHideAll() const override { return !isPreview; }

private:
    void OnAwake() override;
    void ShowOffer(const Offer& ids, bool asPreview);
    void OnCardClicked(Ref<ElementalUpgradeRewardCard> card);
    void OnClick();

    Ref<Button> button;
    Ref<Label> buttonText;
    Ref<SceneObject> container;
    Prefab<ElementalUpgradeRewardCard> cardTemplate;

    std::vector<Ref<ElementalUpgradeRewardCard>> currentCards;
    Ref<ElementalUpgradeRewardCard> highlightedCard;
    Lifetime callbackOwner;
    ChoiceCallback callback;
    bool isPreview = true;
};
