#pragma once

#include <string>

class Item;
class StatModifier;

/// What the item windows write about an item.
namespace ItemTexts {

/// The item's picture, to stand inside a text.
std::string SpriteTag(const Item& item);
/// The picture and the number of copies that one merge consumes.
std::string MergePrice(const Item& item);

/// What one of an item's modifiers gives now and at the next level and, on a second line, what the hero's whole stat
/// then comes to with the item worn.
std::string StatLines(const StatModifier& modifier, bool isEquipped);

} // namespace ItemTexts
