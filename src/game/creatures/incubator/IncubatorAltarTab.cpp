/*
 * Trades elementies for altar experience, whose ranks raise a modifier on one hero stat. Tapping a
 * card moves it between the offered list and the send list while the inventory stays untouched;
 * only the confirmation window's callback runs Sacrifice, which removes the elementies and banks
 * their experience. Ranks are then settled one at a time: UpdateBar fills the bar, its callback
 * calls LevelUp, and the end of the animation calls UpdateBar again until the experience falls
 * short. Closing the tab settles the remaining ranks at once.
 */
#include "game/creatures/incubator/IncubatorAltarTab.h"

#include "engine/base/Math.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/AltarBalance.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/elementies/ElementieListUI.h"
#include "game/economy/inventory/Inventory.h"
#include "game/hero/stats/HeroStats.h"
#include "game/hero/team/ElementieHolder.h"
#include "game/ui/widgets/ProgressBar.h"

#include <cmath>

namespace {

// Share by which the rank label grows during a level-up: it scales to 1.15 and back to 1.
constexpr float pop = 0.15f;
/// Past this rank a level's need outgrows any experience that a sound save holds.
constexpr int mostLevel = 100;

// Rounds before truncating, so 12.6 gives 13 and not 12. Under the default rounding mode a tie
// goes to the even number: 2.5 gives 2.
int Bonus(int level) {
    return Math::Truncate(std::nearbyint(KorvathBalance::GetPetsAttackAltarModifier(level)));
}

// Without a team nothing counts as being in it, so no elementie is held back for that reason.
bool IsInTeam(const ElementieItem& elementie) {
    const Ref<ElementieHolder> team = ElementieHolder::Instance();
    return team && team->IsPetAlreadyInActiveSlot(elementie.petId);
}

} // namespace

REGISTER_COMPONENT(IncubatorAltarTab) {
    fields.Required("elementiesInventory", &IncubatorAltarTab::elementiesInventory);
    fields.Required("elementiesSendInventory", &IncubatorAltarTab::elementiesSendInventory);
    fields.Required("sendButton", &IncubatorAltarTab::sendButton);
    fields.Required("experienceBar", &IncubatorAltarTab::experienceBar);
    fields.Required("currentLevelText", &IncubatorAltarTab::currentLevelText);
    fields.Required("petsAttackValueText", &IncubatorAltarTab::petsAttackValueText);
    fields.Required("estimatedExpText", &IncubatorAltarTab::estimatedExpText);
    fields.Optional("petsAttackStat", &IncubatorAltarTab::petsAttackStat);
    fields.Optional("petsAttackModifierType", &IncubatorAltarTab::petsAttackModifierType);
}

void IncubatorAltarTab::OnStart() {
    currentLevel = SavedInt("currentincubatoraltarlevel", 1, Within(1, mostLevel));
    currentExperience = SavedDouble("currentincubatoraltarexperience", 0, Within(0, mostOfACurrency));
    elementiesInventory->CardClickedEvent.Subscribe(this, &IncubatorAltarTab::OnInventoryCardClicked);
    elementiesSendInventory->CardClickedEvent.Subscribe(this, &IncubatorAltarTab::OnSendInventoryCardClicked);
    sendButton->Clicked.Subscribe(this, &IncubatorAltarTab::OnClick);
    // Built after the saved level is read, so the bonus counts from the start. The tab and
    // HeroStats share this one object, which lets LevelUp change its value in place instead of
    // adding a second modifier.
    petsAttackModifier =
        std::make_shared<StatModifier>(petsAttackStat, petsAttackModifierType, Bonus(CurrentLevel()), "altar");
    HeroStats::OnFoot()[petsAttackStat].AddModifier(petsAttackModifier);
}

