/*
 * Offers a configured choice of the hero's on-foot stats for sale and writes the lock line of
 * their cards.
 */
#include "game/progression/religion/ReligionPerksWindow.h"

#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/hero/stats/HeroStats.h"

REGISTER_COMPONENT(ReligionPerkCard) {
    fields.Base<StatCard>();
}

std::string ReligionPerkCard::LockText(Age unlockAge) const {
    // The enum's name serves twice, as the first part of the title's text key and as the sprite's
    // name in the tag, so renaming an age affects both.
    const std::string age = EnumName(unlockAge);
    const std::string title = TMPLocalizeTextStyle::GetLocalizedString(age + "_Title");
    return TMPLocalizeTextStyle::GetLocalizedString(
        "Religion_Unlocks_At",
        {{"age", Text::Format("<sprite=\"{0}\" index=0><color=#FFCA0B>{1}</color>", age, title)}});
}

REGISTER_COMPONENT(ReligionPerksWindow) {
    fields.Base<AUpgradeWindow>();
    fields.Optional("allowedStats", &ReligionPerksWindow::allowedStats);
}

void ReligionPerksWindow::OnAwake() {
    Service<ReligionPerksWindow>::Replace(this);
    AUpgradeWindow::OnAwake();
}

const AStats& ReligionPerksWindow::Stats() const {
    return HeroStats::OnFoot();
}

bool ReligionPerksWindow::IsForSale(const Stat& stat) const {
    // The list is optional, and an empty one puts nothing up for sale.
    return std::ranges::find(allowedStats, stat.Type()) != allowedStats.end();
}
