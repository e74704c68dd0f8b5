/*
 * Runs starter pack offers for the game's ages, from start through purchase to delivery. The
 * controller builds one pack per configured age over saved flags, keeps the list of active ages
 * and raises events as packs join or leave it. Entering a bridge can start a pack. A confirmed
 * purchase marks the matching offers bought and then delivers currencies and items once. The
 * window and the buttons hold an age or a shared pack and read its state from there, so the
 * controller must be created before any of them is filled.
 */
#include "game/shop/starter/StarterPacks.h"

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/data/Checker.h"
#include "engine/data/Operations.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/age/Offers.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/core/unlocks/AUnlockCondition.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/Item.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWidget.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/services/local/Catalogue.h"
#include "game/shop/store/StoreFront.h"
#include "game/shop/vip/VipBalance.h"
#include "game/world/bridges/Bridge.h"

using namespace Vandrel::Payments;
using StarterPack = StarterPacksController::StarterPack;

namespace {

/// At most this many offers are on show; older ones wait for a later start.
constexpr std::size_t maxActiveOffers = 2;
// Counted in frames, not seconds: the countdown texts are rewritten on frames 0, 30, 60 and so on,
// so the refresh rate follows the frame rate.
constexpr int framesPerCountdown = 30;

/// The kind and set of each of the four items that a pack holds.
struct PackItem {
    ItemType type;
    ItemSetTag setTag;
};

// The slot number is cast straight to ItemType, so this relies on the values 0 to 3 of that enum.
// Two ages differ: slot 0 of IceAge is Economical, and slot 3 of StoneAge becomes an Economical
// Weapon. Every other slot is Battle. PayOut and the offer's preview both use this table, so what
// is shown matches what is given.
std::array<PackItem, 4> PackItems(Age age) {
    std::array<PackItem, 4> items{};
    for (int slot = 0; slot < 4; ++slot) {
        const bool isStoneShield = age == Age::StoneAge && slot == 3;
        const bool isEconomical = (age == Age::IceAge && slot == 0) || isStoneShield;
        items[slot] = {isStoneShield ? ItemType::Weapon : static_cast<ItemType>(slot),
                       isEconomical ? ItemSetTag::Economical : ItemSetTag::Battle};
    }
    return items;
}

/// What a product brings besides its items: the currencies, then its VIP experience.
Price Contents(Age age, OfferType type, const std::string& productId) {
    // Used for display. PayOut reads the currencies by themselves, without this Vip entry. The
    // number of entries here also decides which layout ShowContents picks.
    return Balance::Offers::GetStarterPackCurrenciesRewards(age, type)
           + Price(Currency::Vip, VipBalance::GetExpForIap(productId));
}

} // namespace

void StarterPacksConfig::StarterPackData::Describe(Fields<StarterPacksConfig::StarterPackData>& fields) {
    fields.Optional("cheapApeIcon", &StarterPacksConfig::StarterPackData::cheapApeIcon);
    fields.Optional("coolApeIcon", &StarterPacksConfig::StarterPackData::coolApeIcon);
    fields.Required("cheapProductId", &StarterPacksConfig::StarterPackData::cheapProductId);
    // A pack may leave this empty. It then has one offer, and IsComplete and the window both treat
    // the cool one as absent.
    fields.Optional("coolProductId", &StarterPacksConfig::StarterPackData::coolProductId);
}

REGISTER_TYPE(StarterPacksConfig) {
    fields.Required("starterPacksData", &StarterPacksConfig::starterPacksData);
    // A product that the stores do not sell would leave its pack without a price.
    fields.Rule([](const StarterPacksConfig& config, const Checker& checker) {
        const Asset<Catalogue> catalogue = Catalogue::Get();
        for (const auto& [age, pack] : config.starterPacksData)
            for (const std::string& product : {pack.cheapProductId, pack.coolProductId})
                if (!product.empty() && !catalogue->products.Contains(product))
                    checker.Fault(fmt::format("the {} pack's product '{}' is not in the catalogue", age, product));
    });
}

// The cool offer counts only where it can be bought. For PrimalAge, or with an empty cool id, the
// cheap purchase alone completes the pack; otherwise both flags must be set.
bool StarterPack::IsComplete() const {
    return isBoughtCheap.Value() && (age == Age::PrimalAge || productIdCool.empty() || isBoughtCool.Value());
}

bool StarterPack::IsBought(OfferType type) const {
    return (type == OfferType::Cool ? isBoughtCool : isBoughtCheap).Value();
}

