/*
 * Sells elemental upgrades for coins and shows the power that the purchases build up. The window
 * forwards its data, opening and closing to a tab, which makes one card for each upgrade of its
 * element when it opens and refreshes them as the wallet changes. A click on a card goes through
 * ConvertCoinsWindow, which calls back with the split between the element's coin and the universal
 * one; the card then takes the coins, raises the level and feeds KorvathPowerWidget. The widget
 * derives altar level and multiplier from its total experience.
 */
#include "game/progression/elemental/ElementalUpgradeWindows.h"

#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/core/abtests/ABTestsManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/coins/ConvertCoinsWindow.h"
#include "game/economy/inventory/Inventory.h"
#include "game/economy/views/ResourceViews.h"
#include "game/hero/bosses/EmblemBossManager.h"
#include "game/hero/stats/HeroStats.h"
#include "game/progression/elemental/ElementalUpgrade.h"
#include "game/progression/elemental/ElementalUpgradesConfig.h"
#include "game/progression/tasks/TasksManager.h"
#include "game/progression/tasks/objectives/ProgressionObjectives.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

// The inventory must exist before any card or tab here is created or refreshed.
Inventory& Purse() {
    return *Inventory::Instance();
}

// Tells whether an upgrade is of the kind that a boss guards, not whether it is still locked;
// IsEmblemLocked adds the boss's state.
bool IsLockedAbility(const ElementalUpgradeID& id) {
    const std::vector<ElementalUpgradeID> abilities = KorvathBalance::GetLockedElementalUpgradeIDs();
    return std::ranges::count(abilities, id) > 0;
}

// With no boss manager a boss counts as undefeated.
bool IsDefeated(EmblemBossID boss) {
    const Ref<EmblemBossManager> bosses = EmblemBossManager::Instance();
    return bosses && bosses->IsBossDefeated(boss);
}

} // namespace

REGISTER_COMPONENT(KorvathPowerWidget) {
    fields.Required("valueText", &KorvathPowerWidget::valueText);
    fields.Required("experienceBar", &KorvathPowerWidget::experienceBar);
}

void KorvathPowerWidget::OnCreate() {
    if (const Ref<KorvathPowerWidget> older = Instance())
        older->Object().Destroy();
    Service<KorvathPowerWidget>::Set(this);
    // Opened without Persistent, unlike an upgrade's level, because a prestige starts this count
    // again.
    exp = SavedInt("current_altar_widget_experience", 0, Within(0, mostOfACount));
}

// The level is not stored but found by paying off one level after another from the total. If
// levels 1 and 2 asked for 10 and 20, a total of 35 would leave 25 at level 2, then 5 at level 3.
// Meeting a requirement exactly is enough to pass it.
int KorvathPowerWidget::AltarLevel() const {
    int level = 1;
    for (int left = Exp(); left >= KorvathBalance::GetExpToLevelUpNewAltar(level); ++level)
        left -= KorvathBalance::GetExpToLevelUpNewAltar(level);
    return level;
}

double KorvathPowerWidget::PowerMultiplier() const {
    return KorvathBalance::GetKorvathPower(AltarLevel());
}

void KorvathPowerWidget::AddExperience(int expToAdd) {
    exp.Add(expToAdd);
    UpdateTexts();
}

// The same walk as in AltarLevel, repeated here because the bar also needs the remainder: 5
// towards level 3's requirement in that example. A change to one loop has to be made in the other,
// or the shown power and the real multiplier drift apart.
void KorvathPowerWidget::UpdateTexts() {
    int level = 1, left = Exp();
    for (; left >= KorvathBalance::GetExpToLevelUpNewAltar(level); ++level)
        left -= KorvathBalance::GetExpToLevelUpNewAltar(level);
    valueText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "RoadmapPower", {{"power", Tools::FormatNumber(KorvathBalance::GetKorvathPower(level))}}));
    experienceBar->SetData(left, KorvathBalance::GetExpToLevelUpNewAltar(level), false);
}

