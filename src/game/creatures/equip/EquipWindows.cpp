/*
 * Runs the windows where the player views, upgrades, refunds and equips a glove, a ring or an
 * elementie, and the cards for the worn item slots. SetData fills the fixed texts, then
 * RefreshDynamicViews draws whatever an upgrade, refund or equip can alter. While open, a window
 * also redraws on wallet changes, through a subscription made in OnOpen and cancelled in OnClose.
 * Gloves and rings share one template; elementies have their own window, built around team slots
 * instead of item slots. The item windows and slot cards both unlock a slot by EmblemCondition.
 */
#include "game/creatures/equip/EquipWindows.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/ElementieBalance.h"
#include "game/balance/hero/EquipmentBalance.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/creatures/dismantle/DismantleWindows.h"
#include "game/creatures/equip/HeroInventoryWindow.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/elementies/ElementieCards.h"
#include "game/economy/equipment/ItemSmallCard.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/ItemsHolder.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/camera/CameraStateController.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/shop/market/GoblinsMarketBuilding.h"
#include "game/ui/widgets/NotificationTag.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

// Rich-text colour for the value that an upgrade would bring.
constexpr const char* gainColor = "#30D05D";

// Dereferences the instance straight away, so the inventory must exist before any window here is
// used.
Inventory& Purse() {
    return *Inventory::Instance();
}

/// "now > <color>next</color>", or only "now" at the cap.
std::string Change(const std::string& now, const std::string& next, bool isAtCap, std::string_view prefix = "") {
    if (isAtCap)
        return fmt::format("{}{}", prefix, now);
    // The prefix goes on both sides: "10", "12" and "+" give "+10 > +12", with the second part
    // coloured.
    return fmt::format("{}{} > <color={}>{}{}</color>", prefix, now, gainColor, prefix, next);
}

/// A floor without a market counts as one without a built market.
bool IsGoblinsMarketBuilt() {
    const Ref<GoblinsMarketBuilding> market = GoblinsMarketBuilding::Instance(0);
    return market && market->IsBuilt();
}

/// A grade past the rarities shows as its number.
std::string RarityName(int grade) {
    if (grade > static_cast<int>(ItemRarity::Max))
        return std::to_string(grade);
    // The key is built from the enumerator's name, so Uncommon looks up "Hero_Rarity_Uncommon". A
    // renamed or added rarity needs a matching localization key.
    return TMPLocalizeTextStyle::GetLocalizedString(fmt::format("Hero_Rarity_{}", EnumName(ItemRarity(grade))));
}

// Above level 1 the button leads to a reset, which needs no market; at level 1 it leads to a
// dismantle, which does. The limit has to agree with the one by which OpenTakeBackWindow picks its
// window.
void ShowRefundButton(Button& button, TMPLocalizeTextStyle& text, int level) {
    button.SetInteractable(IsGoblinsMarketBuilt() || level > 1);
    text.SetKey(level > 1 ? "Hero_Refund" : "Hero_Disenchant");
}

} // namespace

EmblemCondition EmblemCondition::Of(KorvathItemType type) {
    const EmblemBossID condition = KorvathBalance::GetEquipmentItemSlotCondition(type);
    const KorvCurrencies emblem = KorvathBalance::elementsEmblems.At(condition.elementType);
    // The index counts from zero, so index 0 asks for one emblem and index 2 for three. The owned
    // count is a snapshot, which is why callers ask for a new condition each time.
    return {condition.elementType, Purse().GetCurrency(emblem), static_cast<double>(condition.index + 1)};
}

void AEquipWindow::Describe(Fields<AEquipWindow>& fields) {
    fields.Base<AWindow>();
    // Optional, so both kinds of window test the icon before switching it.
    fields.Optional("equippedIcon", &AEquipWindow::equippedIcon);
    fields.Required("rarityFrameImage", &AEquipWindow::rarityFrameImage);
    fields.Required("rarityText", &AEquipWindow::rarityText);
    fields.Required("descriptionText", &AEquipWindow::descriptionText);
    fields.Required("upgradeButton", &AEquipWindow::upgradeButton);
    fields.Required("upgradeButtonText", &AEquipWindow::upgradeButtonText);
    fields.Required("refundButton", &AEquipWindow::refundButton);
    fields.Required("refundButtonText", &AEquipWindow::refundButtonText);
    fields.Required("equipButton", &AEquipWindow::equipButton);
    fields.Required("equipButtonText", &AEquipWindow::equipButtonText);
}

