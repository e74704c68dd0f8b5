#pragma once

#include "engine/base/Enum.h"

/// The rarity of hero equipment; it also names and colours elementie tiers.
NAMED_ENUM(ItemRarity, Common, Uncommon, Rare, Epic, Legendary, Mythic, Max);

/// The kinds of hero equipment.
NAMED_ENUM(KorvathItemType, Glove, Ring);

/// The kinds of age-mode items.
NAMED_ENUM(ItemType, Weapon, Armor, Shoes, Shield);

NAMED_ENUM(ItemSetTag, Battle, Economical);

/// What an element's enemies drop from time to time.
NAMED_ENUM(DropType, Gloves, Elementies, ElementalCoin, Ring);

/// Which age-mode items a spawner's enemies drop.
NAMED_ENUM(ItemDropPresetKind, None, EqualFourBattle, EqualThreeNoShieldBattle, OnlyWeapon, StoneBoss, IceAgeBoss);