const std::string& StarterPack::ProductId(OfferType type) const {
    return type == OfferType::Cool ? productIdCool : productIdCheap;
}

// Computes the time left from the saved start, so it goes on counting while the game is closed.
// With a duration of 3600 seconds and 600 elapsed, it formats 3000. At zero or below it returns
// the localized text of endedKey. It changes no state, so running out does not take the pack off
// show here.
std::string StarterPack::CountdownText(std::string_view endedKey) const {
    const double elapsed = Clock::SecondsBetween(offerStartTime.Value(), Clock::UtcNow());
    const double remaining = Balance::Offers::OfferDuration - elapsed;
    if (remaining > 0)
        return Tools::SpriteTag("Timer") + TimeUtility::GetMSString(remaining);
    return TMPLocalizeTextStyle::GetLocalizedString(endedKey);
}

REGISTER_COMPONENT(StarterPacksController) {
    fields.Required("config", &StarterPacksController::config);
}

// For the developer, as a port would ask.
REGISTER_OPERATIONS(StarterPacksController) {
    operations.Add("TryStartStarterPackForAge", &StarterPacksController::TryStartStarterPackForAge, {"age"});
}

void StarterPacksController::OnCreate() {
    Service<StarterPacksController>::Replace(this);
    for (const auto& [age, data] : config->starterPacksData) {
        // The enumerator's name becomes part of the save keys. Renaming an Age value would detach
        // players' saved flags and start times from their pack.
        const std::string name(EnumName(age));
        auto pack = std::make_shared<StarterPack>();
        pack->age = age;
        pack->isBoughtCheap = SavedBool(fmt::format("starterpack{}isboughtcheap", name));
        pack->isBoughtCool = SavedBool(fmt::format("starterpack{}isboughtcool", name));
        pack->isStartedOffer = SavedBool(fmt::format("starterpack{}isstartedoffer", name));
        pack->offerStartTime = SavedLong(fmt::format("starterpack{}offerstarttime", name), 0, Stamp(0));
        pack->productIdCheap = data.cheapProductId;
        pack->productIdCool = data.coolProductId;
        starterPacks.Set(age, std::move(pack));
    }
    // Restored before anything's first frame, so that the buttons find them at their start.
    for (const auto& [age, pack] : starterPacks)
        if (pack->isStartedOffer.Value() && !pack->IsComplete()) {
            // Goes in by the order of the map, not by start time. Trim sorts the list only when it
            // is over the limit.
            activeStarterPacks.push_back(age);
            StarterPackStarted.Raise(age);
        }
    // A pack pushed out earlier keeps its started flag, so more than two can be restored here. It
    // can also return to show at a later start, once a newer pack has been completed.
    Trim();
}

void StarterPacksController::OnFirstFrame() {
    Bridge::AnyPlayerEntered->Subscribe(this, &StarterPacksController::OnBridgeEntered);
    StoreFront::Follow(this, [] {}, [this](const PurchaseArgs& purchase) { OnPurchased(purchase); });
}

std::vector<std::shared_ptr<StarterPack>> StarterPacksController::ActivePacks() const {
    std::vector<std::shared_ptr<StarterPack>> packs;
    // The result follows the order of the active list. At is used without a check because an age
    // enters that list only if it has an entry in starterPacks.
    for (const Age age : activeStarterPacks)
        packs.push_back(starterPacks.At(age));
    return packs;
}

// Gives null for an age that the config has no pack for, so callers that take an arbitrary age
// must check.
std::shared_ptr<StarterPack> StarterPacksController::Pack(Age age) const {
    const auto* pack = starterPacks.Find(age);
    return pack ? *pack : nullptr;
}

// Returns true only when this call started the pack. The started flag stays set after a pack is
// completed or pushed out, so a second call for the same age returns false.
bool StarterPacksController::TryStartStarterPackForAge(Age age) {
    Log::Info("[StarterPacks] TryStartStarterPackForAge called for age={}", age);
    // This exclusion belongs to this entry point. OnBridgeEntered calls Start directly and does
    // not pass through it.
    if (age == Age::MedievalAge) {
        Log::Info("[StarterPacks] Skip: MedievalAge");
        return false;
    }
    const std::shared_ptr<StarterPack> pack = Pack(age);
    if (!pack || pack->isStartedOffer.Value()) {
        Log::Info("[StarterPacks] Not started: either not found in dictionary or already started.");
        return false;
    }
    Log::Info("[StarterPacks] Found starterPack and not started yet. Starting...");
    Start(*pack);
    return true;
}

