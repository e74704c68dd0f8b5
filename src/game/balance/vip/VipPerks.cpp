/*
 * Holds the prices, wording and display rules of the VIP perks and answers lookups in them. A perk
 * is found by its text key and a stat by its StatType, each through one helper that searches a
 * constant table from the start. For an unknown key the caller's own fallback comes back; an
 * unknown stat gets a plain default row. The stat values that the texts refer to are not kept
 * here, just placeholders for them.
 */
#include "game/balance/vip/VipPerks.h"

#include "game/core/tools/Formatting.h"

#include <algorithm>

namespace Balance::GDStuff {
namespace {

// Indexed by the level the player has now, so the first price buys level 1 and the twentieth buys
// level 20. All twenty add up to 3500. A larger VipPerkMaxLevel without more prices would compile
// and make the added levels cost 0.
constexpr double vipPerkUpgradePriceByCurrentLevel[VipPerkMaxLevel] = {
    100, 110, 110, 120, 130, 140, 150, 160, 160, 170, 180, 190, 200, 200, 210, 220, 230, 230, 240, 250};

// The texts are views of string literals, which last as long as the program, so a row can be
// constexpr and copied freely.
struct Perk {
    // Has to be unique, since the search stops at the first match. It need not agree with the
    // title: vip_life_steal is titled Blood Magic and shows the BloodMagic stats.
    std::string_view key;
    std::string_view title;
    Age unlockAge;
    // 1 for all perks but vip_harvest, which has 10. Nothing in the lookups here sorts by it.
    int priority;
    // The word before _next in a placeholder matches the name of a StatType value, so a stat that
    // is renamed has to be renamed in these texts too.
    std::string_view description;
    // Has no placeholders, so it can be shown as it stands, without a level.
    std::string_view lockDescription;
};

// The perk window fills in <Stat_next> with the stat's value at the next level and <...Effective> with the value now.
constexpr Perk vipPerks[] = {
    {.key = "vip_life_steal",
     .title = "Blood Magic",
     .unlockAge = Age::StoneAge,
     .priority = 1,
     .description = "With every hit on an enemy, you restore <color=#F6C453><BloodMagicPercent_next></color> of your "
                    "max <sprite=\"Health\" index=0> \nHealing is capped at "
                    "<color=#F6C453><BloodMagicCap_next></color> <sprite=\"Health\" index=0> (<LifeStealEffective>)",
     .lockDescription = "With every hit on an enemy, you <color=#F6C453>restore %</color><sprite=\"Health\" index=0>"},
    {.key = "vip_meditation",
     .title = "Blessing of Ra",
     .unlockAge = Age::BronzeAge,
     .priority = 1,
     .description = "When you stand still, your <sprite=\"HealthRegeneration\" index=0> greatly increases by "
                    "<color=#F6C453><MeditationRegenMultiplier_next></color> (<MeditationRegenMultiplier_next>)",
     .lockDescription =
         "When you stand still, your <sprite=\"HealthRegeneration\" index=0> <color=#F6C453>greatly increases"},
    {.key = "vip_harvest",
     .title = "Spirit of Primal Hunger",
     .unlockAge = Age::StoneAge,
     .priority = 10,
     .description = "Gain <color=#F6C453><SoulHarvestPercent_next><sprite=\"Health\" index=0></color> of each defeated "
                    "enemy <color=#F6C453>FOREVER</color> \nHealth gained per enemy is capped at "
                    "<color=#F6C453><SoulHarvestCap_next></color> <sprite=\"Health\" index=0>",
     .lockDescription = "Gain <color=#F6C453>%</color><sprite=\"Health\" index=0> of <color=#F6C453>each</color> "
                        "defeated enemy <color=#F6C453>FOREVER</color>"},
    {.key = "vip_shield",
     .title = "Protection of Horus",
     .unlockAge = Age::BronzeAge,
     .priority = 1,
     .description = "When you heal above your max <sprite=\"Health\" index=0>, the excess healing becomes a shield "
                    "\nShield can store up to <color=#F6C453><OverHealShieldPercent_next></color> of your max "
                    "<sprite=\"Health\" index=0> (<ShieldEffective>)",
     .lockDescription = "When you heal above your max <sprite=\"Health\" index=0>, the <color=#F6C453>extra healing "
                        "turns into a shield</color>"},
    {.key = "vip_dagger",
     .title = "Revenge of Nemesis",
     .unlockAge = Age::IronAge,
     .priority = 1,
     .description = "Every time you are attacked, Nemesis sends a dagger at the enemy \nDagger deals "
                    "<color=#F6C453><DaggerPercent_next></color> of your <sprite=\"Defence\" index=0> as damage, up to "
                    "<color=#F6C453><DaggerCap_next></color> (<DaggerEffective>)",
     .lockDescription = "Every time you are attacked, Nemesis <color=#F6C453>sends a dagger at the attacker</color>"},
    {.key = "vip_lightning",
     .title = "Protection of Zeus",
     .unlockAge = Age::IronAge,
     .priority = 1,
     .description = "Each attack has a <color=#F6C453><LightningStrikeChance_next></color> chance to call down Zeus's "
                    "lightning \nLightning can crit and apply lifesteal",
     .lockDescription = "Each attack has a chance to call down Zeus's lightning (can <color=#F6C453>crit</color> and "
                        "apply <color=#F6C453>LifeSteal</color> and <color=#F6C453>Blood Magic</color>)"},
    {.key = "vip_berserk",
     .title = "Wrath of Odin",
     .unlockAge = Age::EarlyMedievalAge,
     .priority = 1,
     .description =
         "When your <sprite=\"Health\" index=0> drops below <color=#F6C453><BerserkHpThreshold_next></color>, your "
         "attack speed increases by <color=#F6C453><BerserkAttackSpeedBonus_next></color>",
     .lockDescription = "When you are low on <sprite=\"Health\" index=0>, your <color=#F6C453>attack speed greatly "
                        "increases</color> for a short time"},
    {.key = "vip_totem",
     .title = "War Totem",
     .unlockAge = Age::IndustrialAge,
     .priority = 1,
     .description = "When you are attacked, summoning a totem that damages enemies around it \nChance "
                    "<color=#F6C453><TotemChance_next></color> Damage equals "
                    "<color=#F6C453><TotemDamagePercent_next></color> of your <sprite=\"Attack\" index=0>, up to "
                    "<color=#F6C453><TotemDamageCap_next></color> (<TotemDamageEffective>)",
     .lockDescription = "When you are attacked, the spirits of your ancestors send you a totem that "
                        "<color=#F6C453>damages enemies around it</color>"},
    {.key = "vip_flash",
     .title = "Light of Amaterasu",
     .unlockAge = Age::DiscoveriesAge,
     .priority = 1,
     .description = "When you are attacked, Amaterasu's light surrounds you, damaging enemies around you \nChance "
                    "<color=#F6C453><FlashChance_next></color> Damage equals "
                    "<color=#F6C453><FlashDamagePercent_next></color> of your <sprite=\"Attack\" index=0>, up to "
                    "<color=#F6C453><FlashDamageCap_next></color> (<FlashDamageEffective>)",
     .lockDescription =
         "When you are attacked, Amaterasu's light surrounds you, <color=#F6C453>damaging enemies around you</color>"},
    {.key = "vip_rebirth",
     .title = "Rebirth",
     .unlockAge = Age::RenaissanceAge,
     .priority = 1,
     .description = "When you would die, you revive on the same spot with "
                    "<color=#F6C453><RebirthHpPercent_next></color> of your max <sprite=\"Health\" index=0>",
     .lockDescription = "When you would die, you instead <color=#F6C453>revive</color> in the same spot"},
};

// One row of display rules for a stat. An empty text and a missing one are not the same: the
// getters hand out "" as a value and none as an empty optional.
struct PerkStat {
    StatType statType;
    // Without a name, GetVipPerkStatDisplayName builds one from the enum name.
    std::optional<std::string_view> displayName;
    std::optional<std::string_view> prefix;
    std::optional<std::string_view> postfix;
    // Set, among others, for OverHealShieldCap, whose value is the largest double and not a number
    // to print.
    bool ignored;
};

constexpr auto none = std::nullopt;

// clang-format off
constexpr PerkStat vipPerkStats[] = {
    //                                    display name              prefix  postfix  ignored
    {StatType::LifeSteal,                 none,                     none,   none,    true},
    {StatType::LifeStealCap,              none,                     none,   none,    true},
    {StatType::BloodMagicPercent,         "Percent",                "",     "%",     false},
    {StatType::BloodMagicCap,             "Cap",                    "",     "",      false},
    {StatType::MeditationRegenMultiplier, "Multiplier",             "",     "%",     false},
    {StatType::SoulHarvestPercent,        "Percent",                "",     "%",     false},
    {StatType::SoulHarvestCap,            "Cap",                    "",     "",      false},
    {StatType::OverHealShieldPercent,     "Percent",                "",     "%",     false},
    {StatType::OverHealShieldCap,         "Cap",                    "",     "",      true},
    {StatType::DaggerPercent,             "Defence Damage Scaling", "",     "%",     false},
    {StatType::DaggerCap,                 "Damage Cap",             "",     "",      false},
    {StatType::LightningStrikeChance,     "Chance",                 "",     "%",     false},
    {StatType::LightningStrikeDamage,     none,                     "",     "%",     true},
    {StatType::BerserkHpThreshold,        "HP Threshold %",         "",     "%",     false},
    {StatType::BerserkAttackSpeedBonus,   "Attack Speed Bonus",     "",     "%",     false},
    {StatType::BerserkDuration,           "Duration",               "",     "s",     false},
    {StatType::TotemChance,               "Chance",                 "",     "%",     false},
    {StatType::TotemDamagePercent,        "Attack Damage Scaling",  "",     "%",     false},
    {StatType::TotemDamageCap,            "Damage Cap",             "",     "",      false},
    {StatType::FlashChance,               "Chance",                 "",     "%",     false},
    {StatType::FlashDamagePercent,        "Attack Damage Scaling",  "",     "%",     false},
    {StatType::FlashDamageCap,            "Damage Cap",             "",     "",      false},
    {StatType::RebirthHpPercent,          "Revive with % HP",       "",     "%",     false},
    {StatType::RebirthCooldown,           "Cooldown (s)",           "",     "s",     false},
    {StatType::RebirthChance,             none,                     "",     "%",     true},
};
// clang-format on

template <class Field>
Field PerkField(std::string_view key, Field Perk::* field, Field fallback) {
    // Compares the key exactly, with case. Field is deduced from the member and the fallback
    // together, so their types have to agree: a title needs a string_view as its fallback, not a
    // std::string.
    const auto* perk = std::ranges::find(vipPerks, key, &Perk::key);
    return perk != std::end(vipPerks) ? perk->*field : fallback;
}

// Returns a row by value, so that a stat outside the table can get one made on the spot: no name,
// no prefix, no postfix and not ignored.
PerkStat PerkStatOf(StatType statType) {
    const auto* stat = std::ranges::find(vipPerkStats, statType, &PerkStat::statType);
    return stat != std::end(vipPerkStats) ? *stat : PerkStat{statType, none, none, none, false};
}

} // namespace

// The clamp keeps the index inside the table. A level below 0 costs the same as level 0, which is
// 100, and a perk at the top level still gets the last price, so the caller has to test for the
// top level itself.
Price GetVipPerkUpgradePrice(int currentLevel) {
    return Price(Currency::Vip_Rune,
                 vipPerkUpgradePriceByCurrentLevel[std::clamp(currentLevel, 0, VipPerkMaxLevel - 1)]);
}

// Copies the text, so the result does not depend on how long the fallback's storage lives.
std::string GetVipPerkTitle(std::string_view key, std::string_view fallback) {
    return std::string(PerkField(key, &Perk::title, fallback));
}

// Returns the text with its placeholders still in it; the values have to be filled in afterwards.
std::string GetVipPerkDescription(std::string_view key, std::string_view fallback) {
    return std::string(PerkField(key, &Perk::description, fallback));
}

std::string GetVipPerkLockDescription(std::string_view key, std::string_view fallback) {
    return std::string(PerkField(key, &Perk::lockDescription, fallback));
}

// The key vip_dagger gives IronAge, and a key outside the table gives the fallback unchanged.
Age GetVipPerkUnlockAge(std::string_view key, Age fallback) {
    return PerkField(key, &Perk::unlockAge, fallback);
}

int GetVipPerkPriority(std::string_view key, int fallback) {
    return PerkField(key, &Perk::priority, fallback);
}

// DaggerPercent has the name Defence Damage Scaling. LightningStrikeDamage has none, so its enum
// name goes through AddSpace.
std::string GetVipPerkStatDisplayName(StatType statType) {
    const auto name = PerkStatOf(statType).displayName;
    return name ? std::string(*name) : Tools::AddSpace(EnumName(statType));
}

// The row is a temporary, but the view in it points to a string literal, so the result stays valid
// after the return.
std::optional<std::string_view> GetVipPerkStatPrefix(StatType statType) {
    return PerkStatOf(statType).prefix;
}

// BerserkDuration gives "s", TotemDamageCap gives an empty text and LifeSteal gives no value, so
// the optional has to be tested before use.
std::optional<std::string_view> GetVipPerkStatPostfix(StatType statType) {
    return PerkStatOf(statType).postfix;
}

// A stat missing from the table counts as not ignored, so a new stat that must be ignored needs a
// row.
bool IsVipPerkStatIgnored(StatType statType) {
    return PerkStatOf(statType).ignored;
}

} // namespace Balance::GDStuff
