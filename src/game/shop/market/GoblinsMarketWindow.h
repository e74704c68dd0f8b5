#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Link.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"
#include "game/ui/windows/AWindow.h"

class EnemySpawner;
class Graphic;
class IRewardInfo;
class Image;
class Label;
class ResourceListItem;
class TabsWidget;
class WasteButton;

/// One of the market's offers: goods of one element and rarity, for that element's doubloons, which the generation's
/// universal doubloons may top up.
class GoblinsMarketLot : public Component {
public:
    static void Describe(Fields<GoblinsMarketLot>& fields);

    /// Prices it for the element's tab and refreshes it.
    void SetData(ElementType newElement);
    void RefreshView();
    bool IsCanBeBoughtForMain() const;
    bool IsCanBeBought() const;
    double Price() const { return price; }
    KorvCurrencies BuyCurrency() const { return buyCurrency; }
    KorvCurrencies UniversalCurrency() const { return universalCurrency; }

protected:
    virtual double LotPrice() const = 0;
    /// The emblem and the count that open the offer; none for an offer that is always open.
    virtual std::optional<std::pair<KorvCurrencies, float>> EmblemLock() const = 0;
    /// Adds the goods to the inventory and says what they were.
    virtual std::shared_ptr<IRewardInfo> CreateGoods() = 0;
    virtual void OpenDrop() const = 0;
    /// Short of doubloons, even with the top-up.
    virtual void OnTooPoor() const {}
    /// The universal-only text of an offer short of its own doubloon.
    virtual std::string UniversalOnlyText() const;

    void ColourCard();

    Ref<Graphic> cardImage;
    Ref<Label> elementText;
    Ref<WasteButton> button;
    Ref<Label> buttonText;
    Ref<SceneObject> lockPanel;
    Ref<Label> lockEmblemText;

    ItemRarity rarity{};
    ElementType element = ElementType::Fire;

private:
    void OnCreate() override;
    void Buy();
    void Deliver(double fromMain, double fromUniversal);
    std::string PriceText() const;

    double price = 0;
    KorvCurrencies buyCurrency = KorvCurrencies::FireDoubloon;
    KorvCurrencies universalCurrency = KorvCurrencies::UniversalGen1Doubloon;
};

/// A glove or a ring.
class GoblinsMarketItemLot : public GoblinsMarketLot {
public:
    static void Describe(Fields<GoblinsMarketItemLot>& fields);

    void Initialize(KorvathItemType newType, ItemRarity newRarity);

private:
    double LotPrice() const override;
    std::optional<std::pair<KorvCurrencies, float>> EmblemLock() const override;
    std::shared_ptr<IRewardInfo> CreateGoods() override;
    void OpenDrop() const override;
    void OnTooPoor() const override;

    Ref<Image> itemIcon;
    KorvathItemType type = KorvathItemType::Glove;
};

/// A male elementie, whose tier is the offer's rarity.
class GoblinsMarketElementyLot : public GoblinsMarketLot {
public:
    static void Describe(Fields<GoblinsMarketElementyLot>& fields);

    void Initialize(ItemRarity newRarity);

private:
    double LotPrice() const override;
    std::optional<std::pair<KorvCurrencies, float>> EmblemLock() const override;
    std::shared_ptr<IRewardInfo> CreateGoods() override;
    void OpenDrop() const override;
    std::string UniversalOnlyText() const override;
};

/// Which boss opens each element's tab of the market: authored in each location that has a market.
class GoblinsMarketBosses : public Component, public Singleton<GoblinsMarketBosses> {
public:
    /// The bosses may stand on islands that are not loaded.
    using SpawnerAndElementyPairs = OrderedMap<ElementType, Link<EnemySpawner>>;

    static void Describe(Fields<GoblinsMarketBosses>& fields);

    bool HasBoss(ElementType element) const { return pairs.Contains(element); }
    /// From the save, so that it holds wherever the hero is.
    bool IsBossKilled(ElementType element) const;

private:
    void OnCreate() override;

    SpawnerAndElementyPairs pairs;
};

/// The goblins' market of one element generation: a tab for each element, opened once its boss has fallen, and the same
/// fifteen offers on every tab.
class GoblinsMarketWindow : public AWindow, public Singleton<GoblinsMarketWindow> {
public:
    static void Describe(Fields<GoblinsMarketWindow>& fields);

    /// Water and Explosion are open from the start, even without a market. Any other needs its boss to have fallen.
    static bool IsBossKilled(ElementType element);
    static const std::vector<ElementType>* Elements(ElementGeneration generation);
    /// Whether the tab of the element can be chosen: it has no boss paired, or its boss has fallen.
    static bool IsTabAvailable(ElementType element);

    void SetData(ElementGeneration newGeneration) { generation = newGeneration; }
    ElementGeneration Generation() const { return generation; }
    int CurrentTab() const { return currentIndex; }
    const std::vector<Ref<GoblinsMarketLot>>& Lots() const { return lots; }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OnTabClicked(int index);

    Ref<ResourceListItem> universalCurrencyView, mainCurrencyView;
    Ref<SceneObject> container;
    Prefab<GoblinsMarketItemLot> itemLotTemplate;
    Prefab<GoblinsMarketElementyLot> elementyLotTemplate;
    Ref<TabsWidget> tabsWidget;
    ElementGeneration generation = ElementGeneration::First;

    int currentIndex = 0;
    std::vector<Ref<GoblinsMarketLot>> lots;
};
