#pragma once

#include "engine/base/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "game/types/Combat.h"
#include "game/types/Price.h"

class Enemy;
class FilledGraphic;
class Graphic;
class Image;
class Label;
class Sprite;

/// The bar over an enemy unit: its health, what it pays, its kind and the aura on it. The unit drives it.
class EnemyHealthSlider : public Component {
public:
    static void Describe(Fields<EnemyHealthSlider>& fields);

    void CoolUpdate();

    /// Only a boss shows its `type`.
    void SetTypeData(Color color, const std::string& type, bool isBoss) const;
    void SetPresetIcon(const Sprite& icon) const;
    void SetTypePanelState(bool isActive) const { typePanel->SetActive(isActive); }
    void SetAuraData(AuraType aura) const;
    void SetRewards(const std::vector<Price::Entry>& rewards);
    /// A VIP chest shows only what it holds.
    void HideSlidersByAlphaAndResizeRewardFont() const;

private:
    void OnFirstFrame() override;
    void ShowHealth();

    Ref<Enemy> enemy;
    Ref<FilledGraphic> healthSlider, healthSlowSlider;
    Ref<Graphic> barBackground;
    Ref<Label> healthAmountText;
    Ref<SceneObject> typePanel;
    Ref<Image> presetIconImage;
    Ref<Label> typeText, aureText;
    Prefab<Label> currencyViewPrefab;
    Ref<SceneObject> currencyContainer;

    OrderedMap<Currency, Ref<Label>> currencyViews;
    double enemyLastHealthAmount = 0;
};
