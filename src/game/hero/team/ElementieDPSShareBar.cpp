/*
 * Compares the summed DPS of the elementies in the holder's slots with the player's own estimate,
 * and shows the team's share as the fill of a bar, looked at afresh every checkStep seconds rather
 * than in each frame.
 */
#include "game/hero/team/ElementieDPSShareBar.h"

#include "engine/base/Time.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "game/balance/estimates/DamageEstimate.h"
#include "game/economy/inventory/ElementieItem.h"
#include "game/hero/controllers/Player.h"
#include "game/hero/team/ElementieHolder.h"

REGISTER_COMPONENT(ElementieDPSShareBar) {
    fields.Optional("elementieHolder", &ElementieDPSShareBar::elementieHolder);
    fields.Required("barFillerImage", &ElementieDPSShareBar::barFillerImage);
    fields.Optional("checkStep", &ElementieDPSShareBar::checkStep);
}

void ElementieDPSShareBar::OnFirstFrame() {
    player = Player::Instance();
    if (!elementieHolder)
        elementieHolder = ElementieHolder::Instance();
}

void ElementieDPSShareBar::OnFrame() {
    const double now = Time::Now();
    // Without an earlier look there is nothing to wait for, so the bar is filled in its first
    // frame.
    if (lastCheckTime && now - *lastCheckTime < checkStep)
        return;
    barFillerImage->SetFillAmount(GetPetShareDPS());
    lastCheckTime = now;
}

float ElementieDPSShareBar::GetPetShareDPS() const {
    double team = 0;
    // An empty slot has no item and adds nothing. A team of 30 beside a player of 10 gives 30 / 40
    // = 0.75.
    for (const Ref<ElementieSlot>& slot : elementieHolder->Slots())
        if (slot->Item())
            team += slot->Item()->DPS();
    const double total = team + GetPlayerDPS();
    return total > 0 ? static_cast<float>(team / total) : 0;
}

double ElementieDPSShareBar::GetPlayerDPS() const {
    const auto value = [this](StatType type) { return player->StatValue(type); };
    // The bonus is multiplied into the attack beforehand: 100 with a coefficient of 1.5 goes in as
    // 150.
    return DamageEstimate::GetPlayerDPS({.attack = value(StatType::Attack) * value(StatType::BonusPowerCoef),
                                         .critChance = value(StatType::CritChance),
                                         .critDamage = value(StatType::CritDamage)});
}
