/*
 * Shows the VIP perks as a list grouped by unlock age, with rows to upgrade for the open ones and
 * locked rows for the rest, beside a chest panel and the rune count. The window builds the rows on
 * opening from pointers into VipManager's perks and destroys them on closing. In between, Refresh
 * only updates the texts and buttons of rows that exist, after a purchase, a change in the bag or
 * a closed reward view. A successful upgrade travels from the row's button to VipManager and back
 * through a callback to the window. Separately, events of the manager and of the age ask for or
 * cancel the window's notification.
 */
#include "game/shop/vip/VipPerksWindow.h"

#include "engine/base/Text.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "game/balance/vip/VipPerks.h"
#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/bag/Bag.h"
#include "game/shop/vip/VipChestPanel.h"
#include "game/shop/vip/VipManager.h"
#include "game/ui/video/VideoPlayerController.h"
#include "game/ui/widgets/WasteButton.h"

namespace GDStuff = Balance::GDStuff;

namespace {

// Sorting, headings, locks and the age notification all ask here, so that they agree on when a
// perk opens.
Age UnlockAge(const VipBenefitItem& perk) {
    return GDStuff::GetVipPerkUnlockAge(perk.key, perk.age);
}

std::string AgeTitle(Age age) {
    return TMPLocalizeTextStyle::GetLocalizedString(fmt::format("{}_Title", age));
}

} // namespace

REGISTER_COMPONENT(PerkUpgradeElement) {
    fields.Required("valueTmp", &PerkUpgradeElement::valueTmp);
    fields.Required("titleTmp", &PerkUpgradeElement::titleTmp);
}

// The upgrade must already have its modifier; VipPerkUpgradeElement::Refresh skips those without
// one.
void PerkUpgradeElement::Setup(const VipBenefitUpgrade& upgrade) {
    const StatModifier& modifier = *upgrade.statModifier;
    // This stat is shown a hundredfold: 0.25 reads as 25.
    const double scale = modifier.statType == StatType::MeditationRegenMultiplier ? 100 : 1;
    const double now = modifier.Value() * scale, next = modifier.NextLevelValue() * scale;
    // A prefix or postfix from the balance goes before the modifier's own.
    const std::string prefix(GDStuff::GetVipPerkStatPrefix(modifier.statType).value_or(modifier.prefix));
    const std::string postfix(GDStuff::GetVipPerkStatPostfix(modifier.statType).value_or(modifier.postfix));
    std::string after = prefix + Tools::FormatNumberForStats(next) + postfix;
    // Only a real change is coloured. With the prefix "+", going from 10 to 12 reads "+10 > +12"
    // with the second part green; equal values stay plain.
    if (std::abs(next - now) > 1e-9)
        after = "<color=#35FB2B>" + after + "</color>";
    valueTmp->SetText(prefix + Tools::FormatNumberForStats(now) + postfix + " > " + after);
    titleTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString(EnumName(modifier.statType)));
}

REGISTER_COMPONENT(VipPerkUpgradeElement) {
    fields.Required("iconImg", &VipPerkUpgradeElement::iconImg);
    fields.Required("titleTmp", &VipPerkUpgradeElement::titleTmp);
    fields.Required("descriptionTmp", &VipPerkUpgradeElement::descriptionTmp);
    fields.Required("levelTmp", &VipPerkUpgradeElement::levelTmp);
    fields.Required("priceTmp", &VipPerkUpgradeElement::priceTmp);
    fields.Required("upgradeBtn", &VipPerkUpgradeElement::upgradeBtn);
    fields.Required("upgradeElements", &VipPerkUpgradeElement::upgradeElements);
    fields.Required("rebuildTarget", &VipPerkUpgradeElement::rebuildTarget);
    fields.Required("rootTarget", &VipPerkUpgradeElement::rootTarget);
}

void VipPerkUpgradeElement::OnCreate() {
    // Subscribed once for the row's life; Setup changes only the perk and the callback that the
    // click uses.
    upgradeBtn->OnClick().Subscribe(this, &VipPerkUpgradeElement::Upgrade);
}

void VipPerkUpgradeElement::Setup(VipBenefitItem& perk, std::function<void()> callback) {
    // The row keeps a pointer into VipManager's perks and owns nothing, so those vectors must not
    // be resized while rows are shown.
    perkData = &perk;
    onUpgrade = std::move(callback);
    Refresh();
}