REGISTER_COMPONENT(ElementalUpgradeCard) {
    fields.Base<TaskTarget>();
    fields.Required("upgradeIcon", &ElementalUpgradeCard::upgradeIcon);
    fields.Required("upgradeLevel", &ElementalUpgradeCard::upgradeLevel);
    fields.Required("upgradeName", &ElementalUpgradeCard::upgradeName);
    fields.Required("upgradeDescription", &ElementalUpgradeCard::upgradeDescription);
    fields.Required("lockPanel", &ElementalUpgradeCard::lockPanel);
    fields.Required("emblemLockPanel", &ElementalUpgradeCard::emblemLockPanel);
    fields.Required("emblemLockDescription", &ElementalUpgradeCard::emblemLockDescription);
    fields.Required("costText", &ElementalUpgradeCard::costText);
    fields.Required("upgradeButton", &ElementalUpgradeCard::upgradeButton);
}

void ElementalUpgradeCard::OnCreate() {
    TaskTarget::OnCreate();
    upgradeButton->OnClick().Subscribe(this, &ElementalUpgradeCard::OnClick);
}

// The upgrade is set first, as the coins, texts and locks are all read from it. The refresh comes
// last, since it needs both currencies and the unlocked flag.
void ElementalUpgradeCard::SetData(std::shared_ptr<ElementalUpgrade> shown, bool unlocked) {
    upgrade = std::move(shown);
    isUnlocked = unlocked;
    upgradeCurrency = KorvathBalance::elementsCoins.At(upgrade->Element());
    universalCurrency = KorvathBalance::GetUniversal(upgrade->Element());
    const ElementalUpgradeData& data = ElementalUpgradesConfig::DataOf(upgrade->Id());
    upgradeIcon->SetSprite(data.icon);
    upgradeName->SetText(data.name.Localized());
    // A guarded ability has two locks, shown one at a time. While the boss stands, only the emblem
    // panel shows, with its counter; once it is beaten, the plain lock shows if the element is
    // still closed. Other upgrades have just the plain lock.
    if (IsLockedAbility(upgrade->Id())) {
        const EmblemBossID boss = KorvathBalance::GetAbilityUnlockCondition(upgrade->Id());
        const bool isOpen = IsDefeated(boss);
        emblemLockPanel->SetActive(!isOpen);
        lockPanel->SetActive(isOpen && !isUnlocked);
        if (!isOpen)
            emblemLockDescription->SetText(EmblemBossManager::Instance()->GetCounterText(boss));
    } else {
        lockPanel->SetActive(!isUnlocked);
        emblemLockPanel->SetActive(false);
    }
    // Hidden first, so the pointer returns only if the current task asks for this very upgrade.
    HidePointer();
    const Ref<TasksManager> tasks = TasksManager::Instance();
    const Ref<ATaskObjective> current = tasks ? tasks->GetCurrentTask() : nullptr;
    // The cast gives null for any other kind of task, and no task at all is handled the same way.
    if (const auto* task = current ? dynamic_cast<const MakeElementalUpgradeTaskObjective*>(&*current) : nullptr;
        task && task->UpgradeId() == upgrade->Id())
        TryShowPointer();
    StatCardUpdate();
}

bool ElementalUpgradeCard::IsEmblemLocked() const {
    return upgrade && IsLockedAbility(upgrade->Id())
           && !IsDefeated(KorvathBalance::GetAbilityUnlockCondition(upgrade->Id()));
}