// Expects a pack that has not been started, which both callers check. The flag, the start time and
// the list entry are set before the event, because a listening button reads the countdown at once
// and would otherwise count from the old start time.
void StarterPacksController::Start(StarterPack& pack) {
    pack.isStartedOffer.SetValue(true);
    pack.offerStartTime.SetValue(Clock::UtcNow());
    activeStarterPacks.push_back(pack.age);
    StarterPackStarted.Raise(pack.age);
    // The window may not exist, and the offer starts regardless.
    if (const Ref<StarterPackWindow> window = StarterPackWindow::Instance())
        window->Open(pack.age);
    // Runs last, so a third offer is announced first and then the oldest one is removed. The new
    // pack has the latest start time and so normally survives.
    Trim();
}

void StarterPacksController::OnBridgeEntered(const Ref<Bridge>& bridge) {
    for (const std::shared_ptr<AUnlockCondition>& condition : bridge->UnlockConditions()) {
        // Conditions that do not depend on an age give no value and are skipped.
        const std::optional<Age> age = condition->RequiredAge();
        if (!age)
            continue;
        if (const std::shared_ptr<StarterPack> pack = Pack(*age); pack && !pack->isStartedOffer.Value()) {
            Start(*pack);
            // One entry to a bridge starts at most one pack, the first in the order of its
            // conditions. A later entry can start the next.
            return;
        }
    }
}

void StarterPacksController::Trim() {
    if (activeStarterPacks.size() <= maxActiveOffers)
        return;
    // Newest first. With start times 100, 300 and 200, the order becomes 300, 200, 100, and the
    // pack from 100 is pushed out.
    std::ranges::stable_sort(activeStarterPacks, std::greater{},
                             [this](Age age) { return starterPacks.At(age)->offerStartTime.Value(); });
    // The ages are copied out before the list shrinks, and the events come after it, so a listener
    // that asks for the active packs already sees the final list.
    const std::vector<Age> pushedOut(activeStarterPacks.begin() + maxActiveOffers, activeStarterPacks.end());
    activeStarterPacks.resize(maxActiveOffers);
    // Finished here means off show, not complete. The button goes away, while an open window
    // stays, since it closes only on a complete pack.
    for (const Age age : pushedOut)
        StarterPackFinished.Raise(age);
}

// Works in two passes. The first looks through the packs on show and marks each unbought offer
// that has this product, as several packs may share one id. The second is reached only if nothing
// was marked, and searches all packs. Either way there is at most one payout per call.
void StarterPacksController::OnPurchased(const PurchaseArgs& purchase) {
    const std::string& productId = purchase.confirmedPayment.productId;
    struct Noted {
        Age age;
        OfferType type;
        Ticks startTime;
    };
    std::vector<Noted> noted;
    std::vector<Age> finished;
    for (const Age age : activeStarterPacks) {
        StarterPack& pack = *starterPacks.At(age);
        for (const OfferType type : {OfferType::Cheap, OfferType::Cool}) {
            // An offer already bought is not marked again. If no other active offer matches, the
            // purchase falls through to the search over all packs.
            if (pack.ProductId(type) != productId || pack.IsBought(type))
                continue;
            (type == OfferType::Cool ? pack.isBoughtCool : pack.isBoughtCheap).SetValue(true);
            noted.push_back({age, type, pack.offerStartTime.Value()});
            // Finished ages are gathered and erased after the loop, because erasing from
            // activeStarterPacks here would invalidate the iteration.
            if (pack.IsComplete())
                finished.push_back(age);
            // One purchase marks at most one offer of a pack, even if both its offers had the same
            // id. Cheap is tried first.
            break;
        }
    }
    for (const Age age : finished) {
        std::erase(activeStarterPacks, age);
        StarterPackFinished.Raise(age);
    }
    if (!noted.empty()) {
        // When several packs were marked, the one started last decides the contents. With starts
        // of 100 and 300, the pack from 300 is paid out.
        const Noted& newest = *std::ranges::max_element(noted, {}, &Noted::startTime);
        PayOut(purchase, newest.age, newest.type);
        return;
    }
    // Paid for all the same, though its offer is off show: pushed out, cleared by a prestige, or never started here.
    for (const auto& [age, pack] : starterPacks)
        for (const OfferType type : {OfferType::Cheap, OfferType::Cool})
            if (pack->ProductId(type) == productId) {
                // The first match in map order is used, and cheap is tried before cool within a
                // pack.
                PayOut(purchase, age, type);
                return;
            }
}

