/*
 * Shows one stat with its level, effect and price, and sells its next level. SetData binds the
 * card to a stat and sets the lock; Refresh then rereads the stat, so it can be called again
 * whenever the level, the age, the language or the bag changes. A tap on the button runs Buy,
 * which either hands an unaffordable price to the shortfall offers, or raises the level, pays and
 * celebrates. Until SetData has run there is no stat, and Refresh and CanBuy both stop at that.
 */
#include "game/hero/upgrades/StatCard.h"

#include "engine/animation/Tween.h"
#include "engine/base/Strings.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/DataManager.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/hero/controllers/PCM.h"
#include "game/ui/widgets/WasteButton.h"
#include "game/ui/windows/ShortfallOffers.h"

namespace {

constexpr float celebrationSeconds = 0.4f;
constexpr float flashAlpha = 0.55f;
// The scale the icon jumps to at a purchase, before it eases back to 1.
constexpr float iconSwell = 1.45f;

constexpr auto Localized = TMPLocalizeTextStyle::GetLocalizedString;

} // namespace

REGISTER_COMPONENT(StatCard) {
    fields.Required("statIcon", &StatCard::statIcon);
    fields.Required("statLevel", &StatCard::statLevel);
    fields.Required("statName", &StatCard::statName);
    fields.Required("statDescription", &StatCard::statDescription);
    fields.Required("costText", &StatCard::costText);
    fields.Required("upgradeButton", &StatCard::upgradeButton);
    fields.Required("lockPanel", &StatCard::lockPanel);
    fields.Required("lockText", &StatCard::lockText);
    fields.Required("flash", &StatCard::flash);
}

void StatCard::OnCreate() {
    upgradeButton->OnClick().Subscribe(this, &StatCard::Buy);
    // An inactive card skips the new language and shows it at its next Refresh.
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        if (IsActiveAndEnabled())
            Refresh();
    });
}

void StatCard::SetData(Ref<::Stat> newStat, const StatData& newStatData, bool isUnlocked) {
    stat = newStat;
    statData = newStatData;
    statIcon->SetSprite(statData.icon);
    ShowLock(!isUnlocked);
    Refresh();
}

void StatCard::Refresh() {
    if (!stat)
        return;
    // The localization key is the name without its spaces, so "Move Speed" is looked up as
    // "MoveSpeed".
    statName->SetText(Localized(Strings::Replace(statData.name, " ", ""), {}));
    // Refresh can only lift the lock. A card that is already open is not locked again here, even
    // if the hero's form changes; only SetData puts a lock on.
    if (lockPanel->IsActiveSelf() && IsUnlocked())
        ShowLock(false);
    // A maxed stat has no next level, so it shows only what it gives.
    statDescription->SetText(IsMaxed() ? stat->ShownText() : stat->GetDescription(statData.description, true));
    ShowLevelAndPrice();

    lockText->SetText(LockText(stat->UnlockAge()));
}

void StatCard::ShowLock(bool isLocked) {
    // The lock takes the card's place: what lies under it would only peek out at its edges.
    lockPanel->SetActive(isLocked);
    for (const Ref<SceneObject> part :
         {statIcon->Object().Parent(), statName->Object().Parent(), Ref(&upgradeButton->Object())})
        part->SetActive(!isLocked);
}

std::string StatCard::LockText(Age unlockAge) const {
    const std::string age = EnumName(unlockAge);
    return Localized("Upgrades_Lock", {{"unlock_age", age}, {"unlock_age_title", Localized(age + "_Title", {})}});
}

bool StatCard::CanBuy() const {
    return stat && IsUnlocked() && !IsMaxed() && Bag::Instance()->CanWaste(stat->GetPriceByNextLevel());
}

// A MaxLevel of 0 stands for no cap. With a cap of 10, level 9 can still be raised and level 10 is
// maxed. It reads the stat without a test, so callers make sure there is one.
bool StatCard::IsMaxed() const {
    return stat->MaxLevel() != 0 && stat->Level() >= stat->MaxLevel();
}

void StatCard::ShowLevelAndPrice() {
    const bool isMaxed = IsMaxed();
    // Only the cap disables the button. An unaffordable price changes just its state, so that the
    // tap still reaches Buy and its shortfall offer.
    upgradeButton->SetInteractable(!isMaxed);
    if (isMaxed) {
        statLevel->SetText(Localized("ui.max_level", {}));
        costText->SetText(statLevel->Text());
        upgradeButton->SetState(false);
        return;
    }
    const Price price = stat->GetPriceByNextLevel();
    statLevel->SetText(Localized("Lvl", {{"level", stat->Level()}}));
    costText->SetText(price.ToString());
    upgradeButton->SetState(Bag::Instance()->CanWaste(price));
}

bool StatCard::IsUnlocked() const {
    // Without a current hero there is no table to ask, and the stat counts as locked. A stat that
    // the current table lacks counts as unlocked.
    const Ref<PCM> switcher = PCM::Instance();
    if (!switcher || !switcher->Current())
        return false;
    const Ref<::Stat> inUse = switcher->Current()->Stats().TryGetValue(stat->Type());
    return !inUse || DataManager::Instance()->Age() >= inUse->UnlockAge();
}

void StatCard::Buy() {
    // Read before the level rises: after SetLevel the same call would give the price of the level
    // after the one being bought.
    const Price price = stat->GetPriceByNextLevel();
    if (!Bag::Instance()->CanWaste(price)) {
        ShortfallOffers::Instance()->OfferFor(price);
        return;
    }
    {
        // Saved together, so a quit between them neither loses the price nor grants a free level. The level goes
        // first, since it is the payment that refreshes the cards.
        const Preferences::Batch together;
        stat->SetLevel(stat->Level() + 1);
        Bag::Instance()->WastePrice(price);
    }
    Celebrate();
}

void StatCard::Celebrate() {
    levelUpSound.Play();

    // A second purchase within the 0.4 seconds restarts the flash instead of leaving two tweens to
    // fight over one alpha.
    Tweens::Kill(flash);
    flash->SetAlpha(flashAlpha);
    Tweens::Property(flash, &Graphic::Alpha, &Graphic::SetAlpha, 0, celebrationSeconds).Unscaled();

    SceneObject& icon = statIcon->Object();
    Tweens::Kill(&icon);
    icon.SetLocalScale(Vec3(iconSwell));
    // OutBack runs a little past its target, so the icon dips below 1 before it settles. Unscaled
    // time keeps the celebration going while game time is slowed or stopped.
    Tweens::Scale(icon, 1, celebrationSeconds).SetEase(Ease::OutBack).Unscaled();
}
