#pragma once

#include "engine/data/Assets.h"
#include "engine/ui/paint/Sprite.h"
#include "game/core/saves/SavedVar.h"
#include "game/types/Ages.h"
#include "game/types/Shop.h"
#include "game/types/StatModifier.h"

class VideoClip;

/// One stat that a perk raises.
struct VipBenefitUpgrade {
    static void Describe(Fields<VipBenefitUpgrade>& fields);

    /// As authored.
    StatModifier definition;
    /// Only the VipManager's perks have these two, from its first frame on.
    std::shared_ptr<StatModifier> statModifier;
    SavedInt savedLevel;
};

/// A benefit that a VIP level brings, or a perk that runes upgrade.
struct VipBenefitItem {
    static void Describe(Fields<VipBenefitItem>& fields);

    /// In the player's language, with the numbers filled in. The hero's are left out while there is no hero.
    std::string Title() const;
    std::string Description() const;
    std::string LockDescription() const;
    std::string ResolveParams(std::string text) const;

    /// 0 without a hero.
    static double GetCurrentValueForStat(StatType statType);
    /// After one more level of this perk; 0 for a stat that it does not raise.
    double GetNextValueForStat(StatType statType) const;

    /// Names its texts and a perk's saved level.
    std::string key;
    /// Never shown; see Title.
    std::string title;
    /// A benefit's numbers: "parameter" or "parameter|multiplier".
    std::string description;
    Sprite iconImage, lockImage;
    Asset<VideoClip> lockVideo;
    std::vector<VipBenefitUpgrade> upgrades;
    /// When a perk opens, unless the balance says.
    Age age = Age::PrimalAge;

    // Its row in a list of benefits
    VipBenefitType type = VipBenefitType::Default;
    int index = 0;
    bool animated = false;
};

/// The benefits of one level, or perks that belong together.
struct VipBenefitGroup {
    static void Describe(Fields<VipBenefitGroup>& fields);

    std::string name;
    std::vector<VipBenefitItem> items;
};