void StarterPacksController::PayOut(const PurchaseArgs& purchase, Age age, OfferType type) {
    const Price currencies = Balance::Offers::GetStarterPackCurrenciesRewards(age, type);
    const int count = Balance::Offers::GetStarterPackItemsAmount(age, type);
    // Filled by the first callback and read by the second. Both capture the locals by reference,
    // so they must have run by the time PayOut returns.
    std::vector<std::shared_ptr<Item>> items;
    StoreFront::Deliver(
        purchase,
        [&] {
            Bag& bag = *Bag::Instance();
            bag.RewardPrice(currencies);
            // A pack without items still gives its currencies; the list stays empty and the reward
            // window gets no item entries.
            if (count <= 0)
                return;
            for (const PackItem& kind : PackItems(age)) {
                std::shared_ptr<Item> item;
                // Each copy is created in the bag, but only the last is kept for display, together
                // with the count. With a count of 3, the four kinds make 12 items and four entries
                // in the reward window.
                for (int i = 0; i < count; ++i)
                    item = bag.CreateItem(kind.type, age, kind.setTag, 0, 0);
                items.push_back(item);
            }
        },
        [&] {
            for (const auto& [currency, amount] : currencies)
                RewardWindow::Instance()->SetRewardInfo(std::make_shared<CurrencyRewardInfo>(Price(currency, amount)));
            for (const std::shared_ptr<Item>& item : items)
                RewardWindow::Instance()->SetRewardInfo(std::make_shared<MultipleItemRewardInfo>(item, count));
            RewardWindow::Instance()->Open();
        });
}

REGISTER_COMPONENT(StarterPackOffer) {
    fields.Required("apeImage", &StarterPackOffer::apeImage);
    fields.Required("check", &StarterPackOffer::check);
    fields.Required("buyButton", &StarterPackOffer::buyButton);
    fields.Required("priceText", &StarterPackOffer::priceText);
    fields.Optional("primalRewardWidget", &StarterPackOffer::primalRewardWidget);
    fields.Optional("primalRewardExpWidget", &StarterPackOffer::primalRewardExpWidget);
    fields.Required("twoResRewardWidgets", &StarterPackOffer::twoResRewardWidgets);
    fields.Optional("threeResListGo", &StarterPackOffer::threeResListGo);
    fields.Optional("fourResListGo", &StarterPackOffer::fourResListGo);
    fields.Optional("threeResRewardWidgets", &StarterPackOffer::threeResRewardWidgets);
    fields.Required("itemsRewardWidgets", &StarterPackOffer::itemsRewardWidgets);
    fields.Optional("offerType", &StarterPackOffer::offerType);
}

void StarterPackOffer::OnCreate() {
    buyButton->Clicked.Subscribe(this, &StarterPackOffer::OnClick);
    StoreFront::Follow(
        this, [this] { RefreshPrice(); },
        [this](const PurchaseArgs& purchase) {
            // The subscription is made before any pack is assigned, so a purchase may arrive while
            // there is none. The null check must come first, since ProductId dereferences the
            // pack.
            if (!starterPack || purchase.confirmedPayment.productId != ProductId())
                return;
            Bought.Raise();
            buyButton->Object().SetActive(false);
            check->SetActive(true);
        });
}

const std::string& StarterPackOffer::ProductId() const {
    return starterPack->ProductId(offerType);
}

bool StarterPackOffer::IsBought() const {
    return starterPack && starterPack->IsBought(offerType);
}

// Can be called again with another pack, so it sets both the visible and the hidden state of each
// part instead of relying on what the last pack left.
void StarterPackOffer::SetData(std::shared_ptr<StarterPack> pack) {
    starterPack = std::move(pack);
    const Age age = starterPack->age;
    const StarterPacksConfig::StarterPackData* data = StarterPacksController::Instance()->Config().TryGetAgeData(age);
    if (!data)
        return;
    apeImage->SetSprite(offerType == OfferType::Cool ? data->coolApeIcon : data->cheapApeIcon);
    buyButton->Object().SetActive(!IsBought());
    check->SetActive(IsBought());

    ShowContents(Contents(age, offerType, ProductId()).Values());
    const int count = Balance::Offers::GetStarterPackItemsAmount(age, offerType);
    const std::array<PackItem, 4> kinds = PackItems(age);
    for (std::size_t i = 0; i < itemsRewardWidgets.size(); ++i) {
        // Hides the whole row when the pack has no items, and any widgets beyond the four kinds.
        itemsRewardWidgets[i]->Object().SetActive(count > 0 && i < kinds.size());
        if (count > 0 && i < kinds.size()) {
            // Built directly, not through Bag::CreateItem as in PayOut, because it serves only to
            // draw the widget.
            const auto preview = std::make_shared<Item>(0, kinds[i].type, age, kinds[i].setTag, 0, 0);
            preview->Initialize();
            itemsRewardWidgets[i]->SetMultipleItems(preview, count);
        }
    }
    RefreshPrice();
}

