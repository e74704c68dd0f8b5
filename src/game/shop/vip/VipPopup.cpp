/*
 * Shows gains of VIP experience one at a time: a request slides the panel in, and on arrival the
 * experience is added to VipManager while the bar replays the gain. A request with a transaction
 * id goes through the delivery journal on the way. The bar's steps are worked out before the
 * manager changes, so the animation runs from the old state although the manager already holds the
 * new one. Requests that come while the panel is up wait in a queue, and closing starts the next.
 * Completion callbacks of the tweens lead from the slide to the fade and on to closing.
 */
#include "game/shop/vip/VipPopup.h"

#include "engine/base/Text.h"
#include "engine/scene/Register.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Rect.h"
#include "engine/ui/controls/Slider.h"
#include "game/core/localization/TMPLocalizeTextStyle.h"
#include "game/economy/rewards/RewardWindow.h"
#include "game/services/payments/DeliveryJournal.h"
#include "game/shop/vip/VipManager.h"

namespace DeliveryJournal = Vandrel::Payments::DeliveryJournal;

namespace {

constexpr double leastTotal = 0.0001;
constexpr float leastStepSeconds = 0.01f;
constexpr float pulseSeconds = 0.5f;

Tween Fade(Ref<CanvasGroup> group, float alpha, float seconds) {
    return Tweens::Property(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, alpha, seconds)
        .SetEase(Ease::InOutQuad);
}

} // namespace

REGISTER_COMPONENT(VipPopup) {
    fields.Required("rootTransform", &VipPopup::rootTransform);
    fields.Required("canvasGroup", &VipPopup::canvasGroup);
    fields.Required("progress", &VipPopup::progress);
    fields.Required("levelTmp", &VipPopup::levelTmp);
    fields.Required("nextLevelTmp", &VipPopup::nextLevelTmp);
    fields.Required("expTmp", &VipPopup::expTmp);
    fields.Required("vipIcon", &VipPopup::vipIcon);
    fields.Optional("experienceAnimationDuration", &VipPopup::experienceAnimationDuration);
    fields.Optional("fadeAnimationDuration", &VipPopup::fadeAnimationDuration);
    fields.Optional("hideAnimationDuration", &VipPopup::hideAnimationDuration);
    fields.Optional("hideAnimationDelay", &VipPopup::hideAnimationDelay);
    fields.Optional("moveAnimationDuration", &VipPopup::moveAnimationDuration);
    fields.Optional("punchScale", &VipPopup::punchScale);
    fields.Optional("punchVibrato", &VipPopup::punchVibrato);
    fields.Optional("punchElasticity", &VipPopup::punchElasticity);
}

void VipPopup::OnCreate() {
    Service<VipPopup>::Set(this);
    Close();
}

void VipPopup::OnFirstFrame() {
    // The list is emptied before the first request is shown, so each is handed over once. If the
    // panel is free, the first takes it and the others queue behind it.
    RewardWindow::Instance()->Closed.Subscribe(this, [this] {
        for (Request& request : std::exchange(waitingForReward, {}))
            Show(std::move(request));
    });
    // These lost their turn to a quit or a prestige.
    for (const DeliveryJournal::OwedExperience& debt : DeliveryJournal::ExperienceOwed())
        ShowOwed(debt.amount, debt.productId, debt.transactionId);
}

void VipPopup::ShowAfterReward(double exp, std::string productId, std::string transactionId) {
    waitingForReward.push_back({exp, std::move(productId), std::move(transactionId)});
}

void VipPopup::Show(Request request) {
    if (isActive) {
        queueForExp.push_back(std::move(request));
        return;
    }
    StopTweens();
    rootTransform->Object().SetActive(true);
    Tweens::Property(rootTransform, &Rect::Offset, &Rect::SetOffset, Vec2(0, -rootTransform->Height()),
                     moveAnimationDuration)
        .SetEase(Ease::OutCubic)
        .OnComplete(this, [this] { OnArrived(); });
    Fade(canvasGroup, 1, fadeAnimationDuration);
    ShowCurrentState();
    current = std::move(request);
    isActive = true;
}

void VipPopup::OnArrived() {
    if (current.transactionId.empty())
        AddExperience();
    else
        DeliveryJournal::SettleExperience(current.transactionId, [this] { AddExperience(); });
    FadeOutAndClose();
}

void VipPopup::AddExperience() {
    const Ref<VipManager> vip = VipManager::Instance();
    if (vip->AtMaxLevel() || current.exp <= 0)
        return;
    // This has to come before AddExp, which moves the level and experience read here. The check
    // above guarantees a gain, and so at least the one step that Animate needs.
    const std::vector<Step> steps = BuildSteps(vip->CurrentLevel(), vip->CurrentExp(), current.exp);
    vip->AddExp(current.exp, current.source);
    Animate(steps);
}

