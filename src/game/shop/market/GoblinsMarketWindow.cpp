/*
 * Runs the goblins' market: a fixed set of lots is built once, and each tab re-aims all of them at
 * one element. Choosing a tab hands the element to every lot, which works out its price and
 * currencies and redraws itself; wallet changes redraw the lots while the window is open. A
 * purchase is paid in the element's own doubloons or, when these fall short, topped up with
 * universal ones after a conversion window. Payment and goods are saved as one batch, and then the
 * reward is shown and the matching drop unlocked. Tabs whose element has a boss stay locked until
 * that boss has been killed once.
 */
#include "game/shop/market/GoblinsMarketWindow.h"

#include "engine/base/Text.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/inventory/AEquipmentItem.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/inventory/RarityColorData.h"
#include "game/economy/loot/DropManager.h"
#include "game/economy/rewards/RewardInfos.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/economy/views/ResourceViews.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/shop/store/ShopWindows.h"
#include "game/ui/UIData.h"
#include "game/ui/widgets/TabsWidget.h"
#include "game/ui/widgets/WasteButton.h"

namespace KB = KorvathBalance;

namespace {

double Balance(KorvCurrencies currency) {
    return Inventory::Instance()->GetCurrency(currency);
}

bool IsVariantA() {
    return ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins) == ABTestsVariants::A;
}

} // namespace

void GoblinsMarketLot::Describe(Fields<GoblinsMarketLot>& fields) {
    fields.Required("cardImage", &GoblinsMarketLot::cardImage);
    fields.Required("elementText", &GoblinsMarketLot::elementText);
    fields.Required("button", &GoblinsMarketLot::button);
    fields.Required("buttonText", &GoblinsMarketLot::buttonText);
    fields.Required("lockPanel", &GoblinsMarketLot::lockPanel);
    fields.Required("lockEmblemText", &GoblinsMarketLot::lockEmblemText);
}

void GoblinsMarketLot::OnCreate() {
    button->OnClick().Subscribe(this, &GoblinsMarketLot::Buy);
}

// Reads the rarity, so Initialize has to store it before calling this.
void GoblinsMarketLot::ColourCard() {
    cardImage->SetColor(RarityColorData::Get()->GetRarityColor(rarity));
}

void GoblinsMarketLot::SetData(ElementType newElement) {
    element = newElement;
    elementText->SetText(Tools::SpriteTag(element));
    // LotPrice is the subclass's and reads the element just stored, together with what Initialize
    // set; neither may come after this line.
    price = LotPrice();
    buyCurrency = KB::elementsDoubloons.At(element);
    // Only the base elements use the first universal doubloon. Everything else, third-generation
    // elements included, uses the second.
    universalCurrency = std::ranges::find(KB::baseElementTypeList, element) != KB::baseElementTypeList.end()
                            ? KorvCurrencies::UniversalGen1Doubloon
                            : KorvCurrencies::UniversalGen2Doubloon;
    RefreshView();
}

bool GoblinsMarketLot::IsCanBeBoughtForMain() const {
    return Inventory::Instance()->CanWaste(buyCurrency, price);
}

bool GoblinsMarketLot::IsCanBeBought() const {
    // With a price of 100 and 30 main doubloons the shortfall is 70, so the lot needs those 30 and
    // 70 universal ones. When the main balance covers the price, the shortfall is 0 and the whole
    // price falls on the main currency.
    const double shortfall = std::max(price - Balance(buyCurrency), 0.0);
    return Inventory::Instance()->CanWaste(buyCurrency, price - shortfall)
           && Inventory::Instance()->CanWaste(universalCurrency, shortfall);
}

std::string GoblinsMarketLot::UniversalOnlyText() const {
    return Tools::SpriteTag(universalCurrency) + Tools::FormatNumber(Balance(universalCurrency)) + "/"
           + Tools::FormatNumber(price);
}

// The text follows how the lot could be paid. With a price of 100, 30 main and 50 universal
// doubloons, variant A shows both icons and 80 out of 100, while the other variants show the
// universal balance alone, 50 out of 100.
std::string GoblinsMarketLot::PriceText() const {
    if (IsCanBeBoughtForMain())
        return Tools::SpriteTag(buyCurrency) + Tools::FormatNumber(Balance(buyCurrency)) + "/"
               + Tools::FormatNumber(price);
    if (IsVariantA())
        return Tools::SpriteTag(universalCurrency) + Tools::SpriteTag(buyCurrency)
               + Tools::FormatNumber(Balance(universalCurrency) + Balance(buyCurrency)) + "/"
               + Tools::FormatNumber(price);
    return UniversalOnlyText();
}

