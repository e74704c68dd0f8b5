#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ages.h"
#include "game/types/Price.h"
#include "game/types/Shop.h"
#include "game/ui/windows/AWindow.h"

namespace Vandrel::Payments {
struct PurchaseArgs;
}

class Bridge;
class Button;
class Image;
class Label;
class RewardWidget;

/// Which ages have a starter pack, and its two products. An age without a big product sells only the small one.
class StarterPacksConfig : public Owner {
public:
    struct StarterPackData {
        static void Describe(Fields<StarterPackData>& fields);

        Sprite cheapApeIcon, coolApeIcon;
        std::string cheapProductId, coolProductId;
    };

    static void Describe(Fields<StarterPacksConfig>& fields);

    const StarterPackData* TryGetAgeData(Age age) const { return starterPacksData.Find(age); }

    OrderedMap<Age, StarterPackData> starterPacksData;
};

/// Starts an age's offer when the hero first steps onto a bridge that asks for that age, keeps the two newest offers on
/// show, and hands over what their purchases bring.
class StarterPacksController : public Component, public Singleton<StarterPacksController> {
public:
    /// One age's offer, with what is saved of it.
    struct StarterPack {
        /// Whether the offer needs no more purchases.
        bool IsComplete() const;
        bool IsBought(OfferType type) const;
        const std::string& ProductId(OfferType type) const;
        /// "Ends soon" in place of the countdown once its hour is over; the offer itself stays.
        std::string CountdownText(std::string_view endedKey) const;

        Age age{};
        SavedBool isBoughtCheap, isBoughtCool, isStartedOffer;
        /// UTC ticks.
        SavedLong offerStartTime;
        std::string productIdCheap, productIdCool;
    };

    static void Describe(Fields<StarterPacksController>& fields);

    const StarterPacksConfig& Config() const { return *config; }
    /// For ports too. False for an age without a pack, one that was started, and the Medieval Age.
    bool TryStartStarterPackForAge(Age age);
    /// The offers on show, by age.
    std::vector<std::shared_ptr<StarterPack>> ActivePacks() const;
    std::shared_ptr<StarterPack> Pack(Age age) const;
    /// For the developer console, which resets the offers: every age's pack, and the offers on show.
    OrderedMap<Age, std::shared_ptr<StarterPack>>& DebugStarterPacks() { return starterPacks; }
    std::vector<Age>& DebugActiveStarterPacks() { return activeStarterPacks; }

    /// An offer came on show, also one restored at the start.
    Event<Age> StarterPackStarted;
    /// An offer left the show: all bought, or pushed out by newer ones.
    Event<Age> StarterPackFinished;

private:
    void OnCreate() override;
    void OnFirstFrame() override;

    void Start(StarterPack& pack);
    void OnBridgeEntered(const Ref<Bridge>& bridge);
    void OnPurchased(const Vandrel::Payments::PurchaseArgs& purchase);
    void PayOut(const Vandrel::Payments::PurchaseArgs& purchase, Age age, OfferType type);
    void Trim();

    Asset<StarterPacksConfig> config;
    OrderedMap<Age, std::shared_ptr<StarterPack>> starterPacks;
    std::vector<Age> activeStarterPacks;
};

/// One product of an offer: its ape, what it holds and its price.
class StarterPackOffer : public Component {
public:
    static void Describe(Fields<StarterPackOffer>& fields);

    void SetData(std::shared_ptr<StarterPacksController::StarterPack> pack);
    const std::string& ProductId() const;
    bool IsBought() const;

    Event<> Bought;

private:
    void OnCreate() override;
    /// Two currencies stand as a pair, three and four have layouts of their own, and the first age's cheap pack shows
    /// its currency and experience by themselves.
    void ShowContents(const std::vector<Price::Entry>& contents);
    void RefreshPrice();
    void OnClick();

    Ref<Image> apeImage;
    Ref<SceneObject> check;
    Ref<Button> buyButton;
    Ref<Label> priceText;
    Ref<RewardWidget> primalRewardWidget, primalRewardExpWidget;
    std::vector<Ref<RewardWidget>> twoResRewardWidgets, threeResRewardWidgets, itemsRewardWidgets;
    Ref<SceneObject> threeResListGo, fourResListGo;
    OfferType offerType = OfferType::Cheap;

    std::shared_ptr<StarterPacksController::StarterPack> starterPack;
};

/// An age's offer: its two products and its countdown. It closes itself once the offer needs nothing more.
class StarterPackWindow : public AWindow, public Singleton<StarterPackWindow> {
public:
    static void Describe(Fields<StarterPackWindow>& fields);

    void Open(Age age);
    Age ShownAge() const { return age; }

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void CheckCompletion();

    Ref<Label> timerText;
    Ref<StarterPackOffer> cheapOffer, coolOffer;
    Age age{};
};

/// The head-up display's button of one offer, with its countdown.
class StarterPackButton : public Component {
public:
    static void Describe(Fields<StarterPackButton>& fields);

    void SetData(Age age);

private:
    void OnCreate() override;
    void OnFrame() override;

    Ref<Label> timerText;
    Ref<Image> apeImage;
    Ref<Button> button;
    Age age{};
};

/// Keeps a button on the head-up display for each offer on show.
class StarterPackButtonsHandler : public Component {
public:
    static void Describe(Fields<StarterPackButtonsHandler>& fields);

private:
    void OnFirstFrame() override;
    void Add(Age age);
    void Remove(Age age);

    Prefab<StarterPackButton> buttonTemplate;
    OrderedMap<Age, Ref<StarterPackButton>> currentButtons;
};