void IncubatorAltarTab::OnOpen() {
    AWindowTab::OnOpen();
    // Every elementie that may go: the eternal ones outlive a prestige, and the team's are at work.
    std::vector<std::shared_ptr<ElementieItem>> offered;
    for (const auto& [id, elementie] : Inventory::Instance()->ElementieItemList())
        if (elementie->gender != Gender::Eternal && !IsInTeam(*elementie))
            offered.push_back(elementie);
    elementiesInventory->RemoveAllCards();
    elementiesInventory->CreateCards(offered);
    // A selection that was not sacrificed is dropped on reopening; its elementies are still owned
    // and are back among the offered ones.
    elementiesSendInventory->RemoveAllCards();
    sendButton->SetInteractable(false);
    sequence.Kill();
    ShowLevel(CurrentLevel());
    experienceBar->SetData(CurrentExperience(), KorvathBalance::GetExpToLevelUpAltar(CurrentLevel()), false);
    ShowBonus();
    ShowExpected();
}

void IncubatorAltarTab::OnClose() {
    AWindowTab::OnClose();
    // The tab can be closed before OnStart has created the saved values, and then there is nothing
    // to settle.
    if (!currentLevel.IsCreated())
        return;
    // Takes at once the ranks that the bar would have shown one by one. With 250 experience and
    // needs of 100 and then 120, two ranks are gained and 30 remains.
    while (LevelUp()) {
    }
    sequence.Kill();
    // A sequence killed midway would leave the label enlarged.
    currentLevelText->Object().SetLocalScale(Vec3(1));
}

void IncubatorAltarTab::OnInventoryCardClicked(int elementieId) {
    const auto& elementies = Inventory::Instance()->ElementieItemList();
    if (!elementies.contains(elementieId))
        return;
    // Only the card moves. The elementie stays in the inventory until Sacrifice, so the choice can
    // still be undone.
    elementiesInventory->RemoveCard(elementieId);
    elementiesSendInventory->CreateCard(elementies.at(elementieId));
    sendButton->SetInteractable(true);
    ShowExpected();
}

void IncubatorAltarTab::OnSendInventoryCardClicked(int elementieId) {
    const auto& elementies = Inventory::Instance()->ElementieItemList();
    elementiesSendInventory->RemoveCard(elementieId);
    // The card leaves the send list in any case, but returns to the offered ones only if its
    // elementie is still owned.
    if (elementies.contains(elementieId))
        elementiesInventory->CreateCard(elementies.at(elementieId));
    sendButton->SetInteractable(elementiesSendInventory->Count() > 0);
    ShowExpected();
}

void IncubatorAltarTab::OnClick() {
    AltarConfirmationWindow::Instance()->SetData({this, [this] { Sacrifice(); }});
    AltarConfirmationWindow::Instance()->Open();
}

void IncubatorAltarTab::Sacrifice() {
    // In one commit: the elementies go and their experience comes together.
    const Preferences::Batch batch;
    Inventory& wallet = *Inventory::Instance();
    double sum = 0;
    for (const auto& elementie : elementiesSendInventory->GetAllItems()) {
        // An elementie that left the inventory after it was chosen brings no experience.
        if (!wallet.ElementieItemList().contains(elementie->petId))
            continue;
        sum += KorvathBalance::GetAltarExpByTier(elementie->tier);
        wallet.RemoveElementy(wallet.ElementieItemList().at(elementie->petId));
    }
    elementiesSendInventory->RemoveAllCards();
    sendButton->SetInteractable(false);
    // The sum may exceed the current need; UpdateBar and LevelUp work the surplus off rank by
    // rank.
    currentExperience.SetValue(CurrentExperience() + sum);
    // The send list is empty by now, so this sets the expected experience back to zero.
    ShowExpected();
    UpdateBar();
}

double IncubatorAltarTab::ExpectedExperience() const {
    double sum = 0;
    for (const auto& elementie : elementiesSendInventory->GetAllItems())
        sum += KorvathBalance::GetAltarExpByTier(elementie->tier);
    return sum;
}

void IncubatorAltarTab::ShowExpected() {
    estimatedExpText->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "AltarExpected", {{"exp", Tools::FormatNumber(ExpectedExperience())}}));
}

void IncubatorAltarTab::ShowBonus() {
    petsAttackValueText->SetText(
        fmt::format("+{}% > <color=#30D05D>+{}%</color>", Bonus(CurrentLevel()), Bonus(CurrentLevel() + 1)));
}

