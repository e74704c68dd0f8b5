#pragma once

#include "game/core/saves/SavedVar.h"
#include "game/ui/windows/AWindow.h"

class Button;
class TextField;

/// One star of the rating.
class RateUsStar : public Component {
public:
    static void Describe(Fields<RateUsStar>& fields);

    void Fill();

    int index = 0;
    /// With its index.
    Event<int> Clicked;

private:
    void OnCreate() override;

    Ref<SceneObject> fillImage;
    Ref<Button> button;
};

/// Asks for a rating after a won fight, ever more rarely, until the player has given one.
/// Five stars lead to the store page, and fewer to a field for what could be better.
class RateUsWindow : public AWindow {
public:
    static void Describe(Fields<RateUsWindow>& fields);

private:
    void OnAwake() override;
    void OnClose() override;
    void OnEnemySpawnerKilled();
    void OnStarClicked(int index);
    void ShowReviewPanel(bool isShown);

    Ref<SceneObject> ratePanel, reviewPanel;
    std::vector<Ref<RateUsStar>> stars;
    Ref<TextField> inputField;
    Ref<Button> sendButton;
    /// Play seconds before the first request; the wait doubles with each.
    std::int64_t delay = 600;

    SavedBool isRated;
    SavedInt requestsAmount;
    SavedLong lastRequestTime;
    int rate = 0;
};
