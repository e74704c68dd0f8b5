/*
 * Opens a rating window after a kill reported by EnemySpawner, once enough play time has passed
 * since the last request. A tapped star settles the rating for good; after a short pause the
 * window either closes and opens the store link or swaps to the review panel. OnClose then reports
 * the rating together with the text of the input field.
 */
#include "game/services/engagement/RateUsWindow.h"

#include "engine/animation/Tween.h"
#include "engine/platform/Application.h"
#include "engine/scene/Register.h"
#include "engine/ui/controls/TextField.h"
#include "game/core/analytics/Analytics.h"
#include "game/core/analytics/PlaytimeCounter.h"
#include "game/hero/spawners/EnemySpawner.h"
#include "game/services/ServiceSettings.h"

namespace {

constexpr int bestRate = 5;
/// Long enough to see the stars fill.
constexpr float reactionSeconds = 0.5f;

} // namespace

REGISTER_COMPONENT(RateUsStar) {
    fields.Required("fillImage", &RateUsStar::fillImage);
    fields.Required("button", &RateUsStar::button);
}

void RateUsStar::OnCreate() {
    // The index is read at the click, so it does not matter that RateUsWindow numbers the stars
    // later.
    button->Clicked.Subscribe(this, [this] { Clicked.Raise(index); });
}

void RateUsStar::Fill() {
    fillImage->SetActive(true);
}

REGISTER_COMPONENT(RateUsWindow) {
    fields.Base<AWindow>();
    fields.Required("ratePanel", &RateUsWindow::ratePanel);
    fields.Required("reviewPanel", &RateUsWindow::reviewPanel);
    fields.Required("stars", &RateUsWindow::stars);
    fields.Required("inputField", &RateUsWindow::inputField);
    fields.Required("sendButton", &RateUsWindow::sendButton);
    fields.Optional("delay", &RateUsWindow::delay);
}

void RateUsWindow::OnAwake() {
    AWindow::OnAwake();
    isRated = SavedBool("israteusrated").Persistent();
    requestsAmount = SavedInt("rateusrequestsamount", 0, Within(0, mostOfACount)).Persistent();
    lastRequestTime = SavedLong("rateuslastrequest", 0, Stamp(0)).Persistent();
    ShowReviewPanel(false);
    EnemySpawner::SpawnKilled->Subscribe(this, &RateUsWindow::OnEnemySpawnerKilled);
    sendButton->Clicked.Subscribe(this, [this] { Close(); });
    for (int index = 0; const Ref<RateUsStar>& star : stars) {
        star->Clicked.Subscribe(this, &RateUsWindow::OnStarClicked);
        // Numbers follow the order of the list, which has to match the order on screen, because a
        // tap fills each star up to its own.
        star->index = index++;
    }
}

void RateUsWindow::OnEnemySpawnerKilled() {
    const std::int64_t now = PlaytimeCounter::PlaytimeSeconds();
    // ldexp gives delay times 2 to the power of the requests made: 600, 1200, 2400 and so on. If
    // the first request comes at 700 seconds of play, the second has to wait until 1900 have
    // passed. A huge count gives infinity, which means no further request.
    const float wait = std::ldexp(static_cast<float>(delay), requestsAmount.Value());
    if (isRated.Value() || wait + static_cast<float>(lastRequestTime.Value()) >= static_cast<float>(now))
        return;
    // Saved before the window opens, so a request counts even if the player dismisses it.
    lastRequestTime.SetValue(now);
    requestsAmount.Add(1);
    Open();
}

void RateUsWindow::OnStarClicked(int index) {
    // Saved at the tap and not on closing, so leaving during the review still ends the requests.
    isRated.SetValue(true);
    // Indices start at 0, so the fifth star has index 4 and gives the best rate, 5.
    rate = index + 1;
    for (const Ref<RateUsStar>& star : stars)
        if (star->index <= index)
            star->Fill();
    Tweens::Delay(this, reactionSeconds, TimeKind::Real, [this, isBest = rate >= bestRate] {
        if (!isBest)
            return ShowReviewPanel(true);
        Close();
        Application::OpenLink(ServiceSettings::Get().storeLink);
    });
}

void RateUsWindow::ShowReviewPanel(bool isShown) {
    ratePanel->SetActive(!isShown);
    reviewPanel->SetActive(isShown);
}

void RateUsWindow::OnClose() {
    // A window dismissed without a star sends nothing, and a later request can still come.
    if (isRated.Value())
        Analytics::SendEvent({"RateUs", {std::to_string(rate), inputField->Text()}});
}
