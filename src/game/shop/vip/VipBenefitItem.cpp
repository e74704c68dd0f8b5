/*
 * Turns the localized text of a benefit or perk into what the player reads. Texts are looked up by
 * key, and both descriptions then pass through ResolveParams, which fills in the authored numbers
 * first, the hero's stats next and the values derived from them last. Stats are read from
 * HeroStats on foot, so without a hero the work ends after the authored numbers.
 */
#include "game/shop/vip/VipBenefitItem.h"

#include "engine/base/Strings.h"
#include "engine/data/Fields.h"
#include "engine/effects/VideoPlayer.h"
#include "game/balance/vip/VipPerks.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/core/tools/Formatting.h"
#include "game/hero/stats/HeroStats.h"

namespace {

using enum StatType;

/// What a perk comes to for this hero: a share of one stat, up to a cap.
struct EffectiveValue {
    std::string_view key, placeholder;
    StatType percent, of, cap;
};

constexpr EffectiveValue effectiveValues[] = {
    {"vip_life_steal", "LifeStealEffective", BloodMagicPercent, Health, BloodMagicCap},
    {"vip_shield", "ShieldEffective", OverHealShieldPercent, Health, OverHealShieldCap},
    {"vip_dagger", "DaggerEffective", DaggerPercent, Defence, DaggerCap},
    {"vip_totem", "TotemDamageEffective", TotemDamagePercent, Attack, TotemDamageCap},
    {"vip_flash", "FlashDamageEffective", FlashDamagePercent, Attack, FlashDamageCap}};

double Current(StatType type) {
    return VipBenefitItem::GetCurrentValueForStat(type);
}

// Takes the modifier's present value out of the stat and puts its next one in, which keeps what
// other sources add. A stat of 30 whose modifier goes from 5 to 8 comes to 33.
double AfterNextLevel(const StatModifier& modifier) {
    return Current(modifier.statType) + modifier.NextLevelValue() - modifier.Value();
}

std::string FillStat(const std::string& text, const StatModifier& modifier) {
    const StatType type = modifier.statType;
    // The balance's prefix and postfix win over the modifier's own. The meditation multiplier is
    // kept as a fraction, so 0.25 is shown as 25.
    const auto shown = [&](double value) {
        return fmt::format("{}{}{}", Balance::GDStuff::GetVipPerkStatPrefix(type).value_or(modifier.prefix),
                           Tools::FormatNumberForStats(type == MeditationRegenMultiplier ? value * 100 : value),
                           Balance::GDStuff::GetVipPerkStatPostfix(type).value_or(modifier.postfix));
    };
    // The plain tag includes its closing bracket, so replacing it first leaves the tag that ends
    // in _next untouched.
    return Strings::Replace(Strings::Replace(text, fmt::format("<{}>", type), shown(Current(type))),
                            fmt::format("<{}_next>", type), shown(AfterNextLevel(modifier)));
}

/// Also takes the brackets around it, and the blanks before them.
std::string RemoveTag(std::string text, const std::string& tag) {
    const std::string bracketed = "(" + tag + ")";
    for (std::size_t at; (at = text.find(bracketed)) != std::string::npos;) {
        // With nothing but blanks before the bracket the search gives npos, and adding 1 wraps it
        // to 0, so the erasing starts at the beginning of the text.
        const std::size_t start = std::string_view(text).substr(0, at).find_last_not_of(" \t\r\n") + 1;
        text.erase(start, at + bracketed.size() - start);
    }
    // A tag that stands without round brackets goes alone, and the blanks beside it stay.
    return Strings::Replace(text, tag, "");
}

std::string FillEffective(const std::string& text, const EffectiveValue& rule) {
    // 5 percent of 2000 health is 100, which a cap of 80 cuts to 80. A result of 0, from the share
    // or from the cap, removes the tag instead of printing a zero.
    const double value = std::min(Current(rule.percent) * Current(rule.of) / 100, Current(rule.cap));
    const std::string tag = fmt::format("<{}>", rule.placeholder);
    return value > 0 ? Strings::Replace(text, tag, Tools::FormatNumberForStats(value)) : RemoveTag(text, tag);
}

double TotalHarvestedHealth() {
    return 0;
}

std::string TextOf(const VipBenefitItem& item, std::string_view part) {
    // The key goes in whole: vip_shield and Title give Vip_vip_shield_Title.
    return TMPLocalizeTextStyle::GetLocalizedString(fmt::format("Vip_{}_{}", item.key, part));
}

} // namespace

void VipBenefitUpgrade::Describe(Fields<VipBenefitUpgrade>& fields) {
    // The data's statModifier fills the authored definition, not the shared pointer that has the
    // same name in the struct.
    fields.Required("statModifier", &VipBenefitUpgrade::definition);
}

void VipBenefitItem::Describe(Fields<VipBenefitItem>& fields) {
    fields.Required("key", &VipBenefitItem::key);
    fields.Optional("description", &VipBenefitItem::description);
    fields.Optional("iconImage", &VipBenefitItem::iconImage);
    fields.Optional("lockImage", &VipBenefitItem::lockImage);
    fields.Optional("lockVideo", &VipBenefitItem::lockVideo);
    fields.Optional("upgrades", &VipBenefitItem::upgrades);
    fields.Optional("age", &VipBenefitItem::age);
}

void VipBenefitGroup::Describe(Fields<VipBenefitGroup>& fields) {
    fields.Optional("name", &VipBenefitGroup::name);
    fields.Optional("items", &VipBenefitGroup::items);
}

std::string VipBenefitItem::Title() const {
    return TextOf(*this, "Title");
}

std::string VipBenefitItem::Description() const {
    return ResolveParams(TextOf(*this, "Description"));
}

std::string VipBenefitItem::LockDescription() const {
    return ResolveParams(TextOf(*this, "DescriptionLock"));
}

std::string VipBenefitItem::ResolveParams(std::string text) const {
    if (text.empty())
        return text;
    // An authored 5|2 gives 5 for the parameter and 2 for the multiplier. With 5 alone the
    // multiplier's tag is replaced by nothing.
    if (!description.empty()) {
        const auto parts = Strings::Split(description, '|');
        text = Strings::Replace(text, "<parameter>", parts[0]);
        text = Strings::Replace(text, "<multiplier>", parts.size() > 1 ? parts[1] : "");
    }
    if (!HeroStats::Instance())
        return text;

    for (const VipBenefitUpgrade& upgrade : upgrades)
        if (upgrade.statModifier)
            text = FillStat(text, *upgrade.statModifier);
    if (key == "vip_harvest" && (Current(SoulHarvestPercent) > 0 || Current(SoulHarvestCap) > 0))
        text += "\n<color=#F6C453>Total gained: </color>" + Tools::FormatNumber(TotalHarvestedHealth());
    for (const EffectiveValue& rule : effectiveValues)
        if (rule.key == key)
            text = FillEffective(text, rule);
    return text;
}

double VipBenefitItem::GetCurrentValueForStat(StatType statType) {
    return HeroStats::Instance() ? HeroStats::OnFoot()[statType].GetValueByCurrentLevel() : 0;
}

double VipBenefitItem::GetNextValueForStat(StatType statType) const {
    // The first upgrade with a live modifier for this stat decides. Without a hero there is no
    // current total to build on, so the modifier's next value stands by itself.
    for (const VipBenefitUpgrade& upgrade : upgrades)
        if (const auto& modifier = upgrade.statModifier; modifier && modifier->statType == statType)
            return HeroStats::Instance() ? AfterNextLevel(*modifier) : modifier->NextLevelValue();
    return 0;
}