void VipPerkUpgradeElement::Refresh() {
    // Before Setup there is no perk to show.
    if (!perkData)
        return;
    const VipBenefitItem& perk = *perkData;
    const int level = VipManager::GetPerkLevel(perk);
    const bool isMax = level >= GDStuff::VipPerkMaxLevel;
    const Price price = GDStuff::GetVipPerkUpgradePrice(level);
    titleTmp->SetText(perk.Title());
    descriptionTmp->SetText(perk.Description());
    levelTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("VipPerkLevel", {{"level", level}}));
    priceTmp->SetText(isMax ? TMPLocalizeTextStyle::GetLocalizedString("VipPerkMax") : price.ToString());
    iconImg->SetSprite(perk.iconImage);
    // At the last level the button stays off however many runes the bag holds.
    const bool canPay = !isMax && Bag::Instance()->CanWaste(price);
    upgradeBtn->SetState(canPay);
    upgradeBtn->SetInteractable(canPay);
    // Counts the lines filled, not the upgrades seen, so a skipped stat leaves no gap. With three
    // upgrades, the second ignored, and four lines, the first two lines show the first and third
    // upgrades and the last two are hidden. Upgrades beyond the available lines are not shown.
    std::size_t line = 0;
    for (const VipBenefitUpgrade& upgrade : perk.upgrades) {
        if (!upgrade.statModifier || GDStuff::IsVipPerkStatIgnored(upgrade.statModifier->statType)
            || line >= upgradeElements.size())
            continue;
        upgradeElements[line]->Object().SetActive(true);
        upgradeElements[line++]->Setup(upgrade);
    }
    for (; line < upgradeElements.size(); ++line)
        upgradeElements[line]->Object().SetActive(false);
    rebuildTarget->RebuildLayout();
    rootTarget->InvalidateLayout();
}

void VipPerkUpgradeElement::Upgrade() {
    // The order matters: TryUpgradePerk pays, and the callback runs only if it succeeded. The row
    // does not refresh itself here; that is left to the callback.
    if (perkData && VipManager::Instance()->TryUpgradePerk(*perkData) && onUpgrade)
        onUpgrade();
}

REGISTER_COMPONENT(VipPerkLockedAgeElement) {
    fields.Required("titleTmp", &VipPerkLockedAgeElement::titleTmp);
    fields.Required("descriptionTmp", &VipPerkLockedAgeElement::descriptionTmp);
    fields.Required("imageImg", &VipPerkLockedAgeElement::imageImg);
    fields.Required("iconImg", &VipPerkLockedAgeElement::iconImg);
    fields.Required("lockedByAgeImg", &VipPerkLockedAgeElement::lockedByAgeImg);
    fields.Required("lockedByVipLevelImg", &VipPerkLockedAgeElement::lockedByVipLevelImg);
    fields.Required("imagePreview", &VipPerkLockedAgeElement::imagePreview);
    fields.Required("videoRawImage", &VipPerkLockedAgeElement::videoRawImage);
    fields.Required("videoPlayerController", &VipPerkLockedAgeElement::videoPlayerController);
}

void VipPerkLockedAgeElement::Setup(const VipBenefitItem& perk, bool isVipLevelEnough) {
    titleTmp->SetText(perk.Title());
    descriptionTmp->SetText(perk.LockDescription());
    imageImg->SetSprite(perk.lockImage);
    iconImg->SetSprite(perk.iconImage);
    // Exactly one of the two marks shows. A perk held back by both its age and the VIP level gets
    // the level's mark.
    lockedByAgeImg->SetActive(isVipLevelEnough);
    lockedByVipLevelImg->SetActive(!isVipLevelEnough);
    const bool hasVideo = static_cast<bool>(perk.lockVideo);
    imagePreview->SetActive(!hasVideo);
    videoPlayerController->Object().SetActive(hasVideo);
    // The render texture is taken from the parent of the video's picture, so the prefab has to
    // keep that nesting.
    if (hasVideo)
        videoPlayerController->Setup(perk.lockVideo, videoRawImage->Object().Parent()->Get<RenderTexture>());
}

REGISTER_COMPONENT(VipPerkHeader) {
    fields.Required("titleTmp", &VipPerkHeader::titleTmp);
}

void VipPerkHeader::Setup(Age age) {
    // The age's name serves as the name of the sprite asset too, so each age with a heading needs
    // a sprite asset called the same.
    titleTmp->SetText(fmt::format("<size=75><sprite=\"{}\" index=0><size=55>{}", age, AgeTitle(age)));
}