// Picks a layout by age and by the number of entries, after hiding everything. The widget names do
// not match the counts: three entries go into twoResRewardWidgets, and four into
// threeResRewardWidgets.
void StarterPackOffer::ShowContents(const std::vector<Price::Entry>& contents) {
    // An index past the end hides its widget, so a layout can have more widgets than there are
    // entries.
    const auto show = [&](const Ref<RewardWidget>& widget, std::size_t index) {
        const bool isShown = index < contents.size();
        widget->Object().SetActive(isShown);
        if (isShown)
            widget->SetCurrencies(contents[index].first, contents[index].second);
    };
    // Missing optional widgets are left out, and the rest move up. With only primalRewardExpWidget
    // set, it shows entry 0.
    std::vector<Ref<RewardWidget>> primalWidgets;
    for (const Ref<RewardWidget>& widget : {primalRewardWidget, primalRewardExpWidget})
        if (widget)
            primalWidgets.push_back(widget);
    // Clears what an earlier pack may have shown. The branches below only switch on the widgets of
    // their own layout.
    for (const auto* widgets : {&twoResRewardWidgets, &threeResRewardWidgets, &primalWidgets})
        for (const Ref<RewardWidget>& widget : *widgets)
            widget->Object().SetActive(false);
    for (const Ref<SceneObject>& list : {threeResListGo, fourResListGo})
        if (list)
            list->SetActive(false);

    // In this age only the cheap offer shows contents; for the cool one everything stays hidden.
    if (starterPack->age <= Age::PrimalAge) {
        if (offerType == OfferType::Cheap)
            for (std::size_t i = 0; i < primalWidgets.size(); ++i)
                show(primalWidgets[i], i);
    } else if (contents.size() == 3 && threeResListGo) {
        threeResListGo->SetActive(true);
        if (twoResRewardWidgets.size() >= 3)
            for (std::size_t i = 0; i < 3; ++i)
                show(twoResRewardWidgets[i], i);
    } else if (contents.size() == 4 && fourResListGo) {
        fourResListGo->SetActive(true);
        if (threeResRewardWidgets.size() >= 4)
            for (std::size_t i = 0; i < 4; ++i)
                show(threeResRewardWidgets[i], i);
    } else {
        // Takes every other count, and also three or four entries when their list object is not
        // set. Two entries with three widgets hide the third; entries beyond the last widget are
        // not shown.
        for (std::size_t i = 0; i < twoResRewardWidgets.size(); ++i)
            show(twoResRewardWidgets[i], i);
    }
}

void StarterPackOffer::RefreshPrice() {
    if (!starterPack)
        return priceText->SetText("");
    // The text shows ERROR when the store front has no price for the product. The callback given
    // to Follow runs this method again, so the text can be replaced later.
    priceText->SetText(StoreFront::PriceOf(ProductId()).value_or("ERROR"));
}

void StarterPackOffer::OnClick() {
    // Only asks for the purchase. The button and the check mark change when the confirmed purchase
    // comes back through the callback in OnCreate.
    if (starterPack && !IsBought())
        StoreFront::Buy(ProductId());
}

REGISTER_COMPONENT(StarterPackWindow) {
    fields.Base<AWindow>();
    fields.Required("timerText", &StarterPackWindow::timerText);
    fields.Required("cheapOffer", &StarterPackWindow::cheapOffer);
    fields.Required("coolOffer", &StarterPackWindow::coolOffer);
}

void StarterPackWindow::OnAwake() {
    Service<StarterPackWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    cheapOffer->Bought.Subscribe(this, &StarterPackWindow::CheckCompletion);
    coolOffer->Bought.Subscribe(this, &StarterPackWindow::CheckCompletion);
}

void StarterPackWindow::OnStart() {
    // The controller raises this after setting the bought flags, so the check sees a completed
    // pack even if the offer's own Bought event came before them.
    if (const Ref<StarterPacksController> controller = StarterPacksController::Instance())
        controller->StarterPackFinished.Subscribe(this, [this](Age) { CheckCompletion(); });
}

