/*
 * Keeps one timed potion running across restarts and shows its countdown. A purchase arrives as an
 * event and is turned from essence into seconds for StartPotion, which saves the element, the
 * total and the end moment. OnFrame redraws the timer until SecondsLeft reaches zero, then
 * EndPotion clears the three values. Both paths go through OnPotionChanged, which keeps isActive
 * and the display in step with the saved state.
 */
#include "game/economy/potions/PotionWidget.h"

#include "engine/base/Console.h"
#include "engine/base/Time.h"
#include "engine/data/Checker.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Button.h"
#include "game/balance/hero/ElementTables.h"
#include "game/balance/hero/RewardBalance.h"
#include "game/core/tools/Formatting.h"
#include "game/economy/potions/PotionsWindow.h"

namespace {

constexpr const char* elementKey = "potionatworkelement";
constexpr const char* endKey = "potionatworkend";
constexpr const char* secondsKey = "potionatworkseconds";
// A cost of 2 essence a minute, for example, would make each worth 30 seconds.
constexpr double secondsPerEssence = 60.0 / KorvathBalance::PotionCostPerMinute();
/// Ten thousand years, far short of where the clock's ticks would overflow; an idle game's essence can buy more.
constexpr double mostSeconds = 1e4 * 365.25 * 24 * 3600;

} // namespace

REGISTER_COMPONENT(PotionWidget) {
    fields.Required("timerObject", &PotionWidget::timerObject);
    fields.Required("iconText", &PotionWidget::iconText);
    fields.Required("timerText", &PotionWidget::timerText);
    fields.Required("fillImage", &PotionWidget::fillImage);
    fields.Required("cancelButton", &PotionWidget::cancelButton);
    fields.Rule(&PotionWidget::Check);
}

REGISTER_COMPONENT(PotionChooseToggle) {}

void PotionWidget::Check(const Checker& checker) const {
    // The save keys are fixed, so two widgets would overwrite each other's potion.
    checker.Unique("owner of the save key", elementKey);
}

void PotionWidget::OnCreate() {
    potionElement = SavedElementType(elementKey, ElementType::None).Persistent();
    potionEnd = SavedLong(endKey, 0, Stamp(Clock::FromSeconds(mostSeconds))).Persistent();
    potionSeconds = SavedDouble(secondsKey, 0, Within(0.0, mostSeconds)).Persistent();
    cancelButton->Clicked.Subscribe(this, &PotionWidget::EndPotion);
    PotionsWindow::PotionBought->Subscribe(
        this, [this](ElementType element, double essence) { StartPotion(element, essence * secondsPerEssence); });
    for (const ElementType element : KorvathBalance::baseElementTypeList)
        Console::AddAction(
            this, fmt::format("Potion {}", EnumName(element)), [this, element] { StartPotion(element, 60); },
            "Potions");
    Console::AddAction(this, "No Potion", [this] { EndPotion(); }, "Potions");
}

void PotionWidget::OnFirstFrame() {
    // One that ran out while the game was closed is over.
    if (SecondsLeft() > 0)
        OnPotionChanged(potionElement.Value());
    else
        EndPotion();
}

void PotionWidget::OnFrame() {
    // Without this guard EndPotion would write the saved values again in each frame without a
    // potion.
    if (!isActive)
        return;
    if (SecondsLeft() <= 0)
        EndPotion();
    else
        UpdateTimer();
}

ElementType PotionWidget::ActiveElement() const {
    // Goes by the time left, so an expired potion reads as None even before OnFrame has cleared
    // it.
    return SecondsLeft() > 0 ? potionElement.Value() : ElementType::None;
}

double PotionWidget::SecondsLeft() const {
    if (potionElement.Value() == ElementType::None)
        return 0;
    // The cap matters when the clock is put back: a 60-second potion after a step back of an hour
    // would have 3660 seconds to go, but still gives 60. The result can be negative once the end
    // has passed, so callers compare with 0.
    return std::min(Clock::SecondsBetween(Clock::UtcNow(), potionEnd.Value()), potionSeconds.Value());
}

void PotionWidget::StartPotion(ElementType element, double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (element == ElementType::None || !(seconds > 0))
        return;
    // The same element adds up, while another replaces what was left: with 40 seconds to go, 60
    // more make 100, but 60 of a different element make 60. This must be worked out before the
    // setters below change what SecondsLeft reads.
    const double total = std::min((ActiveElement() == element ? SecondsLeft() : 0) + seconds, mostSeconds);
    potionElement.SetValue(element);
    // The new total is also the full length of the bar, so topping up fills it again.
    potionSeconds.SetValue(total);
    potionEnd.SetValue(Clock::UtcNow() + Clock::FromSeconds(total));
    OnPotionChanged(element);
}

void PotionWidget::EndPotion() {
    potionElement.SetValue(ElementType::None);
    potionSeconds.SetValue(0);
    potionEnd.SetValue(0);
    OnPotionChanged(ElementType::None);
}

void PotionWidget::OnPotionChanged(ElementType element) {
    isActive = element != ElementType::None;
    timerObject->SetActive(isActive);
    if (!isActive)
        return;
    iconText->SetText(Tools::SpriteTag(element));
    UpdateTimer();
}

void PotionWidget::UpdateTimer() {
    const double left = SecondsLeft(), total = potionSeconds.Value();
    // Rounded up, so that the last 0.4 seconds show as 1 and not as 0.
    timerText->SetText(TimeLocalizer::GetFormatTime(static_cast<float>(std::ceil(left)), true));
    // With 30 of 60 seconds left the bar is half full. A total of 0 gives an empty bar without a
    // division.
    fillImage->SetFillAmount(total > 0 ? static_cast<float>(std::clamp(left / total, 0.0, 1.0)) : 0);
}