void ElementalUpgradeCard::StatCardUpdate() {
    if (!upgrade)
        return;
    upgradeDescription->SetText(upgrade->Description());
    upgradeLevel->SetText(upgrade->MaxLevel() > 0
                              ? fmt::format("{}/{}", upgrade->Level(), upgrade->MaxLevel())
                              : TMPLocalizeTextStyle::GetLocalizedString("Lvl", {{"level", upgrade->Level()}}));
    // There is no next level to price, so the button goes dead and the wallet is not looked at.
    if (upgrade->IsMaxLevel()) {
        costText->SetText(TMPLocalizeTextStyle::GetLocalizedString("ui.max_lvl"));
        upgradeButton->SetInteractable(false);
        return;
    }
    const double price = upgrade->NextLevelPrice();
    const double main = Purse().GetCurrency(upgradeCurrency), universal = Purse().GetCurrency(universalCurrency);
    // The universal coin is shown only when it makes the difference. At a price of 100, holding
    // 120 reads 120/100 and holding 60 with 10 universal reads 60/100, both with the element's
    // coin alone; 60 with 50 universal reads 110/100 with both icons.
    if (main >= price || main + universal < price)
        costText->SetText(fmt::format("{}{}/{}", Tools::SpriteTag(upgradeCurrency), Tools::FormatNumber(main),
                                      Tools::FormatNumber(price)));
    else
        costText->SetText(fmt::format("{}{}{}/{}", Tools::SpriteTag(universalCurrency),
                                      Tools::SpriteTag(upgradeCurrency), Tools::FormatNumber(main + universal),
                                      Tools::FormatNumber(price)));
    // Locks decide whether the button can be pressed, money only how it looks. A card the player
    // cannot afford stays clickable, because that click leads to the shortfall offer.
    upgradeButton->SetInteractable(isUnlocked && !IsEmblemLocked());
    upgradeButton->SetState(main + universal >= price);
}

// The button's state dates from the last refresh, so everything that forbids a purchase is checked
// again.
void ElementalUpgradeCard::OnClick() {
    if (!upgrade || upgrade->IsMaxLevel() || !isUnlocked || IsEmblemLocked())
        return;
    // A level bought meanwhile leaves the offer stale.
    const auto isCurrent = [this, shown = upgrade, level = upgrade->Level()] {
        // The lambda holds the upgrade and level that were priced. If the card has moved to
        // another upgrade or the level has changed, paying would buy something other than what was
        // offered.
        return shown == upgrade && shown->Level() == level;
    };
    // LevelUp runs from the callback with the amounts to take from each coin. A false result means
    // the purchase could not be paid for.
    if (!ConvertCoinsWindow::Pay(upgrade->NextLevelPrice(), upgradeCurrency, universalCurrency,
                                 {this, [this](double main, double universal) { LevelUp(main, universal); }},
                                 isCurrent))
        ShortfallOffers::Instance()->OpenNotEnough();
}

// Experience comes from the sum of both payments, so paying partly in universal coins earns as
// much as paying in the element's own.
void ElementalUpgradeCard::LevelUp(double mainPaid, double universalPaid) {
    const double price = mainPaid + universalPaid;
    {
        // The level and its payment reach the disk together.
        Preferences::Batch batch;
        Purse().SubCurrency(upgradeCurrency, mainPaid);
        if (universalPaid > 0)
            Purse().SubCurrency(universalCurrency, universalPaid);
        upgrade->SetLevel(upgrade->Level() + 1);
        // Without the widget the purchase still goes through, but adds no experience.
        if (const Ref<KorvathPowerWidget> power = KorvathPowerWidget::Instance())
            power->AddExperience(KorvathBalance::GetNewAltarExp(price));
    }
    // Wallet and level are both settled by now, so the card shows the price of the following
    // level. Listeners hear of the purchase after the batch has closed.
    StatCardUpdate();
    Upgraded->Raise(upgrade->Id());
}

REGISTER_COMPONENT(ElementalUpgradeTab) {
    fields.Required("container", &ElementalUpgradeTab::container);
    fields.Required("cardTemplate", &ElementalUpgradeTab::cardTemplate);
    fields.Required("bigCardTemplate", &ElementalUpgradeTab::bigCardTemplate);
    fields.Required("universalCurrencyView", &ElementalUpgradeTab::universalCurrencyView);
    fields.Required("mainCurrencyView", &ElementalUpgradeTab::mainCurrencyView);
    fields.Optional("korvathPowerWidget", &ElementalUpgradeTab::korvathPowerWidget);
}