template <class T>
void AEquipItemWindow<T>::Describe(Fields<AEquipItemWindow>& fields) {
    fields.template Base<AEquipWindow>();
    fields.Required("itemCard", &AEquipItemWindow::itemCard);
}

template <class T>
void AEquipItemWindow<T>::OnAwake() {
    // Clicks are subscribed once here and stay for the window's life; the wallet, by contrast, is
    // followed just while the window is open.
    AWindow::OnAwake();
    upgradeButton->OnClick().Subscribe(this, &AEquipItemWindow::OnUpgradeClicked);
    refundButton->Clicked.Subscribe(this, &AEquipItemWindow::OnRefundClicked);
    equipButton->Clicked.Subscribe(this, &AEquipItemWindow::OnEquipClicked);
}

template <class T>
void AEquipItemWindow<T>::OnOpen() {
    // Cancelled first, so opening twice without a close between doesn't leave two subscriptions.
    walletChanged.Cancel();
    walletChanged = Purse().WalletChanged.Subscribe(this, [this] {
        // The window can be opened before SetData has given it an item.
        if (item)
            RefreshDynamicViews();
    });
}

template <class T>
void AEquipItemWindow<T>::OnClose() {
    // The list behind may show an old level or worn mark after changes made here. The tab is not
    // always set.
    if (itemsTab)
        itemsTab->Refresh();
    walletChanged.Cancel();
}

// The item must not be null, as it is read at once. Colour, rarity and description are set just
// here because upgrading and equipping leave them alone.
template <class T>
void AEquipItemWindow<T>::SetData(std::shared_ptr<T> shown) {
    item = std::move(shown);
    rarityFrameImage->SetColor(RarityColorData::Get()->GetRarityColor(item->rarity));
    rarityText->SetText(RarityName(static_cast<int>(item->rarity)));
    descriptionText->SetText(item->Description());
    RefreshDynamicViews();
}

template <class T>
void AEquipItemWindow<T>::RefreshDynamicViews() {
    itemCard->SetData(item);
    ShowRefundButton(*refundButton, *refundButtonText, item->Level());
    RefreshEquipButton();
    RefreshUpgradeButton();
}

template <class T>
void AEquipItemWindow<T>::RefreshUpgradeButton() {
    // Returns before the price is asked for, as there is no next level to price.
    if (item->IsMaxLevel()) {
        upgradeButtonText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl"));
        upgradeButton->SetInteractable(false);
        return;
    }
    const double price = item->GetPriceByNextLevel();
    const KorvCurrencies main = item->GetPriceCurrency(), universal = KorvathBalance::GetUniversal(item->elementType);
    // With a price of 100, 30 of the main coin and 80 universal, variant A shows both icons and
    // 110/100, while the other variants show the universal icon and 80/100. Once the main coin
    // alone covers the price, the universal one is left out in every variant.
    if (item->IsCanBeBoughtForMain())
        upgradeButtonText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(main),
                                               Tools::FormatNumber(Purse().GetCurrency(main)),
                                               Tools::FormatNumber(price)));
    else if (ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) != ABTestsVariants::A)
        upgradeButtonText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(universal), Purse().GetCurrency(universal),
                                               Tools::FormatNumber(price)));
    else
        upgradeButtonText->SetText(
            fmt::format("{}{}{}/{}", Tools::SpriteTag(universal), Tools::SpriteTag(main),
                        Tools::FormatNumber(Purse().GetCurrency(universal) + Purse().GetCurrency(main)),
                        Tools::FormatNumber(price)));
    // The state shows whether the price can be met, but the button stays clickable when it can't,
    // because the click then leads to the shortfall offers.
    upgradeButton->SetState(item->IsCanBeBought());
    // Also undoes the false set for an item at max level, since the same window is reused from
    // item to item.
    upgradeButton->SetInteractable(true);
}

