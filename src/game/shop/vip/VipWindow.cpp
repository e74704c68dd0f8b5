/*
 * Runs the VIP window, the rows of its benefit list and the badge on the buttons that open such
 * windows. Opening the window picks the player's level to browse, starts the slide and the
 * header's sweep, and refreshes the contents; browsing only changes the level and refreshes. The
 * benefit entries are kept per level and handed to the rows by reference, so a row can mark its
 * entry as shown and the mark outlives the row's next use. The window and the button may exist
 * before VipManager does, so both look for it frame by frame and subscribe once it is there.
 */
#include "game/shop/vip/VipWindow.h"

#include "engine/animation/Tween.h"
#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/DataManager.h"
#include "game/core/localization/LocalizationDataTable.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/shop/vip/VipChestPanel.h"
#include "game/shop/vip/VipManager.h"
#include "game/ui/UIData.h"

namespace {

constexpr float rowStagger = 0.25f, rowFirstDelay = 0.1f, rowFadeSeconds = 0.4f;
constexpr float stripPause = 2, stripSweepSeconds = 1;
constexpr float maskPause = 3, maskSweepSeconds = 0.25f;

std::string VipLevelText(int level) {
    return TMPLocalizeTextStyle::GetLocalizedString("Vip_Level", {{"level", level}});
}

} // namespace

REGISTER_COMPONENT(VipBenefitItemView) {
    fields.Required("iconImage", &VipBenefitItemView::iconImage);
    fields.Required("titleTMP", &VipBenefitItemView::titleTMP);
    fields.Required("descriptionTMP", &VipBenefitItemView::descriptionTMP);
    fields.Required("canvasGroup", &VipBenefitItemView::canvasGroup);
    fields.Required("rootTransform", &VipBenefitItemView::rootTransform);
    fields.Required("maskTransform", &VipBenefitItemView::maskTransform);
}

// Disabling a row kills its shine, so a row that comes back with a new benefit has to start it
// again.
void VipBenefitItemView::OnEnable() {
    if (isNew)
        Sweep();
}

void VipBenefitItemView::OnDisable() {
    maskSequence.Kill();
}

void VipBenefitItemView::Sweep() {
    // Both OnEnable and Bind can start a sweep for the same row. Without this, two sequences would
    // move one mask.
    maskSequence.Kill();
    const Ref<Rect> mask = maskTransform;
    // The row's width plus the mask's own carries the mask fully across: for a row of 400 and a
    // mask of 100 it travels 500.
    const float across = rootTransform->Width() + mask->Width();
    maskSequence = Sequence(this)
                       .AppendCallback([mask] { mask->SetOffset({0, 0}); })
                       .AppendInterval(maskPause)
                       .Append(Tweens::Progress(&*mask, maskSweepSeconds,
                                                [mask, across](float share) { mask->SetOffset({across * share, 0}); })
                                   .SetEase(Ease::Linear))
                       .SetLoops(Tween::forever)
                       .Unscaled();
}

// Rows are reused for other entries and levels, so everything an earlier entry may have left is
// set anew: icon, texts, shine, alpha and shift.
void VipBenefitItemView::Bind(VipBenefitItem& entry, float delay) {
    const bool isMarked = entry.type != VipBenefitType::Default;
    iconImage->Object().SetActive(isMarked);
    if (isMarked)
        iconImage->SetSprite(UIData::Get()->GetVipBenefitIcon(entry.type));
    titleTMP->SetText(isMarked ? TMPLocalizeTextStyle::GetLocalizedString("VipBenefit" + EnumName(entry.type)) : "");
    descriptionTMP->SetText(entry.Description());
    isNew = entry.type == VipBenefitType::New;
    maskTransform->Object().SetActive(isNew);
    if (isNew)
        Sweep();
    else
        maskSequence.Kill();
    // A fade still running for the row's previous entry would go on overwriting the alpha and
    // shift set below.
    Tweens::Kill(canvasGroup);
    canvasGroup->SetShift({0, 0});
    // Reads the old mark and sets it in one step. The entry counts as shown from here on, even if
    // its fade is cut short.
    if (std::exchange(entry.animated, true)) {
        canvasGroup->SetAlpha(1);
        return;
    }
    // It rises from half its height lower as it fades in.
    canvasGroup->SetAlpha(0);
    const float drop = rootTransform->Height() / 2;
    canvasGroup->SetShift({0, -drop});
    Tweens::Progress(&*canvasGroup, rowFadeSeconds,
                     [group = canvasGroup, drop](float share) {
                         group->SetAlpha(share);
                         // The shift shrinks as the alpha grows: with a drop of 40 it is -40 at
                         // the start, -30 at a share of 0.25 and 0 at the end.
                         group->SetShift({0, -drop * (1 - share)});
                     })
        .SetEase(Ease::InOutQuad)
        .SetDelay(delay)
        .Unscaled();
}