void ElementalUpgradeTab::OnCreate() {
    // A hidden page can skip the refresh, because OnOpen builds its cards anew from the wallet of
    // that moment.
    Purse().WalletChanged.Subscribe(this, [this] {
        if (IsVisible())
            StatCardUpdate();
    });
}

// Only stores the element, lock and callback for OnOpen, so it has to be called before the page
// opens; cards already listed keep their old data.
void ElementalUpgradeTab::SetData(ElementType shownElement, bool unlocked, OwnedCallback then) {
    element = shownElement;
    isUnlocked = unlocked;
    callback = std::move(then);
    // Under that test the universal coin alone pays.
    mainCurrencyView->Object().SetActive(ABTestsManager::GetTestVariant(ABTestsKeys::ElementalCoins)
                                         != ABTestsVariants::B);
}

void ElementalUpgradeTab::OnOpen() {
    AWindowTab::OnOpen();
    // Cards are rebuilt at every opening rather than reused, as the element, the lock and the
    // choice between big and small cards may all differ from last time.
    for (const Ref<ElementalUpgradeCard>& card : currentCards)
        card->Object().Destroy();
    currentCards.clear();
    for (const auto& upgrade : ElementalUpgrades::Instance()->All()) {
        if (upgrade->Element() != element)
            continue;
        const auto& shape = upgrade->IsBigCard() ? bigCardTemplate : cardTemplate;
        currentCards.push_back(shape.Instantiate({.parent = container}));
        // Named by its upgrade, so that a path finds it wherever a new row puts it.
        currentCards.back()->Object().SetName(fmt::format("{}Card", upgrade->Id()));
        currentCards.back()->SetData(upgrade, isUnlocked);
    }
    mainCurrencyView->SetData(KorvathBalance::elementsCoins.At(element));
    universalCurrencyView->SetData(KorvathBalance::GetUniversal(element));
    // The widget is optional, so a page without it just leaves the power out.
    if (korvathPowerWidget)
        korvathPowerWidget->UpdateTexts();
}

void ElementalUpgradeTab::OnClose() {
    // Read before the base class closes the page, which may change the answer. Closing a page that
    // was not showing does not run the callback.
    const bool wasVisible = IsVisible();
    AWindowTab::OnClose();
    if (wasVisible)
        callback();
}

void ElementalUpgradeTab::StatCardUpdate() {
    for (const Ref<ElementalUpgradeCard>& card : currentCards)
        card->StatCardUpdate();
}

REGISTER_COMPONENT(ElementalUpgradeWindow) {
    fields.Base<AWindow>();
    fields.Required("nameText", &ElementalUpgradeWindow::nameText);
    fields.Required("page", &ElementalUpgradeWindow::page);
}

void ElementalUpgradeWindow::OnAwake() {
    Service<ElementalUpgradeWindow>::Replace(this);
    AWindow::OnAwake();
}

// The title carries an icon instead of a word: the sprite's name is the element's enum name
// followed by Button.
void ElementalUpgradeWindow::SetData(ElementType shownElement, bool unlocked, OwnedCallback then) {
    page->SetData(shownElement, unlocked, std::move(then));
    nameText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "ElementalUpgradesPageTitle",
        {{"button", fmt::format(R"(<sprite="{}Button" index=0>)", EnumName(shownElement))}}));
}

// The page is fixed inside this window, so the window passes its own opening on, and that is when
// the cards are made.
void ElementalUpgradeWindow::OnOpen() {
    page->OnOpen();
}

// Passing the close on is what runs the callback given to SetData.
void ElementalUpgradeWindow::OnClose() {
    page->OnClose();
}