void GoblinsMarketLot::RefreshView() {
    buttonText->SetText(PriceText());
    // The price affects only the button's state here; interactability is left to the emblem lock.
    // A press on a lot that costs too much can thus still reach Buy and its OnTooPoor answer.
    button->SetState(IsCanBeBought());
    const auto lock = EmblemLock();
    // A lot without a lock hides the panel and leaves the button's interactability as it is.
    if (!lock) {
        lockPanel->SetActive(false);
        return;
    }
    const auto [emblem, required] = *lock;
    // Holding exactly the required number unlocks the lot: 10 of 10 is enough, 9 of 10 is not. The
    // emblems are only compared, not spent.
    const bool isLocked = Balance(emblem) < required;
    lockPanel->SetActive(isLocked);
    if (isLocked)
        lockEmblemText->SetText(Text::Format("{0} {1}/{2}", Tools::SpriteTag(emblem), Balance(emblem), required));
    button->SetInteractable(!isLocked);
}

void GoblinsMarketLot::Buy() {
    // The main currency goes first: if it covers the price, the purchase is made at once, without
    // the conversion window.
    if (IsCanBeBoughtForMain()) {
        Deliver(price, 0);
        return;
    }
    if (!IsCanBeBought()) {
        OnTooPoor();
        return;
    }
    // The split is fixed now and captured by the callback: for a price of 100 and a balance of 30,
    // it is 30 main and 70 universal.
    const double fromMain = Balance(buyCurrency), shortfall = price - fromMain;
    ConvertCoinsWindow& convert = *ConvertCoinsWindow::Instance();
    convert.SetData(shortfall, Balance(universalCurrency), universalCurrency, buyCurrency,
                    {this, [this, fromMain, shortfall] {
                         // The wallet may have changed while the conversion window was open, so
                         // both parts are checked again before anything is taken. If either is
                         // missing, nothing is bought.
                         if (Inventory::Instance()->CanWaste(buyCurrency, fromMain)
                             && Inventory::Instance()->CanWaste(universalCurrency, shortfall))
                             Deliver(fromMain, shortfall);
                     }});
    convert.Open();
}

// The two amounts together make up the price, and the caller has already checked that the wallet
// holds them.
void GoblinsMarketLot::Deliver(double fromMain, double fromUniversal) {
    // Declared outside the block so that the reward outlives the batch: the window is shown only
    // after the batch has closed.
    std::shared_ptr<IRewardInfo> info;
    {
        // The doubloons and the goods reach the disk together.
        const Preferences::Batch batch;
        Inventory::Instance()->SubCurrency(buyCurrency, fromMain);
        if (fromUniversal > 0)
            Inventory::Instance()->SubCurrency(universalCurrency, fromUniversal);
        // The goods are created inside the batch, after the payment, and the returned info only
        // describes them for the reward window.
        info = CreateGoods();
    }
    RewardWindow::Show(std::move(info));
    OpenDrop();
    RefreshView();
}

REGISTER_COMPONENT(GoblinsMarketItemLot) {
    fields.Base<GoblinsMarketLot>();
    fields.Required("itemIcon", &GoblinsMarketItemLot::itemIcon);
}

// Has to run before the first SetData, whose price depends on both the type and the rarity.
void GoblinsMarketItemLot::Initialize(KorvathItemType newType, ItemRarity newRarity) {
    type = newType;
    rarity = newRarity;
    itemIcon->SetSprite(UIData::Get()->GetItemIcon(type));
    ColourCard();
}

double GoblinsMarketItemLot::LotPrice() const {
    return KB::GetGoblinMarketItemLotPrice(type, rarity, element);
}

std::optional<std::pair<KorvCurrencies, float>> GoblinsMarketItemLot::EmblemLock() const {
    // Gloves are sold without an emblem condition; the other item types share one.
    if (type == KorvathItemType::Glove)
        return std::nullopt;
    return KB::GetGoblinMarketItemLotEmblemLock();
}

std::shared_ptr<IRewardInfo> GoblinsMarketItemLot::CreateGoods() {
    return std::make_shared<KorvathItemRewardInfo>(*Inventory::Instance()->CreateItem(type, element, rarity, 1));
}

