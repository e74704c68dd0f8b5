/*
 * Turns numbers and spans of time into short display text. Scaled brings a number down to a value
 * and a suffix and rounds it only when writing, so the number formatters differ just in how many
 * decimals they ask for. Span splits seconds into whole units, from which the time formatters pick
 * those they show. Nothing is kept between calls.
 */
#include "game/core/tools/Formatting.h"

#include "engine/base/Math.h"
#include "engine/base/Text.h"
#include "game/core/tools/Tools.h"

namespace {

constexpr const char* suffixes[] = {"", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "De", "UnDe+"};

/// A number divided by 1000 until it is small enough or the suffixes run out.
struct Scaled {
    // 1,500,000 is divided twice and becomes 1.5 with order 2, "M". At the last suffix the
    // division stops, so the value may stay above 1000; negative numbers are never divided.
    explicit Scaled(double number) : value(number) {
        for (; value >= 1000 && order + 1 < std::ssize(suffixes); ++order)
            value /= 1000;
    }

    std::string WithDecimals(int decimals) const {
        return Text::Number(Tools::RoundToDecimals(value, decimals)) + suffixes[order];
    }

    double value;
    int order = 0;
};

/// A span of time in whole units.
struct Span {
    explicit Span(double total)
        : totalHours(std::floor(total / 3600)),
          totalMinutes(std::floor(total / 60)),
          minutes(std::fmod(totalMinutes, 60)),
          seconds(std::floor(std::fmod(total, 60))) {}

    // The order of declaration matters: minutes is computed from totalMinutes, which must be
    // initialized first. For 3725 seconds these are 1, 62, 2 and 5.
    double totalHours, totalMinutes, minutes, seconds;
};

} // namespace

namespace Tools {

std::string FormatNumber(double number) {
    const Scaled scaled(number);
    // One decimal only for a single leading digit: 1500 gives 1.5K, but 15300 gives 15K.
    return scaled.WithDecimals(scaled.value >= 1 && scaled.value < 10 ? 1 : 0);
}

std::string FormatNumberForStats(double number, bool extended) {
    const Scaled scaled(number);
    return scaled.WithDecimals(extended && scaled.value >= 1 ? 2 : 1);
}

std::string FormatNumberForStatsWithDecimals(double number, int decimals, int& order) {
    const Scaled scaled(number);
    order = scaled.order;
    return scaled.WithDecimals(decimals);
}

std::pair<std::string, std::string> FormatAdaptiveStatsPair(double now, double next, int minDecimals, int maxDecimals) {
    const std::pair plain(FormatNumberForStats(now), FormatNumberForStats(next));
    // The texts are compared, not the numbers: 1234 and 1236 both read 1.2K, and differ only at
    // two decimals, as 1.23K and 1.24K. Equal numbers fall through to the plain pair.
    if (plain.first != plain.second)
        return plain;
    for (int decimals = minDecimals; decimals <= std::min(maxDecimals, maxRoundingDecimals); ++decimals) {
        const std::pair exact(Scaled(now).WithDecimals(decimals), Scaled(next).WithDecimals(decimals));
        if (exact.first != exact.second)
            return exact;
    }
    return plain;
}

std::string BoostAndReductionToString(float boostOrReductionValue) {
    return boostOrReductionValue >= 1 ? Text::Format(" (x{0})", boostOrReductionValue)
                                      : Text::Format(" ({0}%)", boostOrReductionValue * 100);
}

std::string AddSpace(std::string_view stringWithoutSpace) {
    std::string words;
    for (const char letter : stringWithoutSpace) {
        // Only a capital after a small letter starts a word, so a run of capitals stays whole:
        // "MaxHPBoost" becomes "Max HPBoost".
        if (letter >= 'A' && letter <= 'Z' && !words.empty() && words.back() >= 'a' && words.back() <= 'z')
            words += ' ';
        words += letter;
    }
    return words;
}

std::string SpriteTag(std::string_view spriteName) {
    return fmt::format("<sprite=\"{}\" index=0>", spriteName);
}

} // namespace Tools

namespace TimeUtility {

std::string GetHMSString(double seconds) {
    const Span span(seconds);
    // Hours are not carried into days: 90000 seconds show 25 hours.
    return Text::Format("{0:00}h {1:00}m {2:00}s", span.totalHours, span.minutes, span.seconds);
}

std::string GetHMString(double seconds) {
    const Span span(seconds);
    return Text::Format("{0:00}h {1:00}m", span.totalHours, span.minutes);
}

std::string GetMSString(double seconds) {
    const Span span(seconds);
    return Text::Format("{0:00}m {1:00}s", span.totalMinutes, span.seconds);
}

} // namespace TimeUtility

namespace TimeLocalizer {
namespace {

// Places are numbered from the smallest unit shown, so arguments are passed smallest first.
constexpr auto timeformat_D_H_M_S = "{3}d {2}h {1}m {0}s";
constexpr auto timeformat_H_M_S = "{2}h {1}m {0}s";
constexpr auto timeformat_M_S = "{1}m {0}s";
constexpr auto timeformat_S = "{0}s";
constexpr auto timeformat_D_H = "{1}d {0}h";
constexpr auto timeformat_H_M = "{1}h {0}m";

} // namespace

std::string GetFormatTime(float seconds, bool shortFormat) {
    // Written as a negation so that NaN ends here too.
    if (!(seconds > 0))
        return "0s";
    const Span span(seconds);
    const double days = std::floor(span.totalHours / 24);
    const double hours = std::fmod(span.totalHours, 24);
    if (days >= 1)
        return shortFormat ? Text::Format(timeformat_D_H, hours, days)
                           : Text::Format(timeformat_D_H_M_S, span.seconds, span.minutes, hours, days);
    if (hours >= 1)
        return shortFormat ? Text::Format(timeformat_H_M, span.minutes, hours)
                           : Text::Format(timeformat_H_M_S, span.seconds, span.minutes, hours);
    if (span.minutes >= 1)
        return Text::Format(timeformat_M_S, span.seconds, span.minutes);
    // Under a minute the fraction is kept to two decimals, unless the short form is asked for.
    return Text::Format(timeformat_S, static_cast<float>(Tools::RoundToDecimals(seconds, shortFormat ? 0 : 2)));
}

} // namespace TimeLocalizer
