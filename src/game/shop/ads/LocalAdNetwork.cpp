/*
 * Plays the part of an ad network inside the game, with delays and with failures that can be
 * planned. Load starts a routine that waits and then marks the format ready; Show starts one that
 * uses up that mark, covers the screen, counts down and raises Displayed, RevenuePaid,
 * RewardReceived if it was earned, and Hidden, in that order. Both routines wait before their
 * first event, so no answer arrives inside the call that asked for it. AdFaults::Set fills a table
 * shared by the whole program, and each routine takes its planned fault from there.
 */
#include "game/shop/ads/LocalAdNetwork.h"

#include "engine/base/Async.h"
#include "engine/base/Global.h"
#include "engine/base/Log.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Register.h"
#include "engine/scene/Singleton.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/shop/ads/IAdNetwork.h"
#include "game/ui/widgets/ProgressBar.h"

#include <set>

namespace {

constexpr float loadSeconds = 0.5f;
constexpr double dollarsPerView = 0.02;

struct PlannedFault {
    AdFaults::Fault fault = AdFaults::Fault::Fail;
    int times = 0;
};
Global<OrderedMap<AdFaults::AdStep, PlannedFault>> plannedFaults;

/// The fault planned for this request of the step, if any.
std::optional<AdFaults::Fault> TakeFault(AdFaults::AdStep step) {
    // A step without a plan gets a default entry with times at 0, which means no fault.
    PlannedFault& planned = plannedFaults->GetOrAdd(step);
    if (planned.times <= 0)
        return std::nullopt;
    --planned.times;
    return planned.fault;
}

/// Never resumed: the network does not answer.
Async<> Silence() {
    co_await Completion<>();
}

/// Stands in for an advertising network with a placeholder that covers the screen for a few real seconds.
/// It has no place for a banner.
class LocalAdNetwork : public Component, public IAdNetwork {
public:
    static void Describe(Fields<LocalAdNetwork>& fields);

    void Initialize(const Settings&) override {}
    void Load(AdFormat format, const std::string& unitId) override { StartRoutine(this, Fetch(format, unitId)); }
    bool IsReady(AdFormat format, const std::string&) const override { return ready.contains(format); }
    void Show(AdFormat format, const std::string& unitId) override { StartRoutine(this, Play(format, unitId)); }

private:
    void OnCreate() override;

    Async<> Fetch(AdFormat format, std::string unitId);
    Async<> Play(AdFormat format, std::string unitId);
    Async<> CountDown(AdFormat format);

    Ref<SceneObject> placeholder;
    Ref<TMPLocalizeTextStyle> timerText;
    Ref<ProgressBar> progressBar;
    Ref<Button> skipButton;
    float rewardedSeconds = 5, interstitialSeconds = 3;

    // Holds at most one advertisement per format, so loading a format twice still allows one show.
    std::set<AdFormat> ready;
    bool isShowing = false;
    bool isSkipped = false;
};

AdInfo InfoOf(AdFormat format, const std::string& unitId) {
    return {dollarsPerView, "Local", unitId, "", "placeholder", EnumName(format)};
}

REGISTER_COMPONENT(LocalAdNetwork) {
    fields.Required("placeholder", &LocalAdNetwork::placeholder);
    fields.Required("timerText", &LocalAdNetwork::timerText);
    fields.Required("progressBar", &LocalAdNetwork::progressBar);
    fields.Required("skipButton", &LocalAdNetwork::skipButton);
    fields.Optional("rewardedSeconds", &LocalAdNetwork::rewardedSeconds);
    fields.Optional("interstitialSeconds", &LocalAdNetwork::interstitialSeconds);
}

void LocalAdNetwork::OnCreate() {
    Service<IAdNetwork>::Set(this);
    skipButton->Clicked.Subscribe(this, [this] { isSkipped = true; });
}

Async<> LocalAdNetwork::Fetch(AdFormat format, std::string unitId) {
    co_await WaitSeconds(loadSeconds, TimeKind::Real);
    // The fault is taken when the wait ends, so one set while a load is under way still strikes
    // it.
    if (const auto fault = TakeFault(AdFaults::AdStep::Load)) {
        if (*fault == AdFaults::Fault::Hang)
            co_await Silence();
        LoadFailed.Raise(format, "No fill");
        co_return;
    }
    // Marked ready before the event, so a listener that asks IsReady at once gets true.
    ready.insert(format);
    Loaded.Raise(format, InfoOf(format, unitId));
}

Async<> LocalAdNetwork::Play(AdFormat format, std::string unitId) {
    // The game stops its time after Show returns; an answer before that would leave it stopped.
    co_await NextFrame();
    // The checks run left to right and erase comes last, so a request refused because another view
    // is running, or because it is for a banner, uses nothing up. A request that passes has spent
    // its advertisement, even if a planned fault then stops it.
    if (isShowing || format == AdFormat::Banner || ready.erase(format) == 0) {
        DisplayFailed.Raise(format);
        co_return;
    }
    // isShowing is still false here, so a show that hangs does not block later ones.
    if (const auto fault = TakeFault(AdFaults::AdStep::Show)) {
        if (*fault == AdFaults::Fault::Hang)
            co_await Silence();
        DisplayFailed.Raise(format);
        co_return;
    }
    isShowing = true;
    isSkipped = false;
    placeholder->SetActive(true);
    Log::Guard([&] { Displayed.Raise(format); });
    Log::Guard([&] { RevenuePaid.Raise(format, InfoOf(format, unitId)); });
    co_await CountDown(format);
    placeholder->SetActive(false);
    isShowing = false;
    if (format == AdFormat::Rewarded && !isSkipped)
        Log::Guard([&] { RewardReceived.Raise(); });
    Hidden.Raise(format);
}

Async<> LocalAdNetwork::CountDown(AdFormat format) {
    const bool isRewarded = format == AdFormat::Rewarded;
    const float length = isRewarded ? rewardedSeconds : interstitialSeconds;
    // Unscaled time keeps this running while game time is stopped. Rounding up keeps the text from
    // reading 0: with a length of 5, 4.2 seconds shown leave 0.8, which reads 1.
    for (float shown = 0; shown < length && !isSkipped; shown += Time::UnscaledDelta()) {
        timerText->SetKey(isRewarded ? "LocalAdRewardIn" : "LocalAdEndsIn", {{"seconds", std::ceil(length - shown)}});
        progressBar->SetData(shown, length, false);
        co_await NextFrame();
    }
}

} // namespace

void AdFaults::Set(AdStep step, Fault fault, int times) {
    // Replaces the step's earlier plan and does not add to it: 3 and then 1 leaves one fault.
    plannedFaults->Set(step, {fault, times});
}