template <class T>
void AEquipItemWindow<T>::RefreshEquipButton() {
    const Ref<ItemsHolder> holder = ItemsHolder::Instance();
    // Compares pointers, so a second item with the same type, rarity and element doesn't count as
    // worn. Without a holder nothing is worn and the button below is off.
    const bool isWorn = holder && holder->ActiveItem(item->korvathItemType) == item;
    equipButtonText->SetKey(isWorn ? "Unequip" : "Equip");
    // A locked slot still lets the click through when its emblems are there, because
    // OnEquipClicked unlocks it first.
    equipButton->SetInteractable(
        holder && (holder->IsUnlocked(item->korvathItemType) || EmblemCondition::Of(item->korvathItemType).IsMet()));
    if (equippedIcon)
        equippedIcon->SetActive(isWorn);
}

// Doesn't test for the max level itself; it relies on RefreshUpgradeButton having turned the
// button off there.
template <class T>
void AEquipItemWindow<T>::OnUpgradeClicked() {
    const double price = item->GetPriceByNextLevel();
    const KorvCurrencies main = item->GetPriceCurrency(), universal = KorvathBalance::GetUniversal(item->elementType);
    if (item->IsCanBeBoughtForMain()) {
        {
            // Keeps payment and level in one batch, which ends before the redraw.
            const Preferences::Batch batch;
            Purse().SubCurrency(main, price);
            item->SetLevel(item->Level() + 1);
        }
        // A redraw set off by the payment would still see the old level, so the view is drawn
        // again once both steps are done.
        RefreshDynamicViews();
    } else if (item->IsCanBeBought()) {
        // With a price of 100 and 30 of the main coin, the shortfall is 70, and confirming takes
        // 30 main and 70 universal. The lower bound keeps the shortfall from going negative.
        const double owned = Purse().GetCurrency(main), shortfall = std::max(price - owned, 0.0);
        // Nothing is spent until the convert window runs this callback. The amounts are captured
        // by value, so what is taken is what that window was given, not a new reading of the
        // wallet.
        ConvertCoinsWindow::Instance()->SetData(shortfall, Purse().GetCurrency(universal), universal, main,
                                                {this, [this, owned, shortfall, main, universal] {
                                                     const Preferences::Batch batch;
                                                     Purse().SubCurrency(main, owned);
                                                     Purse().SubCurrency(universal, shortfall);
                                                     item->SetLevel(item->Level() + 1);
                                                     RefreshDynamicViews();
                                                 }});
        ConvertCoinsWindow::Instance()->Open();
    } else {
        // Reached when even both coins together don't cover the price.
        ShortfallOffers::Instance()->OpenNotEnough();
    }
}

template <class T>
void AEquipItemWindow<T>::OnRefundClicked() {
    // The cast goes up to the base class and shares ownership with item. A reset keeps this window
    // open and redraws it at level 1; a dismantle closes it, as its item is gone.
    OpenTakeBackWindow(std::static_pointer_cast<AEquipmentItem>(item), {this, [this] { RefreshDynamicViews(); }},
                       {this, [this] { Close(); }});
}

template <class T>
void AEquipItemWindow<T>::OnEquipClicked() {
    if (const Ref<ItemsHolder> holder = ItemsHolder::Instance()) {
        const KorvathItemType type = item->korvathItemType;
        // Comes before the toggle, so one click on a locked slot with enough emblems both unlocks
        // it and puts the item on.
        if (!holder->IsUnlocked(type) && EmblemCondition::Of(type).IsMet())
            holder->Unlock(type);
        // The same pointer test as in RefreshEquipButton, so the click does what the button's text
        // says.
        if (holder->ActiveItem(type) == item)
            holder->ClearItem(type);
        else
            holder->SetItem(item);
    }
    // Needed because equipping leaves the wallet alone, so no wallet change would bring a redraw.
    RefreshDynamicViews();
}

REGISTER_COMPONENT(EquipGloveItemWindow) {
    fields.Base<AEquipItemWindow<GloveItem>>();
    fields.Required("bonusDamageText", &EquipGloveItemWindow::bonusDamageText);
}

void EquipGloveItemWindow::OnAwake() {
    // Registered under the concrete type, as the shared template's OnAwake doesn't register the
    // window.
    Service<EquipGloveItemWindow>::Replace(this);
    AEquipItemWindow::OnAwake();
}