REGISTER_COMPONENT(VipWindow) {
    fields.Base<AWindow>();
    fields.Required("levelTmp", &VipWindow::levelTmp);
    fields.Required("nextLevelTmp", &VipWindow::nextLevelTmp);
    fields.Optional("goalCaption", &VipWindow::goalCaption);
    fields.Required("switcherTitleTmp", &VipWindow::switcherTitleTmp);
    fields.Required("expTmp", &VipWindow::expTmp);
    fields.Required("progress", &VipWindow::progress);
    fields.Required("prevLevelBtn", &VipWindow::prevLevelBtn);
    fields.Required("nextLevelBtn", &VipWindow::nextLevelBtn);
    fields.Required("chest", &VipWindow::chest);
    fields.Required("benefitsContainer", &VipWindow::benefitsContainer);
    fields.Required("benefitRow", &VipWindow::benefitRow);
    fields.Required("root", &VipWindow::root);
    fields.Required("animationRect1", &VipWindow::animationRect1);
    fields.Required("animationRect2", &VipWindow::animationRect2);
    fields.Optional("rootMovementDuration", &VipWindow::rootMovementDuration);
}

void VipWindow::OnAwake() {
    Service<VipWindow>::Replace(this);
    AWindow::OnAwake();
    isUpdating = true;
    // Taken before the first SlideIn moves the frame, since every later slide starts from and
    // returns to this place.
    rootPlace = root->Offset();
    prevLevelBtn->Clicked.Subscribe(this, [this] { Browse(currentLevel - 1); });
    nextLevelBtn->Clicked.Subscribe(this, [this] { Browse(currentLevel + 1); });
    // A closed reward leaves the benefit rows and their animations alone; only the texts, the bar
    // and the chest are refreshed.
    chest->RewardsClosed.Subscribe(this, [this] { Refresh(false); });
    LocalizationDataTable::LanguageChanged->Subscribe(this, [this] {
        // A hidden window needs no refresh here, because OnOpen does a full one.
        if (IsVisible())
            Refresh(true);
    });
}

void VipWindow::OnStart() {
    UpdateBadge();
}

// Waits for VipManager and subscribes exactly once. The badge is updated again at the end because
// the call from OnStart does nothing while there is no manager.
void VipWindow::OnUpdate() {
    const Ref<VipManager> vip = VipManager::Instance();
    if (isSubscribed || !vip)
        return;
    isSubscribed = true;
    vip->LevelChanged.Subscribe(this, [this](int) { RequestNotification(); });
    vip->ClaimedChest.Subscribe(this, [this] {
        if (chest->IsCoolingDown())
            CancelNotification();
    });
    vip->RewardReady.Subscribe(this, [this] {
        if (!chest->IsCoolingDown())
            RequestNotification();
    });
    UpdateBadge();
}

void VipWindow::UpdateBadge() {
    const Ref<VipManager> vip = VipManager::Instance();
    if (!vip)
        return;
    if (chest->IsCoolingDown() || vip->CurrentLevel() == 0)
        CancelNotification();
    else
        RequestNotification();
}

void VipWindow::OnOpen() {
    const Ref<VipManager> vip = VipManager::Instance();
    // A player at level 0 starts browsing at level 1, the lowest that Browse allows.
    currentLevel = std::max(vip ? vip->CurrentLevel() : 0, 1);
    if (vip && chest->IsCoolingDown())
        CancelNotification();
    SlideIn();
    SweepHeader();
    Refresh(true);
}

void VipWindow::OnClose() {
    headerSequence.Kill();
}

void VipWindow::SlideIn() {
    Tweens::Kill(root);
    // Starts one frame height below the saved place rather than below the current offset, so
    // reopening in the middle of a slide does not shift the frame for good.
    root->SetOffset(rootPlace - Vec2(0, root->Height()));
    SettleAfter(Tweens::Property(root, &Rect::Offset, &Rect::SetOffset, rootPlace, rootMovementDuration)
                    .SetEase(Ease::OutCubic)
                    .Unscaled());
}

void VipWindow::SweepHeader() {
    // From out of sight on the left to out of sight on the right of a header twice as wide.
    const auto sweep = [](Ref<Rect> strip) {
        const float width = strip->Width();
        // Set while the sequence is being built, so the second strip is already out of sight while
        // the first one sweeps. For a width of 100 a strip goes from -100 to 200.
        strip->SetOffset({-width, 0});
        return Tweens::Progress(
                   &*strip, stripSweepSeconds,
                   [strip, width](float share) { strip->SetOffset({Math::Lerp(-width, 2 * width, share), 0}); })
            .SetEase(Ease::InOutQuad);
    };
    headerSequence.Kill();
    headerSequence = Sequence(this)
                         .AppendInterval(stripPause)
                         .Append(sweep(animationRect1))
                         .Append(sweep(animationRect2))
                         .SetLoops(Tween::forever)
                         .Unscaled();
}

void VipWindow::Browse(int level) {
    currentLevel = std::clamp(level, 1, VipManager::MaxLevel());
    Refresh(true);
}

