#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/progression/research/ResearchesConfig.h"
#include "game/ui/windows/AWindow.h"

#include <map>
#include <optional>

class CurrencyPanel;
class Image;
class Label;
class ScrollView;
class WasteButton;

/// The header of one age in the research centre, over that age's cards.
class AgeBlock : public Component {
public:
    static void Describe(Fields<AgeBlock>& fields);

    /// The age's title between two of its marks.
    void SetAge(Age age);
    Ref<SceneObject> Container() const { return container; }

private:
    void OnCreate() override;
    void ShowTitle();

    Ref<SceneObject> container;
    Ref<Label> ageText;
    std::optional<Age> age;
};

/// One research: what its next level gives and costs, and the button that buys it. Until its age has come a lock lies
/// over it and takes its taps.
class ResearchCard : public Component {
public:
    static void Describe(Fields<ResearchCard>& fields);

    void SetData(Ref<Research> shown, std::optional<ResearchData> data, bool isUnlocked);
    /// Follows the level, the bag, the age and the language.
    void Refresh();
    /// Buys the next level, or shows what the bag lacks.
    void OnClick();

    Ref<Research> GetResearch() const { return research; }
    bool IsUnlocked() const;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Image> iconImage;
    Ref<Label> levelText, nameText, descriptionText, priceText, lockText;
    Ref<WasteButton> upgradeButton;
    Ref<SceneObject> lockPanel;

    Ref<Research> research;
    std::optional<ResearchData> researchData;
    Subscription upgradeWatch, languageWatch;
};

/// Every research, under the age from which it can be learned, bought with the bag's currencies.
class ResearchCenterWindow : public AWindow, public Singleton<ResearchCenterWindow> {
public:
    static void Describe(Fields<ResearchCenterWindow>& fields);

    /// A badge while some research of an age already reached can be bought.
    void CheckNotification();

    const std::vector<Ref<ResearchCard>>& Cards() const { return cards; }
    /// The headers in the order of the first research of each age.
    const std::vector<Ref<AgeBlock>>& AgeBlocks() const { return headers; }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnWalletChanged(Currency changedCurrency);
    void BuildCards();
    void BuildCurrencyPanel();
    void ScrollToWanted();
    /// The card of the research that the current task asks for.
    Ref<ResearchCard> TaskCard() const;

    Ref<ScrollView> list;
    Ref<SceneObject> container;
    Prefab<AgeBlock> headerTemplate;
    Prefab<ResearchCard> cardTemplate;
    Ref<CurrencyPanel> currencyPanel;

    std::map<Age, Ref<AgeBlock>> cardsContainers;
    std::vector<Ref<AgeBlock>> headers;
    std::vector<Ref<ResearchCard>> cards;
    bool isInitialized = false;
};