void EquipGloveItemWindow::RefreshDynamicViews() {
    AEquipItemWindow::RefreshDynamicViews();
    // Up to Uncommon a glove adds attack points; from Rare on it multiplies the attack.
    const bool isFactor = item->rarity > ItemRarity::Uncommon;
    // A factor of 1.25 is written as 25%, while 25 attack points are written as 25. Change adds
    // the plus sign.
    const auto written = [isFactor](double value) {
        return isFactor ? Tools::FormatNumber((value - 1) * 100) + "%" : Tools::FormatNumber(value);
    };
    // The next level's damage is asked for even at the cap, where Change leaves it out.
    bonusDamageText->SetText(Change(written(item->GetDamageByCurrentLevel()), written(item->GetDamageByNextLevel()),
                                    item->IsMaxLevel(), "+"));
}

REGISTER_COMPONENT(EquipRingItemWindow) {
    fields.Base<AEquipItemWindow<RingItem>>();
    fields.Required("elementiesBuffTitleText", &EquipRingItemWindow::elementiesBuffTitleText);
    fields.Required("elementiesBuffText", &EquipRingItemWindow::elementiesBuffText);
}

void EquipRingItemWindow::OnAwake() {
    Service<EquipRingItemWindow>::Replace(this);
    AEquipItemWindow::OnAwake();
}

void EquipRingItemWindow::RefreshDynamicViews() {
    AEquipItemWindow::RefreshDynamicViews();
    elementiesBuffTitleText->SetText(Tools::SpriteTag(item->elementType)
                                     + TMPLocalizeTextStyle::GetLocalizedString("Hero_Elementies_Buff"));
    // A buff of 1.2 is written as 20%, so a factor of 1 reads as 0%.
    const auto written = [](double buff) { return Tools::FormatNumber(buff * 100 - 100) + "%"; };
    // The next buff shows at the cap too.
    elementiesBuffText->SetText(Change(written(item->GetElementiesBuffByCurrentLevel()),
                                       written(item->GetElementiesBuffByNextLevel()), false, "+"));
}

REGISTER_COMPONENT(EquipElementyWindow) {
    fields.Base<AEquipWindow>();
    fields.Required("elementyCard", &EquipElementyWindow::elementyCard);
    fields.Required("attackText", &EquipElementyWindow::attackText);
    fields.Required("elementalAttackTitleText", &EquipElementyWindow::elementalAttackTitleText);
    fields.Required("elementalAttackText", &EquipElementyWindow::elementalAttackText);
}

void EquipElementyWindow::OnAwake() {
    Service<EquipElementyWindow>::Replace(this);
    // Subscribes its own handlers because this window derives straight from AEquipWindow and not
    // from the item template.
    AWindow::OnAwake();
    upgradeButton->OnClick().Subscribe(this, &EquipElementyWindow::OnUpgradeClicked);
    refundButton->Clicked.Subscribe(this, &EquipElementyWindow::OnRefundClicked);
    equipButton->Clicked.Subscribe(this, &EquipElementyWindow::OnEquipClicked);
}

void EquipElementyWindow::OnOpen() {
    // Drops an earlier subscription before making the new one, as the item windows do.
    walletChanged.Cancel();
    walletChanged = Purse().WalletChanged.Subscribe(this, [this] {
        // It may have been dismantled.
        if (elementy && Purse().ElementieItemList().contains(elementy->petId))
            RefreshDynamicViews();
    });
}

void EquipElementyWindow::OnClose() {
    walletChanged.Cancel();
    if (elementiesTab)
        elementiesTab->Refresh();
}

void EquipElementyWindow::SetData(std::shared_ptr<ElementieItem> shown) {
    // Read right below, so it must not be null.
    elementy = std::move(shown);
    // A tier past the last colour takes that one.
    rarityFrameImage->SetColor(RarityColorData::Get()->GetRarityColor(elementy->tier));
    // Tiers can go past the named rarities, in which case RarityName gives the number.
    rarityText->SetText(RarityName(static_cast<int>(elementy->tier)));
    descriptionText->SetText(elementy->Description());
    RefreshDynamicViews();
}