// Two levels are in play: `levelTmp`, the switcher's title and its buttons follow the browsed
// level, while the goal, the experience and the bar follow the player's own.
void VipWindow::Refresh(bool withBenefits) {
    const Ref<VipManager> vip = VipManager::Instance();
    if (!vip)
        return;
    // The minimum of 1 keeps the bar's division below from dividing by zero.
    const double exp = vip->CurrentExp(), next = std::max(1.0, vip->ExpToNextLevel());
    levelTmp->SetText(VipLevelText(currentLevel));
    if (goalCaption)
        goalCaption->SetKey(vip->AtMaxLevel() ? "VipYourLevel" : "VipNextGoal", {{"level", vip->CurrentLevel()}});
    if (vip->AtMaxLevel()) {
        nextLevelTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("Vip_Max"));
        expTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("VipExp", {{"exp", std::floor(exp)}}));
        progress->SetValue(1);
    } else {
        nextLevelTmp->SetText(VipLevelText(vip->CurrentLevel() + 1));
        expTmp->SetText(Text::Format("{0}/<color=#FFCCAF>{1}", std::floor(exp), std::floor(next)));
        progress->SetValue(static_cast<float>(exp / next));
    }
    switcherTitleTmp->SetText(VipLevelText(currentLevel));
    prevLevelBtn->SetInteractable(currentLevel > 1);
    nextLevelBtn->SetInteractable(currentLevel < VipManager::MaxLevel());
    chest->Refresh();
    if (withBenefits)
        RebuildBenefits();
}

void VipWindow::RebuildBenefits() {
    // The entries of a level are fetched on the first visit only. Fetching them again would lose
    // their `animated` marks, and the rows would rise on each visit.
    auto [listed, isNew] = benefitsByLevel.try_emplace(currentLevel);
    if (isNew)
        listed->second = VipManager::GetBenefitsForLevel(currentLevel, true);
    std::vector<VipBenefitItem>& benefits = listed->second;
    // Rows are only ever added. Those beyond the current level's benefits are switched off below
    // and wait for a longer list.
    while (rows.size() < benefits.size())
        rows.push_back(benefitRow.Instantiate({.parent = benefitsContainer}));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->Object().SetActive(i < benefits.size());
        // Row 0 starts after 0.1 seconds and row 3 after 3 * 0.25 + 0.1 = 0.85, so the list fills
        // from the top.
        if (i < benefits.size())
            rows[i]->Bind(benefits[i], static_cast<float>(i) * rowStagger + rowFirstDelay);
    }
}

REGISTER_COMPONENT(VipButtonNotification) {
    fields.Optional("chestType", &VipButtonNotification::chestType);
    fields.Required("window", &VipButtonNotification::window);
    fields.Optional("buttonTitleText", &VipButtonNotification::buttonTitleText);
}

// Tries again on each frame until both managers exist. The refresh methods use VipManager without
// a check, which holds because they are first called from here.
void VipButtonNotification::OnFrame() {
    const Ref<VipManager> vip = VipManager::Instance();
    const Ref<Bag> bag = Bag::Instance();
    if (initialized || !vip || !bag)
        return;
    initialized = true;
    vip->ClaimedChest.Subscribe(this, &VipButtonNotification::RefreshBadge);
    vip->RewardReady.Subscribe(this, &VipButtonNotification::RefreshBadge);
    vip->LevelChanged.Subscribe(this, [this](int) {
        RefreshBadge();
        RefreshTitle();
    });
    bag->CurrencyChanged.Subscribe(this, [this](Currency) { RefreshBadge(); });
    if (chestType == VipChestType::Perks)
        if (const Ref<DataManager> data = DataManager::Instance())
            data->AgeChanged.Subscribe(this, [this](Age) { RefreshBadge(); });
    RefreshBadge();
    RefreshTitle();
}

// Decides from the managers' present state and not from the event that led here, so any
// subscription can call it, in any order and repeatedly.
void VipButtonNotification::RefreshBadge() {
    const VipManager& vip = *VipManager::Instance();
    if (!vip.ClaimedChestToday(chestType) && vip.CurrentLevel() >= vip.GetMinimalLevelForChest(chestType))
        window->RequestNotification();
    else
        window->CancelNotification();
}

void VipButtonNotification::RefreshTitle() {
    if (!buttonTitleText)
        return;
    // The open title starts at level 4; level 3 still gets the locked one.
    const char* key = VipManager::Instance()->CurrentLevel() > 3 ? "Main_Menu_Vip_Perks" : "Main_Menu_Vip_Perks_Locked";
    // A label with a localizing style gets the key. Any other gets the finished text, looked up in
    // the language of the moment.
    if (const Ref<TMPLocalizeTextStyle> style = buttonTitleText->Object().Get<TMPLocalizeTextStyle>())
        style->SetKey(key);
    else
        buttonTitleText->SetText(TMPLocalizeTextStyle::GetLocalizedString(key));
}
