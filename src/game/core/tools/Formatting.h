#pragma once

#include "engine/base/Enum.h"
#include "game/types/Currencies.h"

#include <concepts>
#include <string>
#include <string_view>
#include <utility>

/// Amounts as the player reads them, shortened by thousands: "999", "1.5K", "12M". Halves round to even.
namespace Tools {

/// One decimal from 1 up to 10, otherwise none.
std::string FormatNumber(double number);
/// One decimal, or two when `extended` and at least 1.
std::string FormatNumberForStats(double number, bool extended = false);
/// `order` receives how often the number was divided by 1000.
std::string FormatNumberForStatsWithDecimals(double number, int decimals, int& order);
/// A stat before and after an upgrade, with as many decimals as it takes to tell the two apart.
std::pair<std::string, std::string> FormatAdaptiveStatsPair(double now, double next, int minDecimals = 2,
                                                            int maxDecimals = 6);
/// " (x1.5)" or " (50%)".
std::string BoostAndReductionToString(float boostOrReductionValue);

/// "AttackSpeed" becomes "Attack Speed".
std::string AddSpace(std::string_view stringWithoutSpace);

/// The sprite of an enumeration's member, which bears its name: members of two enumerations that share a name share
/// the picture, as the Wood currency and the element do. The bag's Gold is the one exception: it stands on the display
/// beside the hero's coins, which are also called Gold, and a player must tell the two apart.
std::string SpriteName(NamedEnum auto member) {
    if constexpr (std::same_as<decltype(member), Currency>)
        if (member == Currency::Gold)
            return "GoldIngot";
    return std::string(EnumName(member));
}

/// The rich-text tag that shows an icon inside a text.
std::string SpriteTag(std::string_view spriteName);
std::string SpriteTag(NamedEnum auto member) {
    return SpriteTag(SpriteName(member));
}

} // namespace Tools

/// Timers with two-digit fields. The first field does not wrap: "25h 01m 01s".
namespace TimeUtility {

std::string GetHMSString(double seconds);
std::string GetHMString(double seconds);
std::string GetMSString(double seconds);

} // namespace TimeUtility

namespace TimeLocalizer {

/// "1d 1h 1m 1s", from the largest unit that is needed; the short format keeps two units.
std::string GetFormatTime(float seconds, bool shortFormat);

} // namespace TimeLocalizer