void EquipElementyWindow::RefreshDynamicViews() {
    elementyCard->SetData(elementy);
    ShowRefundButton(*refundButton, *refundButtonText, elementy->Level());

    const Ref<ElementieHolder> team = ElementieHolder::Instance();
    // Membership goes by petId, unlike worn items, which are compared by pointer.
    const bool isInTeam = team && team->IsPetAlreadyInActiveSlot(elementy->petId);
    equipButtonText->SetKey(isInTeam ? "Unequip" : "Equip");
    // A team member can always be taken out, but a newcomer needs an empty slot. Without a team
    // the button is off.
    equipButton->SetInteractable(team && (isInTeam || team->IsThereEmptySlot()));
    if (equippedIcon)
        equippedIcon->SetActive(isInTeam);

    // Found once, since the price and both damage texts depend on it.
    const bool isAtCap = elementy->IsMaxLevel();
    if (isAtCap) {
        upgradeButtonText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl"));
        upgradeButton->SetInteractable(false);
    } else {
        const KorvCurrencies currency = elementy->GetPriceCurrency();
        const double price = elementy->GetPriceByNextLevel();
        upgradeButton->SetInteractable(true);
        // One currency pays for an elementie, with no universal coin to fill a gap, so the state
        // follows that balance alone.
        upgradeButton->SetState(Purse().CanWaste(currency, price));
        upgradeButtonText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(currency),
                                               Tools::FormatNumber(Purse().GetCurrency(currency)),
                                               Tools::FormatNumber(price)));
    }

    const int level = elementy->Level();
    const double damage = KorvathBalance::CalculateDamageByTierAndElement(elementy->tier, elementy->elementType, level);
    // Worked out for one level past the cap too, but Change then drops it.
    const double nextDamage =
        KorvathBalance::CalculateDamageByTierAndElement(elementy->tier, elementy->elementType, level + 1);
    attackText->SetText(Change(Tools::FormatNumber(damage), Tools::FormatNumber(nextDamage), isAtCap));
    elementalAttackTitleText->SetText(fmt::format("{} {} {}", Tools::SpriteTag("DamageIcon"),
                                                  TMPLocalizeTextStyle::GetLocalizedString("Hero_Damage_Vs"),
                                                  Tools::SpriteTag(elementy->elementCounterTo)));
    // The boost multiplies both sides: damage going from 50 to 60 with a boost of 2 reads as 100
    // to 120.
    const double boost = KorvathBalance::GetCounterDamageBoost(elementy->elementType);
    elementalAttackText->SetText(
        Change(Tools::FormatNumber(damage * boost), Tools::FormatNumber(nextDamage * boost), isAtCap));
}

void EquipElementyWindow::OnUpgradeClicked() {
    const KorvCurrencies currency = elementy->GetPriceCurrency();
    const double price = elementy->GetPriceByNextLevel();
    // The price already shows grey when short.
    if (!Purse().CanWaste(currency, price))
        return;
    const Preferences::Batch batch;
    // Raised before the payment because this method doesn't redraw by itself: that is left to the
    // wallet subscription from OnOpen, which must find the new level already in place.
    elementy->SetLevel(elementy->Level() + 1);
    Purse().SubCurrency(currency, price);
}

void EquipElementyWindow::OnRefundClicked() {
    // After a reset the window stays and is redrawn; after a dismantle it closes, since the
    // elementie may no longer be in the inventory.
    OpenTakeBackWindow(elementy, {this, [this] { RefreshDynamicViews(); }}, {this, [this] { Close(); }});
}

void EquipElementyWindow::OnEquipClicked() {
    if (const Ref<ElementieHolder> team = ElementieHolder::Instance()) {
        // Asks the team again rather than remembering what was drawn, so the toggle follows its
        // present state.
        if (team->IsPetAlreadyInActiveSlot(elementy->petId))
            team->RemoveElementieFromSlot(*elementy);
        else
            team->AddPetToSlot(elementy);
    }
    RefreshDynamicViews();
}

REGISTER_COMPONENT(ActiveEquipmentItemCard) {
    fields.Required("itemCard", &ActiveEquipmentItemCard::itemCard);
    fields.Required("itemPanel", &ActiveEquipmentItemCard::itemPanel);
    fields.Required("freePanel", &ActiveEquipmentItemCard::freePanel);
    fields.Required("buyPanel", &ActiveEquipmentItemCard::buyPanel);
    fields.Required("buyButton", &ActiveEquipmentItemCard::buyButton);
    fields.Required("buttonText", &ActiveEquipmentItemCard::buttonText);
    fields.Required("costText", &ActiveEquipmentItemCard::costText);
    fields.Optional("type", &ActiveEquipmentItemCard::type);
}

