#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Prefab.h"
#include "game/types/Currencies.h"

class APlayerController;
class FilledGraphic;
class Label;

/// What floats over the hero: its health and shield, the wait for the mount, and the quest goods that it carries.
class PlayerHealthBar : public Component {
public:
    static void Describe(Fields<PlayerHealthBar>& fields);

    void ShowMountProgressBar();
    void HideMountProgressBar();
    /// From 0 to 1.
    void SetMountProgress(float value);

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;

    void ShowHealth(double shield, double maxShield);
    void FollowWithSlowFill();
    void OnCurrencyChanged(Currency currency);
    /// Whether a quest giver that asks for this can be paid now.
    static bool CanCompleteAQuestWith(Currency currency);

    Ref<APlayerController> player;
    Ref<FilledGraphic> healthSlider, healthSlowSlider;
    Ref<Label> healthAmountText;
    Ref<FilledGraphic> shieldBar;
    Ref<SceneObject> mountProgressBar;
    Ref<FilledGraphic> mountProgressSlider;
    Prefab<Label> velkarCurrencyPrefab;
    Ref<SceneObject> velkarCurrencyContainer;

    /// What the text shows; it is set anew only when they change.
    double playerLastHealthAmount = -1, lastShieldAmount = 0;
    bool wasActive = false;
    OrderedMap<Currency, Ref<Label>> velkarCurrencyViews;
};