// Splits a gain at the level thresholds. With thresholds of 100 for level 3 and 300 for level 4, a
// gain of 200 at level 2 with 50 gives {2, 50, 100, 100, true} and then {3, 100, 250, 300, false}.
std::vector<VipPopup::Step> VipPopup::BuildSteps(int level, double exp, double gain) {
    std::vector<Step> steps;
    for (; gain > 0; ++level) {
        const double need = std::max(1.0, VipBalance::GetExpToLevel(level + 1));
        // Where the threshold is not above the experience, the whole rest is taken at once.
        // Capping it there would take nothing or less, and the loop would never end.
        const double take = need > exp ? std::min(gain, need - exp) : gain;
        const double to = exp + take;
        steps.push_back({level, exp, std::min(to, need), need, to >= need && gain > take});
        gain -= take;
        exp = to;
    }
    return steps;
}

// Shares the duration out by experience, so the bar gains at an even rate: a step of 50 in a total
// of 200 gets a quarter of it. The two minimums keep the division off zero and give even a tiny
// step some time.
void VipPopup::Animate(const std::vector<Step>& steps) {
    const double total = std::max(steps.back().toExp - steps.front().fromExp, leastTotal);
    sequence = Sequence(this);
    for (const Step& step : steps) {
        const auto share = static_cast<float>((step.toExp - step.fromExp) / total);
        const auto runBar = [this, step](float t) {
            ShowExperience(std::lerp(step.fromExp, step.toExp, t), step.need);
        };
        sequence.AppendCallback([this, step] { ShowLevel(step.level); })
            .Append(Tweens::Progress(this, std::max(share * experienceAnimationDuration, leastStepSeconds), runBar)
                        .SetEase(Ease::Linear));
        if (step.isLevelUp)
            sequence.AppendCallback([this] { Pulse(); });
    }
    sequence.Unscaled().OnComplete(this, [this] { ShowCurrentState(); });
}

void VipPopup::Pulse() const {
    for (SceneObject* object : {&levelTmp->Object(), &*vipIcon}) {
        // Level-ups can follow each other faster than a pulse lasts. A punch cut short leaves the
        // object at an odd scale, so it goes back to 1 before the next one starts.
        Tweens::Kill(object);
        object->SetLocalScale(Vec3(1));
        Tweens::PunchScale(*object, Vec3(punchScale), pulseSeconds, punchVibrato, punchElasticity);
    }
}

void VipPopup::FadeOutAndClose() {
    Fade(canvasGroup, 0, hideAnimationDuration).SetDelay(hideAnimationDelay).OnComplete(this, [this] { Close(); });
}

void VipPopup::Close() {
    StopTweens();
    rootTransform->Object().SetActive(false);
    rootTransform->SetOffset({0, 0});
    canvasGroup->SetAlpha(0);
    // Cleared before Show is called below, which would otherwise put the request straight back
    // into the queue.
    isActive = false;
    if (queueForExp.empty())
        return;
    Request next = std::move(queueForExp.front());
    queueForExp.pop_front();
    Show(std::move(next));
}

void VipPopup::StopTweens() const {
    Tweens::Kill(rootTransform);
    Tweens::Kill(canvasGroup);
    sequence.Kill();
}

void VipPopup::ShowCurrentState() {
    const VipManager& vip = *VipManager::Instance();
    ShowLevel(vip.CurrentLevel());
    ShowExperience(vip.CurrentExp(), std::max(1.0, vip.ExpToNextLevel()));
    if (!vip.AtMaxLevel())
        return;
    nextLevelTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("Vip_Max"));
    expTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("VipExp", {{"exp", std::floor(vip.CurrentExp())}}));
    progress->SetValue(1);
    FadeOutAndClose();
}

void VipPopup::ShowLevel(int level) const {
    levelTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("Vip_Level", {{"level", level}}));
    nextLevelTmp->SetText(TMPLocalizeTextStyle::GetLocalizedString("Vip_Level", {{"level", level + 1}}));
}

// `need` must be above zero, which both callers ensure with a minimum of 1. Rounding down keeps
// 99.9 of 100 from reading as 100/100.
void VipPopup::ShowExperience(double exp, double need) const {
    expTmp->SetText(Text::Format("{0}/<color=#FFCCAF>{1}", std::floor(exp), std::floor(need)));
    progress->SetValue(static_cast<float>(exp / need));
}
