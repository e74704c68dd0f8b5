#pragma once

#include "engine/scene/Prefab.h"
#include "engine/scene/Singleton.h"
#include "game/types/Price.h"
#include "game/ui/windows/AWindow.h"

class BoltView;
class WasteButton;
class CurrencyView;
class Label;
class ProgressBar;
class VelkarQuestGiver;

/// What a quest giver asks for and what it pays, while the hero stands at it.
class VelkarWindow : public AWindow, public Singleton<VelkarWindow> {
public:
    static void Describe(Fields<VelkarWindow>& fields);

    void SetData(Ref<VelkarQuestGiver> newInstigator, const std::string& questKey, const Price& requirement,
                 const Price& reward);

private:
    void OnAwake() override;
    void OnComplete();
    static void Fill(std::vector<Ref<CurrencyView>>& views, const Prefab<CurrencyView>& prefab,
                     const Ref<SceneObject>& container, const Price& price);

    Prefab<CurrencyView> currencyViewPrefab;
    Ref<SceneObject> requirementsContainer, rewardsContainer;
    std::vector<Ref<CurrencyView>> requirementViews, rewardViews;
    Ref<Label> nameText, descriptionText;
    Ref<ProgressBar> progressBar;
    Ref<WasteButton> completeButton;
    Ref<VelkarQuestGiver> instigator;
};

/// The main quest giver's gems, each ticked once the bag holds it.
class MainVelkarWindow : public AWindow, public Singleton<MainVelkarWindow> {
public:
    static void Describe(Fields<MainVelkarWindow>& fields);

    void SetData(const std::string& questKey, const Price& requirement);

private:
    void OnAwake() override;
    void OnComplete();

    std::vector<Ref<BoltView>> boltViews;
    Ref<Label> nameText, descriptionText;
    Ref<ProgressBar> progressBar;
    Ref<WasteButton> completeButton;
};

namespace QuestTexts {

/// The name and description keys of a quest, and the bag's progress towards its requirement, counted in full.
void Show(const std::string& questKey, const Price& requirement, Label& nameText, Label& descriptionText,
          ProgressBar& progressBar);

} // namespace QuestTexts