void StarterPackWindow::Open(Age shownAge) {
    const std::shared_ptr<StarterPack> pack = StarterPacksController::Instance()->Pack(shownAge);
    if (!pack)
        return;
    age = shownAge;
    Log::Info("[StarterPackWindow] Open for age={}. BoughtCheap={}, BoughtCool={}", age, pack->isBoughtCheap.Value(),
              pack->isBoughtCool.Value());
    AWindow::Open();
    cheapOffer->SetData(pack);
    // Must agree with IsComplete about when a cool offer exists. If one were hidden here but still
    // required there, the window would not close after the cheap purchase.
    const bool hasCool = age > Age::PrimalAge && !pack->productIdCool.empty();
    coolOffer->Object().SetActive(hasCool);
    if (hasCool) {
        coolOffer->SetData(pack);
        Log::Info("[StarterPackWindow] Cool offer shown");
    } else {
        Log::Info("[StarterPackWindow] Cool offer hidden for PrimalAge or below");
    }
    timerText->SetText(pack->CountdownText("Ends_Soon"));
}

// Looks only at the age on show, so events from other packs do no harm. A pack that is pushed out
// while incomplete leaves the window open.
void StarterPackWindow::CheckCompletion() {
    const std::shared_ptr<StarterPack> pack = StarterPacksController::Instance()->Pack(age);
    if (IsVisible() && pack && pack->IsComplete())
        Close();
}

void StarterPackWindow::OnUpdate() {
    if (!IsVisible() || Time::FrameCount() % framesPerCountdown != 0)
        return;
    if (const std::shared_ptr<StarterPack> pack = StarterPacksController::Instance()->Pack(age))
        timerText->SetText(pack->CountdownText("Ends_Soon"));
}

REGISTER_COMPONENT(StarterPackButton) {
    fields.Required("timerText", &StarterPackButton::timerText);
    fields.Required("apeImage", &StarterPackButton::apeImage);
    fields.Required("button", &StarterPackButton::button);
}

void StarterPackButton::OnCreate() {
    // The age is read at the click, not at the subscription, so SetData may set it afterwards.
    button->Clicked.Subscribe(this, [this] { StarterPackWindow::Instance()->Open(age); });
}

void StarterPackButton::SetData(Age shownAge) {
    age = shownAge;
    if (const auto* data = StarterPacksController::Instance()->Config().TryGetAgeData(age))
        apeImage->SetSprite(data->coolApeIcon);
    // Dereferences the pack without a check, so the age must be one the controller knows. Add gets
    // its ages from the controller's events and active list, which meet this.
    timerText->SetText(StarterPacksController::Instance()->Pack(age)->CountdownText("ui.ends_soon"));
}

void StarterPackButton::OnFrame() {
    if (Time::FrameCount() % framesPerCountdown == 0)
        if (const std::shared_ptr<StarterPack> pack = StarterPacksController::Instance()->Pack(age))
            timerText->SetText(pack->CountdownText("ui.ends_soon"));
}

REGISTER_COMPONENT(StarterPackButtonsHandler) {
    fields.Required("buttonTemplate", &StarterPackButtonsHandler::buttonTemplate);
}

void StarterPackButtonsHandler::OnFirstFrame() {
    const Ref<StarterPacksController> controller = StarterPacksController::Instance();
    if (!controller)
        return;
    controller->StarterPackStarted.Subscribe(this, &StarterPackButtonsHandler::Add);
    controller->StarterPackFinished.Subscribe(this, &StarterPackButtonsHandler::Remove);
    // Packs restored from the save were announced before this subscription, so they are read from
    // the list instead.
    for (const std::shared_ptr<StarterPack>& pack : controller->ActivePacks())
        Add(pack->age);
}

void StarterPackButtonsHandler::Add(Age age) {
    // Keeps one button per age, even if the same age comes both from the list and from an event.
    if (currentButtons.Find(age))
        return;
    const Ref<StarterPackButton> button = buttonTemplate.Instantiate({.parent = &Object()});
    button->SetData(age);
    currentButtons.Set(age, button);
}

void StarterPackButtonsHandler::Remove(Age age) {
    if (const Ref<StarterPackButton>* button = currentButtons.Find(age)) {
        // The button may already have been destroyed elsewhere. Its entry is removed all the same,
        // or Add would refuse that age later.
        if (*button)
            (*button)->Object().Destroy();
        currentButtons.Remove(age);
    }
}
