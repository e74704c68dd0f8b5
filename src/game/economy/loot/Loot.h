#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Ages.h"
#include "game/types/Currencies.h"
#include "game/types/Elements.h"
#include "game/types/Items.h"

class Image;
class Label;
class ParticleEffect;

/// Base of the pickups. One waits where it lies, and flies into the hero when the hero runs up to it or far away from
/// it, or when its time is up. Pickups are not saved.
class ALoot : public Component {
public:
    static void Describe(Fields<ALoot>& fields);

    /// Starts the waiting.
    void Activate();
    /// Starts the flight, once.
    void BeginCollecting();

protected:
    void OnFrame() override;

    Ref<ParticleEffect> glowFx;

private:
    /// Grants and shows what it carries.
    virtual void Collect() = 0;

    float autoCollectTimeout = 5;
    float collectMinDistance = 2;
    float collectMaxDistance = 15;
    float collectDuration = 0.3f;

    bool isActive = false;
    bool isCollecting = false;
    Vec3 basicPosition{};
};

/// Carries an item for the bag.
class ItemLoot : public ALoot {
public:
    static void Describe(Fields<ItemLoot>& fields);

    void SetData(ItemType itemType, ItemSetTag itemSetTag, Age itemAge, int itemLevel);

private:
    void Collect() override;

    Ref<Image> iconImage;
    ItemType type{};
    ItemSetTag setTag{};
    Age age{};
    int level = 0;
};

/// Carries an amount of a hero currency.
class CurrencyLoot : public ALoot {
public:
    static void Describe(Fields<CurrencyLoot>& fields);

    void SetData(KorvCurrencies newCurrency, double newAmount);

private:
    void Collect() override;

    Ref<Label> textImage;
    /// The label of which a copy flies to the head-up display.
    Ref<Label> resourceNumberPrefab;
    KorvCurrencies currency{};
    double amount = 0;
};

/// Carries an elementie, whose gender is drawn when it is collected.
class ElementieLoot : public ALoot {
public:
    static void Describe(Fields<ElementieLoot>& fields);

    void SetData(ElementType newElement, PolyhedronTier newTier);

private:
    void Collect() override;

    Ref<Label> imageText;
    ElementType element{};
    PolyhedronTier tier{};
};

/// Throws dropped items onto the ground.
class LootManager : public Component, public Singleton<LootManager> {
public:
    static void Describe(Fields<LootManager>& fields);

    /// The equipment config must know the item.
    void CreateItemLoot(Vec3 position, ItemType type, Age age, ItemSetTag setTag, int level = 0);
    /// Of a hero currency, such as the coins that an element's enemies drop once its emblem boss has fallen.
    void CreateCurrencyLoot(Vec3 position, KorvCurrencies currency, double amount);

private:
    void OnCreate() override { Service<LootManager>::Replace(this); }
    template <class Loot>
    void Hop(const Ref<Loot>& loot, Vec3 position) const;

    Prefab<ItemLoot> itemLoot;
    Prefab<CurrencyLoot> currencyLoot;
    /// How far a pickup may hop along each level axis.
    float range = 3;
};