REGISTER_COMPONENT(VipPerkHeaderLocked) {
    fields.Required("titleTmp", &VipPerkHeaderLocked::titleTmp);
}

void VipPerkHeaderLocked::Setup(Age age, bool isAgeReached) {
    // An age already come waits only for the VIP level.
    titleTmp->SetText(
        isAgeReached ? TMPLocalizeTextStyle::GetLocalizedString(
                           "VipPerksLockedVip", {{"level", VipManager::Instance()->LevelForUnlockPerks()}})
                     : TMPLocalizeTextStyle::GetLocalizedString("VipPerksLockedAge", {{"age_name", AgeTitle(age)}}));
}

REGISTER_COMPONENT(VipPerksWindow) {
    fields.Base<AWindow>();
    fields.Required("chest", &VipPerksWindow::chest);
    fields.Required("runesText", &VipPerksWindow::runesText);
    // May be absent, hence the test in BuildPerkList.
    fields.Optional("lockedByLevelRoot", &VipPerksWindow::lockedByLevelRoot);
    fields.Required("perksContainer", &VipPerksWindow::perksContainer);
    fields.Required("upgradeRow", &VipPerksWindow::upgradeRow);
    fields.Required("lockedRow", &VipPerksWindow::lockedRow);
    fields.Required("perkHeader", &VipPerksWindow::perkHeader);
    fields.Required("perkHeaderLocked", &VipPerksWindow::perkHeaderLocked);
    fields.Required("benefitsBgRoot", &VipPerksWindow::benefitsBgRoot);
    fields.Optional("benefitsHeightLocked", &VipPerksWindow::benefitsHeightLocked);
    fields.Optional("benefitsHeight", &VipPerksWindow::benefitsHeight);
}

// Needs a live VipManager. The pointers lead to its own perks, so an upgrade made through them
// reaches the real ones.
std::vector<VipBenefitItem*> VipPerksWindow::SortedPerks() {
    std::vector<VipBenefitItem*> perks;
    for (VipBenefitGroup& group : VipManager::Instance()->GetPerks())
        for (VipBenefitItem& perk : group.items)
            perks.push_back(&perk);
    // Stable, so perks of equal age and priority keep the order of the config.
    std::ranges::stable_sort(perks, [](const VipBenefitItem* a, const VipBenefitItem* b) {
        const Age ageA = UnlockAge(*a), ageB = UnlockAge(*b);
        if (ageA != ageB)
            return ageA < ageB;
        const int largest = std::numeric_limits<int>::max();
        // The higher priority comes first. Priorities of 2, 5 and `largest` are shown as
        // `largest`, 5, 2.
        return GDStuff::GetVipPerkPriority(a->key, largest) > GDStuff::GetVipPerkPriority(b->key, largest);
    });
    return perks;
}

void VipPerksWindow::OnAwake() {
    Service<VipPerksWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    chest->RewardsClosed.Subscribe(this, &VipPerksWindow::Refresh);
    // The headings and locked rows hold their texts, so the list is built again in the new language.
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        // A hidden window can skip this, since OnOpen builds the list anew.
        if (!IsVisible() || !VipManager::Instance())
            return;
        Refresh();
        BuildPerkList();
    });
}

void VipPerksWindow::OnUpdate() {
    const Ref<VipManager> vip = VipManager::Instance();
    // Tried on each update until VipManager exists, as it may appear later than this window; the
    // flag then keeps the handlers from being added twice.
    if (isSubscribed || !vip)
        return;
    isSubscribed = true;
    vip->LevelChanged.Subscribe(this, [this](int level) {
        // Equality is enough because LevelChanged comes once per level: a jump from 3 to 5 still
        // passes 4.
        if (level == VipManager::Instance()->LevelForUnlockPerks())
            RequestNotification();
    });
    vip->ClaimedChest.Subscribe(this, [this] {
        // Neither ClaimedChest nor RewardReady says which chest it is about, so both handlers ask
        // this window's own panel.
        if (chest->IsCoolingDown())
            CancelNotification();
    });
    vip->RewardReady.Subscribe(this, [this] {
        if (!chest->IsCoolingDown())
            RequestNotification();
    });
    if (const Ref<DataManager> data = DataManager::Instance())
        data->AgeChanged.Subscribe(this, [this](Age age) {
            const auto perks = SortedPerks();
            // An age that opens no perk gives no notification.
            if (std::ranges::any_of(perks, [age](const VipBenefitItem* perk) { return UnlockAge(*perk) == age; }))
                RequestNotification();
        });
}

