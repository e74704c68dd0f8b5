/*
 * Shows a boss chain's emblem count on a sign and opens its drop panels while the hero stands in
 * the sign's trigger. OnCreate hides the panels and subscribes to the collider; from then on
 * OnHeroStays grows them and OnHeroLeaves shrinks them. The two share isShrinking, which tells a
 * panel on its way out from one that is open, since both are active. The texts come from outside
 * through SetCount and SetInfo, whether the panels are open or not.
 */
#include "game/hero/bosses/EmblemCounter.h"

#include "engine/animation/Tween.h"
#include "engine/base/Text.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/hero/BossBalance.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/LiveBalance.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/loot/DropManager.h"

namespace {

/// Scale a second.
constexpr float panelSpeed = 6;

std::string DropLine(KorvCurrencies emblem, int emblems, KorvCurrencies drop, double amount) {
    return Text::Format("<size=0.92>{0}</size> {1} - <size=0.92>{2}</size>{3}\n", Tools::SpriteTag(emblem), emblems,
                        Tools::SpriteTag(drop), amount);
}

std::string NextDropLine(KorvCurrencies emblem, int emblems, KorvCurrencies drop, double amount) {
    return TMPLocalizeTextStyle::GetLocalizedString("EmblemCounterNext")
           + Text::Format(
               " <size=0.45>{0}</size> <color=#30D05D>{1}</color> - <size=0.45>{2}</size><color=#30D05D>{3}</color>\n",
               Tools::SpriteTag(emblem), emblems, Tools::SpriteTag(drop), amount);
}

// The time follows from the scale still to cover, so a panel caught halfway keeps the same average
// speed: from 0.4 to 1 takes 0.6 / 6 = 0.1 seconds. The running tween is killed first, or growing
// and shrinking would fight over the scale. Only x is measured, as the panels are scaled evenly.
Tween ScalePanel(SceneObject& panel, float scale) {
    Tweens::Kill(&panel);
    return Tweens::Scale(panel, scale, std::abs(scale - panel.LocalScale().x) / panelSpeed).SetEase(Ease::InQuad);
}

} // namespace

REGISTER_COMPONENT(EmblemCounter) {
    fields.Required("counterText", &EmblemCounter::counterText);
    fields.Optional("infoPanel", &EmblemCounter::infoPanel);
    fields.Optional("infoTitle", &EmblemCounter::infoTitle);
    fields.Optional("infoText", &EmblemCounter::infoText);
    fields.Optional("nextText", &EmblemCounter::nextText);
    fields.Optional("infoPanelDoubloons", &EmblemCounter::infoPanelDoubloons);
    fields.Optional("infoTextDoubloons", &EmblemCounter::infoTextDoubloons);
    fields.Optional("nextTextDoubloons", &EmblemCounter::nextTextDoubloons);
    fields.Required("elementType", &EmblemCounter::elementType);
}

void EmblemCounter::OnCreate() {
    // A sign without panels stops here, so it needs no collider.
    if (Panels().empty())
        return;
    for (const Ref<SceneObject>& panel : Panels()) {
        panel->SetActive(false);
        // The first opening grows from nothing.
        panel->SetLocalScale(Vec3(0));
    }
    const Ref<Collider> volume = Object().Require<Collider>();
    volume->Stayed.Subscribe(this, [this](Ref<Collider> other) {
        if (other->HasTag("Player"))
            OnHeroStays();
    });
    volume->Exited.Subscribe(this, [this](Ref<Collider> other) {
        if (other->HasTag("Player"))
            OnHeroLeaves();
    });
}

std::vector<Ref<SceneObject>> EmblemCounter::Panels() const {
    std::vector panels{infoPanel, infoPanelDoubloons};
    std::erase_if(panels, [](const Ref<SceneObject>& panel) { return !panel; });
    return panels;
}

void EmblemCounter::OnHeroStays() {
    // Asked again at every step, so the panels can open or close while the hero is standing there.
    const bool isOpen = DropManager::Instance()->IsElementalCoinDropOpen(elementType);
    for (const Ref<SceneObject>& panel : Panels()) {
        // Restarted at every step, an ease-in would only creep along, so it runs once.
        if (isOpen && (!panel->IsActiveSelf() || isShrinking))
            ScalePanel(*panel, 1);
        // Comes after the check above, which needs to know whether the panel was active before. If
        // the drop is closed, the panel vanishes at once instead of shrinking.
        panel->SetActive(isOpen);
    }
    // Reset only after the loop, because both panels have to see the old value.
    isShrinking = false;
}

void EmblemCounter::OnHeroLeaves() {
    isShrinking = true;
    // The panel stays active until it has shrunk, or the shrinking would not be seen.
    for (const Ref<SceneObject>& panel : Panels())
        ScalePanel(*panel, 0).OnComplete(panel, [panel] { panel->SetActive(false); });
}

void EmblemCounter::SetCount(std::string_view spriteName, int count) const {
    counterText->SetText(fmt::format("{} {}/10", Tools::SpriteTag(spriteName), count));
}

// Writes to all the info labels unchecked, so it is meant for a sign that has them. The element
// has to be set before, as it decides the emblem, the coin and the doubloon.
void EmblemCounter::SetInfo(int emblems, bool hasNext) const {
    using namespace KorvathBalance;
    const KorvCurrencies emblem = elementsEmblems.At(elementType);
    const KorvCurrencies coin = GetElementCoin(elementType), doubloon = GetElementDoubloon(elementType);
    const int next = emblems + 1;

    infoTitle->SetText(TMPLocalizeTextStyle::GetLocalizedString(
        "EmblemCounterDrops", {{"element", Tools::SpriteTag(elementType)}, {"coin", Tools::SpriteTag(coin)}}));
    infoText->SetText(DropLine(emblem, emblems, coin, GetEmblemCoinReward(emblems)));
    infoTextDoubloons->SetText(DropLine(emblem, emblems, doubloon, GetEmblemDoubloonsReward(emblems)));
    // With 3 emblems the lines above give the reward for 3 and these the reward for 4; without a
    // next emblem they are emptied.
    nextText->SetText(hasNext ? NextDropLine(emblem, next, coin, GetEmblemCoinReward(next)) : "");
    nextTextDoubloons->SetText(hasNext ? NextDropLine(emblem, next, doubloon, GetEmblemDoubloonsReward(next)) : "");
}