// Buying a glove or a ring also opens that kind in the drops, unless it is open already. Without a
// drop manager the purchase still stands and this step is skipped.
void GoblinsMarketItemLot::OpenDrop() const {
    const Ref<DropManager> drops = DropManager::Instance();
    if (!drops)
        return;
    if (type == KorvathItemType::Glove && !drops->IsGlovesDropOpen())
        drops->OpenDrop(DropType::Gloves);
    else if (type == KorvathItemType::Ring && !drops->IsRingDropOpen())
        drops->OpenDrop(DropType::Ring);
}

void GoblinsMarketItemLot::OnTooPoor() const {
    ShopNotEnoughWindow::Instance()->Open();
}

REGISTER_COMPONENT(GoblinsMarketElementyLot) {
    fields.Base<GoblinsMarketLot>();
}

void GoblinsMarketElementyLot::Initialize(ItemRarity newRarity) {
    rarity = newRarity;
    ColourCard();
}

double GoblinsMarketElementyLot::LotPrice() const {
    return KB::GetGoblinMarketElementyLotPrice(rarity, element);
}

std::optional<std::pair<KorvCurrencies, float>> GoblinsMarketElementyLot::EmblemLock() const {
    return KB::GetGoblinMarketElementyLotEmblemLock();
}

std::shared_ptr<IRewardInfo> GoblinsMarketElementyLot::CreateGoods() {
    // The rarity's number is reused as the tier, so the two enums must keep matching values: a new
    // entry in one shifts the result unless the other follows.
    const auto tier = static_cast<PolyhedronTier>(rarity);
    return std::make_shared<ElementieRewardInfo>(*Inventory::Instance()->CreateElementy(element, tier, Gender::Male));
}

void GoblinsMarketElementyLot::OpenDrop() const {
    if (const Ref<DropManager> drops = DropManager::Instance(); drops && !drops->IsElementiesDropOpen())
        drops->OpenDrop(DropType::Elementies);
}

// Replaces the shared text for this kind of lot: the icon tag is built from the currency's name
// and the balance is printed in full, while the price keeps the short number format.
std::string GoblinsMarketElementyLot::UniversalOnlyText() const {
    return Text::Format("<sprite=\"{0}\" index=0>{1}/{2}", EnumName(UniversalCurrency()), Balance(UniversalCurrency()),
                        Tools::FormatNumber(Price()));
}

REGISTER_COMPONENT(GoblinsMarketWindow) {
    fields.Base<AWindow>();
    fields.Required("universalCurrencyView", &GoblinsMarketWindow::universalCurrencyView);
    fields.Required("mainCurrencyView", &GoblinsMarketWindow::mainCurrencyView);
    fields.Required("container", &GoblinsMarketWindow::container);
    fields.Required("itemLotTemplate", &GoblinsMarketWindow::itemLotTemplate);
    fields.Required("elementyLotTemplate", &GoblinsMarketWindow::elementyLotTemplate);
    fields.Required("tabsWidget", &GoblinsMarketWindow::tabsWidget);
    fields.Optional("generation", &GoblinsMarketWindow::generation);
}

REGISTER_COMPONENT(GoblinsMarketBosses) {
    fields.Required("pairs", &GoblinsMarketBosses::pairs);
}

void GoblinsMarketBosses::OnCreate() {
    Service<GoblinsMarketBosses>::Replace(this);
}

bool GoblinsMarketBosses::IsBossKilled(ElementType element) const {
    const Link<EnemySpawner>* boss = pairs.Find(element);
    // A boss is recognised by its spawner's position, so moving the spawner changes which kill
    // record is looked up. An element without a linked boss counts as not killed.
    return boss && EnemySpawner::IsKilledOnceAt(boss->Position());
}

bool GoblinsMarketWindow::IsBossKilled(ElementType element) {
    // These two elements count as beaten without looking at the boss list. For the others, a scene
    // without that list answers false, the opposite of IsTabAvailable.
    if (element == ElementType::Water || element == ElementType::Explosion)
        return true;
    const Ref<GoblinsMarketBosses> bosses = GoblinsMarketBosses::Instance();
    return bosses && bosses->IsBossKilled(element);
}