void VipPerksWindow::OnOpen() {
    if (!VipManager::Instance())
        return;
    Refresh();
    BuildPerkList();
    // Held only while the window is open and dropped in OnClose. Any currency refreshes the rows,
    // which then check again whether the price can be paid.
    Bag::Instance()->CurrencyChanged.Subscribe(this, [this](Currency) {
        for (const Ref<VipPerkUpgradeElement>& row : vipPerkUpgradeElements)
            row->Refresh();
    });
}

void VipPerksWindow::OnClose() {
    ClearPerkList();
    // The bag may already be gone when the window closes.
    if (const Ref<Bag> bag = Bag::Instance())
        bag->CurrencyChanged.Unsubscribe(this);
}

// Updates what is there without adding or removing rows. That lets a row call it from its own
// click, which a rebuild would answer by destroying that row.
void VipPerksWindow::Refresh() {
    if (!VipManager::Instance())
        return;
    chest->Refresh();
    benefitsBgRoot->SetHeight(chest->IsLocked() ? benefitsHeightLocked : benefitsHeight);
    runesText->SetText(Tools::FormatNumber(Bag::Instance()->GetCurrency(Currency::Vip_Rune)));
    for (const Ref<VipPerkUpgradeElement>& row : vipPerkUpgradeElements)
        row->Refresh();
}

void VipPerksWindow::ClearPerkList() {
    // An object may have been destroyed elsewhere, so each is tested first.
    for (const Ref<SceneObject>& spawned : spawnedPerks)
        if (spawned)
            spawned->Destroy();
    spawnedPerks.clear();
    // Emptied together with the objects, or the next Refresh would reach destroyed rows.
    vipPerkUpgradeElements.clear();
}

// Needs VipManager and DataManager to exist. With perks of ages A, A and B, age A reached and the
// VIP level high enough, it spawns heading A, two upgrade rows, the notice for B, heading B and
// one locked row.
void VipPerksWindow::BuildPerkList() {
    const VipManager& vip = *VipManager::Instance();
    const bool isVipLevelEnough = vip.CurrentLevel() >= vip.LevelForUnlockPerks();
    if (lockedByLevelRoot)
        lockedByLevelRoot->SetActive(!isVipLevelEnough);
    // Makes a repeated build replace the list instead of adding to it.
    ClearPerkList();
    const Age currentAge = DataManager::Instance()->Age();
    std::optional<Age> lastHeaderAge;
    for (VipBenefitItem* perk : SortedPerks()) {
        const Age unlockAge = UnlockAge(*perk);
        // Too low a VIP level locks every perk, even those whose age has come.
        const bool isLocked = currentAge < unlockAge || !isVipLevelEnough;
        // Relies on SortedPerks putting the ages in rising order; otherwise perks would land under
        // the wrong heading.
        if (!lastHeaderAge || unlockAge > *lastHeaderAge) {
            lastHeaderAge = unlockAge;
            // A locked age says so above its own heading.
            if (isLocked) {
                const Ref<VipPerkHeaderLocked> notice = perkHeaderLocked.Instantiate({.parent = perksContainer});
                notice->Setup(unlockAge, currentAge >= unlockAge);
                spawnedPerks.push_back(&notice->Object());
            }
            const Ref<VipPerkHeader> header = perkHeader.Instantiate({.parent = perksContainer});
            header->Setup(unlockAge);
            spawnedPerks.push_back(&header->Object());
        }
        if (isLocked) {
            const Ref<VipPerkLockedAgeElement> row = lockedRow.Instantiate({.parent = perksContainer});
            row->Setup(*perk, isVipLevelEnough);
            spawnedPerks.push_back(&row->Object());
        } else {
            const Ref<VipPerkUpgradeElement> row = upgradeRow.Instantiate({.parent = perksContainer});
            // TryUpgradePerk pays before it raises the levels, so a refresh set off by the payment
            // would still show the old level. This one comes after both.
            row->Setup(*perk, [this] { Refresh(); });
            spawnedPerks.push_back(&row->Object());
            // Only open perks go in here; locked rows have nothing that Refresh would change.
            vipPerkUpgradeElements.push_back(row);
        }
    }
    // Done once at the end, when all the children are in place.
    Rect::Of(*perksContainer).RebuildLayout();
}