void IncubatorAltarTab::ShowLevel(int level) {
    currentLevelText->SetText(fmt::format("{} {}  {}", TMPLocalizeTextStyle::GetLocalizedString("AltarRankLabel"),
                                          level, Tools::SpriteTag("TimeContent")));
}

// Gains at most one rank and tells whether it did, so callers repeat it. The need is read before
// the level changes, as it belongs to the old rank, and the surplus carries over: 250 experience
// against a need of 100 leaves 150.
bool IncubatorAltarTab::LevelUp() {
    const double need = KorvathBalance::GetExpToLevelUpAltar(CurrentLevel());
    if (CurrentExperience() < need)
        return false;
    currentExperience.SetValue(CurrentExperience() - need);
    currentLevel.SetValue(CurrentLevel() + 1);
    petsAttackModifier->SetValue(Bonus(CurrentLevel()));
    Analytics::SendEvent({"Altar", AnalyticsData{{"Leveled Up", CurrentLevel()}}});
    return true;
}

void IncubatorAltarTab::UpdateBar() {
    const double need = KorvathBalance::GetExpToLevelUpAltar(CurrentLevel());
    // Capped at the need, so 250 experience against a need of 100 shows a full bar. The callback
    // then takes one rank; when the experience falls short, LevelUp returns false and the chain
    // ends.
    experienceBar->SetData(std::min(CurrentExperience(), need), need, true,
                           {this, [this] {
                                // The need is read again: closing the tab meanwhile may have settled levels already.
                                const int from = CurrentLevel();
                                if (!LevelUp())
                                    return;
                                ShowBonus();
                                experienceBar->SetData(0, KorvathBalance::GetExpToLevelUpAltar(CurrentLevel()), false);
                                AnimateLevelUp(from, CurrentLevel());
                            }});
}

void IncubatorAltarTab::AnimateLevelUp(int from, int to) {
    SceneObject& label = currentLevelText->Object();
    const std::string name = TMPLocalizeTextStyle::GetLocalizedString("AltarRankLabel");
    // The name is captured by value because the tweens call this after the function has returned.
    const auto rolled = [this, name](float offset, int level) {
        currentLevelText->SetText(fmt::format("{} <voffset={}em><color=#30D05D>{}", name, offset, level));
    };
    sequence.Kill();
    // The sequence killed above may have stopped while the label was enlarged.
    label.SetLocalScale(Vec3(1));
    sequence = Sequence(this);
    // The old rank sinks by half an em, then the new one drops in from one em above to its place.
    // ShowLevel restores the plain text before the label shrinks, and the last step calls
    // UpdateBar for a possible further rank. The whole takes 1.1 seconds.
    sequence.Append(Tweens::Scale(label, 1 + pop, 0.3f))
        .Append(Tweens::Progress(this, 0.1f, [=](float share) { rolled(-0.5f * share, from); }))
        .Append(Tweens::Progress(this, 0.2f, [=](float share) { rolled(1 - share, to); }))
        .AppendInterval(0.2f)
        .AppendCallback([this, to] { ShowLevel(to); })
        .Append(Tweens::Scale(label, 1, 0.3f))
        .AppendCallback([this] { UpdateBar(); });
    sequence.Unscaled();
}

REGISTER_COMPONENT(AltarConfirmationWindow) {
    fields.Base<AWindow>();
    fields.Required("applyButton", &AltarConfirmationWindow::applyButton);
}

void AltarConfirmationWindow::OnAwake() {
    Service<AltarConfirmationWindow>::Replace(this);
    AWindow::OnAwake();
    applyButton->Clicked.Subscribe(this, &AltarConfirmationWindow::OnApply);
}

// The callback runs to its end before the window closes. It is used up by that, so SetData has to
// supply a new one for each opening.
void AltarConfirmationWindow::OnApply() {
    // Taken out first, so that a second tap before the fade sacrifices nothing twice.
    std::exchange(callback, {})();
    Close();
}
