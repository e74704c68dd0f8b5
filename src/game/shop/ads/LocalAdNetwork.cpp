#include "engine/base/Async.h"
#include "engine/base/Log.h"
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
    ready.insert(format);
    Loaded.Raise(format, InfoOf(format, unitId));
}

Async<> LocalAdNetwork::Play(AdFormat format, std::string unitId) {
    // The game stops its time after Show returns; an answer before that would leave it stopped.
    co_await NextFrame();
    if (isShowing || format == AdFormat::Banner || ready.erase(format) == 0) {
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
    for (float shown = 0; shown < length && !isSkipped; shown += Time::UnscaledDelta()) {
        timerText->SetKey(isRewarded ? "LocalAdRewardIn" : "LocalAdEndsIn", {{"seconds", std::ceil(length - shown)}});
        progressBar->SetData(shown, length, false);
        co_await NextFrame();
    }
}

} // namespace
