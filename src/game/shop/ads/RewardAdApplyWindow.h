#pragma once

#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Currencies.h"
#include "game/ui/windows/AWindow.h"

#include <utility>
#include <vector>

class Button;
class EnemySpawner;
class Label;
class VariationStripes;

/// Offers an amount of a hero currency, or a roulette of several, for watching an advertisement; taking it also heals
/// the hero to full. The game offers hero Gold after a boss has struck the hero down.
class RewardAdApplyWindow : public AWindow, public Singleton<RewardAdApplyWindow> {
public:
    /// An amount and its chance, which is also its share of the bar.
    using Chances = std::vector<std::pair<double, float>>;
    /// As many as there are tier colours.
    static constexpr std::size_t maxChances = 5;

    static void Describe(Fields<RewardAdApplyWindow>& fields);

    /// Fills it; the caller opens it. Chances past the fifth are left out.
    void SetData(bool isGold, Chances chances, KorvCurrencies currency = KorvCurrencies::Gold);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnClose() override;

    void OnBossKilledHero(const Ref<EnemySpawner>& spawner);
    void OnGetClicked();
    void Draw();
    void Grant(double amount);
    /// Hands over a drawn amount that a quit kept from its pointer.
    void SettlePendingDraw();
    std::string RewardName() const;

    Ref<Label> iconText, amountText;
    Ref<VariationStripes> stripes;
    Ref<Button> getButton, cancelButton;
    /// The hero falls and stands again in 0.6 s: the offer comes as it is back on its feet, while the loss is fresh.
    float offerDelay = 1;

    bool isGold = true;
    KorvCurrencies currency = KorvCurrencies::Gold;
    Chances chances;
    /// The amount that the roulette has drawn until it is granted; the currency is -1 when none waits.
    SavedInt pendingCurrency;
    SavedDouble pendingAmount;
};