// Points at the shared balance tables, so the caller neither owns nor frees the result. The order
// of a list is the order of the tabs, and a value outside the three generations gives null, which
// callers check.
const std::vector<ElementType>* GoblinsMarketWindow::Elements(ElementGeneration generation) {
    switch (generation) {
    case ElementGeneration::First: return &KB::baseElementTypeListShopOrder;
    case ElementGeneration::Second: return &KB::gen2ElementTypeList;
    case ElementGeneration::Third: return &KB::gen3ElementTypeList;
    }
    return nullptr;
}

void GoblinsMarketWindow::OnAwake() {
    Service<GoblinsMarketWindow>::Replace(this);
    AWindow::OnAwake();
}

void GoblinsMarketWindow::OnStart() {
    tabsWidget->TabChanged.Subscribe(this, &GoblinsMarketWindow::OnTabClicked);
    // Each rarity adds a glove, a ring and an elementy lot, in that order, so four rarities would
    // make twelve lots. They have no element yet and get one when a tab is chosen.
    for (const ItemRarity rarity : KB::inGameRarities) {
        for (const KorvathItemType type : {KorvathItemType::Glove, KorvathItemType::Ring}) {
            const Ref<GoblinsMarketItemLot> lot = itemLotTemplate.Instantiate({.parent = container});
            // Named for play scripts: "RareGlove".
            lot->Object().SetName(fmt::format("{}{}", rarity, type));
            lot->Initialize(type, rarity);
            lots.push_back(lot);
        }
        const Ref<GoblinsMarketElementyLot> lot = elementyLotTemplate.Instantiate({.parent = container});
        lot->Object().SetName(fmt::format("{}Elementie", rarity));
        lot->Initialize(rarity);
        lots.push_back(lot);
    }
}

bool GoblinsMarketWindow::IsTabAvailable(ElementType element) {
    const Ref<GoblinsMarketBosses> bosses = GoblinsMarketBosses::Instance();
    // A lock needs a reason: with no boss list in the scene, or no boss for the element, the tab
    // is open.
    return !bosses || !bosses->HasBoss(element) || bosses->IsBossKilled(element);
}

void GoblinsMarketWindow::OnOpen() {
    Inventory::Instance()->WalletChanged.Subscribe(this, [this] {
        for (const Ref<GoblinsMarketLot>& lot : lots)
            lot->RefreshView();
    });
    // A locked tab is never the one shown: the first open one stands in.
    if (const std::vector<ElementType>* elements = Elements(generation)) {
        const int count = static_cast<int>(elements->size());
        // The index is kept between openings and may come from another generation with a longer
        // list, so its range is tested before the lookup. If tabs 0 and 1 are locked and 2 is
        // open, the search stops at 2; its bound keeps the index inside the list.
        if (currentIndex >= count || !IsTabAvailable((*elements)[currentIndex]))
            for (currentIndex = 0; currentIndex < count - 1 && !IsTabAvailable((*elements)[currentIndex]);)
                ++currentIndex;
    }
    tabsWidget->ChooseTab(currentIndex);
}

void GoblinsMarketWindow::OnClose() {
    // Pairs with the subscription made in OnOpen, so a closed window does not redraw its lots on
    // wallet changes.
    Inventory::Instance()->WalletChanged.Unsubscribe(this);
}

void GoblinsMarketWindow::OnTabClicked(int index) {
    const std::vector<ElementType>* elements = Elements(generation);
    if (!elements)
        return;
    // Remembered so that the next opening returns to this tab if it is still available.
    currentIndex = index;
    mainCurrencyView->Object().SetActive(ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins)
                                         != ABTestsVariants::B);
    // One tab strip serves all generations, so names and locks are written anew for the whole
    // list, which also picks up bosses killed since the last time.
    for (std::size_t k = 0; k < elements->size(); ++k) {
        tabsWidget->SetTabName(static_cast<int>(k), (*elements)[k]);
        tabsWidget->SetTabAvailability(static_cast<int>(k), IsTabAvailable((*elements)[k]));
    }
    const ElementType element = elements->at(index);
    for (const Ref<GoblinsMarketLot>& lot : lots) {
        lot->Object().SetActive(true);
        // Must precede the currency views below, since the lot works out its universal currency in
        // SetData.
        lot->SetData(element);
    }
    mainCurrencyView->SetData(KB::elementsDoubloons.At(element));
    // All lots now hold the same element, so the first one speaks for them all.
    universalCurrencyView->SetData(lots.empty() ? KorvCurrencies::UniversalGen1Doubloon
                                                : lots.front()->UniversalCurrency());
}
