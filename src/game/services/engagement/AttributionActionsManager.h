#pragma once

#include "engine/scene/Component.h"
#include "game/core/saves/SavedVar.h"

/// Tells the attribution services, once for each installation, of a new player's milestones in advertising revenue and
/// in play time.
class AttributionActionsManager : public Component {
public:
    static void Describe(Fields<AttributionActionsManager>& fields);

    /// Reports the milestones up to a total revenue in US cents.
    void CheckAdRevenue(int cents);

private:
    void OnFirstFrame() override;
    void OnPlaytimeMinutePassed(std::int64_t totalMinutes);

    /// Each is the index of the next milestone.
    SavedInt adRevenueCurrentGrade;
    SavedInt playtimeCurrentGrade;
    int lastAdRevenue = 0;
};
