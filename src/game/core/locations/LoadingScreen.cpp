#include "game/core/locations/LoadingScreen.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"

namespace {

float MeanProgress(const SceneOperations& operations) {
    float sum = 0;
    for (const auto& operation : operations)
        sum += operation->progress;
    return operations.empty() ? 1 : sum / static_cast<float>(operations.size());
}

} // namespace

REGISTER_COMPONENT(LoadingScreen) {
    fields.Required("progressFiller", &LoadingScreen::progressFiller);
}

void LoadingScreen::BeginLoading(SceneOperations loadOperations) {
    hold.Kill();
    filling.Stop();
    filling = StartRoutine(this, FillBar(std::move(loadOperations)));
}

void LoadingScreen::EndLoading(std::function<void()> done) {
    constexpr float fullSeconds = 0.3f;
    filling.Stop();
    progressFiller->SetFillAmount(1);
    // The hold is for the eye: where nobody watches the frames, the game goes on at once.
    if (Renderer::IsSkippingFrames())
        return done();
    hold = Tweens::Delay(this, fullSeconds, TimeKind::Real, std::move(done));
}

Async<> LoadingScreen::FillBar(SceneOperations operations) {
    const double start = Time::Now();
    for (float progress = 0; progress < 1;) {
        progressFiller->SetFillAmount(progress * Math::Clamp01(static_cast<float>(Time::Now() - start)));
        progress = MeanProgress(operations);
        co_await NextFrame();
    }
    progressFiller->SetFillAmount(1);
    // The routine lasts as long as the change that it shows.
    for (const auto& operation : operations)
        while (!operation->isDone)
            co_await NextFrame();
}