// SetData may have run before this, and then the flag keeps the worn item from being replaced by
// the free panel.
void ActiveEquipmentItemCard::OnCreate() {
    if (!isSlotTaken)
        ClearData();
    buyButton->OnClick().Subscribe(this, &ActiveEquipmentItemCard::OnBuyClicked);
    // Passes the inner card's click on as this card's own, so listeners needn't know about the
    // inner card.
    itemCard->ClickedEvent.Subscribe(this, [this](int id) { Clicked.Raise(id); });
}

void ActiveEquipmentItemCard::SetData(std::shared_ptr<AEquipmentItem> worn) {
    item = std::move(worn);
    isSlotTaken = true;
    itemCard->SetData(item);
    Show(itemPanel);
    // The reminder marks a worn item that can be upgraded right now. The level is tested first, so
    // no price matters at the cap.
    if (!item->IsMaxLevel() && item->IsCanBeBought())
        itemCard->ShowReminder();
    else
        itemCard->HideNotification();
}

// Leaves item as it is; the flag alone makes ItemId report an empty slot.
void ActiveEquipmentItemCard::ClearData() {
    isSlotTaken = false;
    Show(freePanel);
}

// Switches panels without touching the taken flag, then fills in the price, which nothing else
// here keeps up to date.
void ActiveEquipmentItemCard::SetBuyState() {
    Show(buyPanel);
    SetPrice();
}

void ActiveEquipmentItemCard::SetPrice() {
    // With three emblems needed and one owned, the cost reads 1/3 and the button offers to show
    // the boss; at 3/3 it offers the unlock.
    const EmblemCondition condition = EmblemCondition::Of(type);
    const std::string emblem = Tools::SpriteTag(fmt::format("{}Emblem", EnumName(condition.element)));
    // A slot that asks for no emblems shows no count.
    costText->SetText(condition.needed > 0 ? fmt::format("{}{}/{}", emblem, Tools::FormatNumber(condition.owned),
                                                         Tools::FormatNumber(condition.needed))
                                           : "");
    buttonText->SetText(condition.IsMet() ? TMPLocalizeTextStyle::GetLocalizedString("Hero_Unlock")
                                          : Tools::SpriteTag("Magnifier") + " "
                                                + TMPLocalizeTextStyle::GetLocalizedString("Hero_Show"));
    // Sets the look alone: OnBuyClicked has a use for the click in either state.
    buyButton->SetState(condition.IsMet());
}

void ActiveEquipmentItemCard::ShowGlare() {
    itemCard->ShowGlare();
}

void ActiveEquipmentItemCard::HideGlare() {
    itemCard->HideGlare();
}

// Returns -1 for a free or locked slot, so callers have to treat that as no item.
int ActiveEquipmentItemCard::ItemId() const {
    return isSlotTaken && item ? item->itemId : -1;
}

void ActiveEquipmentItemCard::OnBuyClicked() {
    // Worked out anew on the click, as emblems may have come in since SetPrice drew the button.
    const EmblemCondition condition = EmblemCondition::Of(type);
    if (condition.IsMet()) {
        if (const Ref<ItemsHolder> holder = ItemsHolder::Instance())
            holder->Unlock(type);
        ClearData();
        return;
    }
    // Closed before the camera moves, so the window doesn't cover the boss it turns to.
    if (const Ref<KORVATHInventoryWindow> window = KORVATHInventoryWindow::Instance())
        window->Close();
    const Ref<EmblemBossManager> bosses = EmblemBossManager::Instance();
    // A missing manager gives a null spawner, and the camera then stays where it is.
    const Ref<EnemySpawner> spawner = bosses ? bosses->BringCurrentBossSpawner(condition.element) : nullptr;
    if (spawner && CameraStateController::Instance())
        CameraStateController::Instance()->FocusOnIgnoring(&spawner->Object(), {}, 2, true, true,
                                                           spawner->islandID.value);
}

// Keeps exactly one of the three panels visible, provided the argument is one of them; anything
// else would hide them all.
void ActiveEquipmentItemCard::Show(Ref<SceneObject> panel) {
    for (const Ref<SceneObject>& each : {itemPanel, freePanel, buyPanel})
        each->SetActive(each == panel);
}

// The template's members are defined in this source file, so each item type that gets a window has
// to be instantiated here for other sources to link.
template class AEquipItemWindow<GloveItem>;
template class AEquipItemWindow<RingItem>;
