/*
 * Fills and runs the two quest windows, one for a single quest giver and one for the main giver's
 * gems. SetData draws the texts, the progress and the button from what the bag holds at that
 * moment. A press on the button goes back to the giver, whose Complete does the paying, and then
 * the window closes. Both windows share the text and button helpers, and each takes over its
 * service's instance when it wakes.
 */
#include "game/progression/quests/VelkarWindow.h"

#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/bag/Bag.h"
#include "game/economy/bag/BoltView.h"
#include "game/progression/quests/MainVelkarQuestGiver.h"
#include "game/progression/quests/VelkarQuestGiver.h"
#include "game/ui/views/CurrencyView.h"
#include "game/ui/widgets/ProgressBar.h"
#include "game/ui/widgets/WasteButton.h"

namespace {

/// Grey and still while the bag cannot pay, as every price button.
void ShowAffordable(WasteButton& button, const Price& requirement) {
    const bool canPay = Bag::Instance()->CanWaste(requirement);
    button.SetState(canPay);
    button.SetInteractable(canPay);
}

} // namespace

REGISTER_COMPONENT(VelkarWindow) {
    fields.Base<AWindow>();
    fields.Required("currencyViewPrefab", &VelkarWindow::currencyViewPrefab);
    fields.Required("requirementsContainer", &VelkarWindow::requirementsContainer);
    fields.Required("rewardsContainer", &VelkarWindow::rewardsContainer);
    fields.Required("nameText", &VelkarWindow::nameText);
    fields.Required("descriptionText", &VelkarWindow::descriptionText);
    fields.Required("progressBar", &VelkarWindow::progressBar);
    fields.Required("completeButton", &VelkarWindow::completeButton);
}

REGISTER_COMPONENT(MainVelkarWindow) {
    fields.Base<AWindow>();
    fields.Required("boltViews", &MainVelkarWindow::boltViews);
    fields.Required("nameText", &MainVelkarWindow::nameText);
    fields.Required("descriptionText", &MainVelkarWindow::descriptionText);
    fields.Required("progressBar", &MainVelkarWindow::progressBar);
    fields.Required("completeButton", &MainVelkarWindow::completeButton);
}

void QuestTexts::Show(const std::string& questKey, const Price& requirement, Label& nameText, Label& descriptionText,
                      ProgressBar& progressBar) {
    // The quest key is the middle of both text keys: Bridge would look up Quest_Bridge_Title and
    // Quest_Bridge_Description.
    nameText.SetText(TMPLocalizeTextStyle::GetLocalizedString("Quest_" + questKey + "_Title"));
    descriptionText.SetText(TMPLocalizeTextStyle::GetLocalizedString("Quest_" + questKey + "_Description"));
    // Currencies are added up without weights or a cap: 30 of 100 in one and 20 of 50 in another
    // show as 50 of 150. The bar therefore does not decide whether the quest can be paid;
    // ShowAffordable asks the bag for that.
    double held = 0, needed = 0;
    for (const auto& [currency, amount] : requirement) {
        held += Bag::Instance()->GetCurrency(currency);
        needed += amount;
    }
    progressBar.SetData(held, needed, false);
}

void VelkarWindow::OnAwake() {
    Service<VelkarWindow>::Replace(this);
    AWindow::OnAwake();
    completeButton->OnClick().Subscribe(this, &VelkarWindow::OnComplete);
}

void VelkarWindow::Fill(std::vector<Ref<CurrencyView>>& views, const Prefab<CurrencyView>& prefab,
                        const Ref<SceneObject>& container, const Price& price) {
    // The views are a pool that grows to the longest price shown so far and is never cut. After a
    // price of three goods, one of two goods reuses the first two views and hides the third.
    while (views.size() < price.values.size())
        views.push_back(prefab.Instantiate({.parent = container}));
    std::size_t index = 0;
    // The loop above has made at least one view for each good, so the index stays in range.
    for (const auto& [currency, amount] : price)
        views[index++]->SetData(currency, amount);
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i]->Object().SetActive(i < price.values.size());
}

void VelkarWindow::SetData(Ref<VelkarQuestGiver> newInstigator, const std::string& questKey, const Price& requirement,
                           const Price& reward) {
    // Kept for OnComplete, so the button acts on the giver whose data was shown last.
    instigator = newInstigator;
    Fill(requirementViews, currencyViewPrefab, requirementsContainer, requirement);
    Fill(rewardViews, currencyViewPrefab, rewardsContainer, reward);
    QuestTexts::Show(questKey, requirement, *nameText, *descriptionText, *progressBar);
    ShowAffordable(*completeButton, requirement);
}

void VelkarWindow::OnComplete() {
    // The window closes even when no giver is set or the giver declines to complete.
    if (instigator)
        instigator->Complete();
    Close();
}

void MainVelkarWindow::OnAwake() {
    Service<MainVelkarWindow>::Replace(this);
    AWindow::OnAwake();
    completeButton->OnClick().Subscribe(this, &MainVelkarWindow::OnComplete);
}

void MainVelkarWindow::SetData(const std::string& questKey, const Price& requirement) {
    QuestTexts::Show(questKey, requirement, *nameText, *descriptionText, *progressBar);
    // A location's great keeper may ask for fewer than all the gems.
    for (const Ref<BoltView>& view : boltViews) {
        // With a requirement of two gems, just the views that track those two stay active.
        view->Object().SetActive(requirement.Contains(view->Tracked()));
        view->Refresh();
    }
    ShowAffordable(*completeButton, requirement);
}

void MainVelkarWindow::OnComplete() {
    // The main quest giver is found through its instance, so this window keeps no instigator.
    MainVelkarQuestGiver::Instance()->Complete();
    Close();
}
