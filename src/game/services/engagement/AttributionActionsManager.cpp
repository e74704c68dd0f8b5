/*
 * Reports milestones to Adjust by token and to Firebase by name. Each passed minute of play drives
 * both kinds: the advertising revenue so far is checked first, then the play time against the age
 * of the installation. A saved index for each table marks where the next check starts, which keeps
 * a reported milestone from going out again in a later run.
 */
#include "game/services/engagement/AttributionActionsManager.h"

#include "engine/scene/Register.h"
#include "game/core/DataManager.h"
#include "game/core/analytics/AnalyticsSink.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/services/ServiceSettings.h"
#include "game/shop/ads/Advertising.h"

namespace {

struct RevenueGrade {
    int cents;
    const char* event;
};
// Must stay in ascending order, as CheckAdRevenue stops at the first grade above the revenue. The
// saved index points into this table, so moving an entry changes what existing players are still
// due.
constexpr std::array<RevenueGrade, 5> adRevenueGrades{{{50, "sum_ad_revenue_05"},
                                                       {100, "sum_ad_revenue_1"},
                                                       {200, "sum_ad_revenue_2"},
                                                       {300, "sum_ad_revenue_3"},
                                                       {400, "sum_ad_revenue_4"}}};

struct PlaytimeGrade {
    int leastMinutesPlayed;
    int mostMinutesInstalled;
    const char* event;
};
constexpr std::array<PlaytimeGrade, 4> playtimeGrades{{{100, 1440, "100_min_playtime_in_24_hours"},
                                                       {100, 2880, "100_min_playtime_in_48_hours"},
                                                       {150, 2880, "150_min_playtime_in_48_hours"},
                                                       {200, 2880, "200_min_playtime_in_48_hours"}}};

void Report(const std::string& token, const std::string& event, const AnalyticsData& partnerParameters = {}) {
    AnalyticsSink::Report("Adjust", token, partnerParameters);
    AnalyticsSink::Report("Firebase", event);
}

} // namespace

REGISTER_COMPONENT(AttributionActionsManager) {}

void AttributionActionsManager::OnFirstFrame() {
    adRevenueCurrentGrade =
        SavedInt("aam_adrevenuecurrentgrade", 0, Within(0, std::ssize(adRevenueGrades))).Persistent();
    playtimeCurrentGrade = SavedInt("aam_playtimecurrentgrade", 0, Within(0, std::ssize(playtimeGrades))).Persistent();
    PlaytimeCounter::Instance()->MinutePassed.Subscribe(this, &AttributionActionsManager::OnPlaytimeMinutePassed);
}

void AttributionActionsManager::CheckAdRevenue(int cents) {
    // lastAdRevenue is not saved, so the first positive total of a run passes here again; the
    // saved grade then prevents repeats.
    if (cents <= lastAdRevenue)
        return;
    lastAdRevenue = cents;
    // With 120 cents and a saved index of 0, the grades of 50 and 100 are reported, the index
    // becomes 2, and the grade of 200 ends the loop. An index of 5 means that all are done.
    for (std::size_t i = adRevenueCurrentGrade.Value(); i < adRevenueGrades.size(); ++i) {
        const RevenueGrade& grade = adRevenueGrades[i];
        if (grade.cents > cents)
            return;
        // Tokens are matched to grades by position, so the settings need one for each grade, or
        // at() throws.
        Report(ServiceSettings::Get().adRevenueTokens.at(i), grade.event,
               {{"value", std::to_string(grade.cents)}, {"currency", "USD"}});
        adRevenueCurrentGrade.Add(1);
    }
}

void AttributionActionsManager::OnPlaytimeMinutePassed(std::int64_t totalMinutes) {
    if (const auto advertising = Advertising::Instance())
        CheckAdRevenue(advertising->AdsRevenue());
    const auto data = DataManager::Instance();
    if (!data)
        return;
    const double minutesInstalled = Clock::SecondsBetween(data->InstallDate(), Clock::LocalNow()) / 60;
    // One that was missed does not hold up the later ones, and is passed over for good when one of them is met.
    for (std::size_t i = playtimeCurrentGrade.Value(); i < playtimeGrades.size(); ++i) {
        const PlaytimeGrade& grade = playtimeGrades[i];
        // After 120 minutes of play and 30 hours (1800 minutes) installed, the first grade is too
        // late, the second is reported, and the last two still lack play time.
        if (totalMinutes < grade.leastMinutesPlayed || minutesInstalled > grade.mostMinutesInstalled)
            continue;
        Report(ServiceSettings::Get().playtimeTokens.at(i), grade.event);
        // Set from i and not by adding 1, because grades may have been skipped on the way: in that
        // case the index goes from 0 to 2.
        playtimeCurrentGrade.SetValue(static_cast<int>(i) + 1);
    }
}
