#pragma once

#include "engine/base/Time.h"
#include "engine/scene/Singleton.h"
#include "game/core/saves/SavedVar.h"
#include "game/ui/windows/AWindow.h"

class ExchangerBlock;
class Label;
class MobileToggle;
class TabsWidget;

/// The exchanger: a roulette for each element generation, paid with roll tickets or with Gold whose price climbs with
/// each spin until the next reset, at 00:00 or 12:00 UTC.
class ExchangeWindow : public AWindow, public Singleton<ExchangeWindow> {
public:
    static constexpr Ticks resetPeriod = 12 * Clock::hour;

    static void Describe(Fields<ExchangeWindow>& fields);

    /// The first 00:00 or 12:00 UTC after `moment`.
    static Ticks NextReset(Ticks moment) { return moment - moment % resetPeriod + resetPeriod; }
    /// "Spin cost updates in 03:07:09".
    static std::string CountdownText(std::int64_t seconds);
    bool CanSpinForTickets() const;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnOpen() override;
    void OnClose() override;
    void OnUpdate() override;

    std::vector<Ref<ExchangerBlock>> Blocks() const { return {gen1Block, gen2Block, gen3Block}; }
    void ChooseTab(int index);
    void CheckNotification();

    Ref<ExchangerBlock> gen1Block, gen2Block, gen3Block;
    Ref<Label> refreshText;
    Ref<TabsWidget> tabsWidget;
    Ref<MobileToggle> animationsToggle;
    /// Stored as text, as a long may not fit the store's numbers.
    SavedString refreshTime;
};
