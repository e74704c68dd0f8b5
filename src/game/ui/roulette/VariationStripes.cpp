/*
 * Lays the chances of a roll out as stripes and runs a pointer along them to a winner that the
 * caller has already chosen. SetData has to come before StartPointer, which works out the resting
 * place and the starting speed in advance. OnFrame then moves the pointer until its time is up,
 * ChoseStripe grows a copy of the winner over the bar, and the end of that growth reports the
 * result. The callback is emptied as it is run, so that no later path reports the same run again.
 */
#include "game/ui/roulette/VariationStripes.h"

#include "engine/base/Random.h"
#include "engine/scene/Register.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/Layouts.h"
#include "game/core/tools/Tools.h"
#include "game/ui/widgets/Rows.h"

namespace {

/// Of the bar's height.
constexpr float leastNamedWidth = 0.85f;
constexpr float growthSeconds = 0.2f;

} // namespace

REGISTER_COMPONENT(Stripe) {
    fields.Required("backgroundImage", &Stripe::backgroundImage);
    fields.Optional("nameText", &Stripe::nameText);
    fields.Optional("nameImage", &Stripe::nameImage);
    fields.Required("nameObject", &Stripe::nameObject);
}

void Stripe::SetData(const StripeData& data, Vec2 size, float spacingWidth) {
    SetLook(data.color, data.name, {}, data.fraction);
    SetSize(size, spacingWidth);
}

void Stripe::SetData(const StripeImageData& data, Vec2 size, float spacingWidth) {
    SetLook(data.color, {}, data.icon, data.fraction);
    SetSize(size, spacingWidth);
}

void Stripe::SetData(const Stripe& other) {
    SetLook(other.GetColor(), other.Name(), other.Icon(), other.fraction);
    realWidth = other.realWidth;
    GetRect().SetWidth(other.GetRect().Width());
    nameObject->SetActive(true);
}

Rect& Stripe::GetRect() const {
    return Rect::Of(Object());
}

Color Stripe::GetColor() const {
    return backgroundImage->GetColor();
}

std::string Stripe::Name() const {
    return nameText ? nameText->Text() : std::string();
}

Sprite Stripe::Icon() const {
    return nameImage ? nameImage->GetSprite() : Sprite();
}

void Stripe::SetLook(Color color, std::string name, Sprite icon, float newFraction) {
    backgroundImage->SetColor(color);
    if (nameText)
        nameText->SetText(std::move(name));
    if (nameImage)
        nameImage->SetSprite(std::move(icon));
    fraction = newFraction;
}

// The full share is kept for the pointer's arithmetic, while the drawn width gives way to the
// gaps. On a bar 40 high the name needs 34 of drawn width. The height test stops a bar without
// height from passing, as 0 >= 0 would.
void Stripe::SetSize(Vec2 size, float spacingWidth) {
    realWidth = size.x;
    const float shownWidth = std::max(size.x + spacingWidth, 0.f);
    GetRect().SetSize({shownWidth, size.y});
    nameObject->SetActive(shownWidth >= leastNamedWidth * size.y && size.y > 1);
}

REGISTER_COMPONENT(VariationStripes) {
    fields.Required("stripeTemplate", &VariationStripes::stripeTemplate);
    fields.Required("chosenStripe", &VariationStripes::chosenStripe);
    fields.Required("pointer", &VariationStripes::pointer);
    fields.Required("layoutGroup", &VariationStripes::layoutGroup);
    fields.Optional("startPointerSpeed", &VariationStripes::startPointerSpeed);
    fields.Optional("pointerMoveDuration", &VariationStripes::pointerMoveDuration);
    fields.Optional("isBouncing", &VariationStripes::isBouncing);
    // StartPointer divides by the product of the two, and MovePointer by the duration.
    fields.Rule([](const VariationStripes& roulette, const Checker& checker) {
        if (roulette.startPointerSpeed <= 0 || roulette.pointerMoveDuration <= 0)
            checker.Fault("the pointer's speed and duration must be above 0");
    });
}

void VariationStripes::SetData(const std::vector<StripeData>& data) {
    LayOut(data);
}

void VariationStripes::SetData(const std::vector<StripeImageData>& data) {
    LayOut(data);
}

template <class Data>
void VariationStripes::LayOut(const std::vector<Data>& data) {
    // A window is filled before it opens, when its layout has not yet given the bar its width.
    Rect::Of(Object()).RebuildLayout();
    const Vec2 bar = Bar().Size();
    const auto count = static_cast<float>(data.size());
    ShowRows(stripes, data.size(), stripeTemplate, &layoutGroup->Object());
    shownCount = static_cast<int>(data.size());
    // The gaps are shared out evenly: four stripes 8 apart lose 24 in all, so 6 each. With no data
    // the loop does not run and nothing is divided by a count of 0.
    for (int i = 0; i < shownCount; ++i)
        stripes[i]->SetData(data[i], {bar.x * data[i].fraction, bar.y}, -layoutGroup->Spacing() * (count - 1) / count);
}

Rect& VariationStripes::Bar() const {
    return layoutGroup->GetRect();
}

// Adds up full shares without gaps, so fractions that sum to 1 make all the stripes together as
// wide as the bar.
float VariationStripes::WidthOf(int first, int last) const {
    float width = 0;
    for (int i = first; i < last; ++i)
        width += stripes[i]->Width();
    return width;
}

void VariationStripes::StartPointer(int winnerIndex, bool skipAnimation, OwnedCallback onResult) {
    if (winnerIndex < 0 || winnerIndex >= shownCount)
        throw std::out_of_range(fmt::format("The roulette has no stripe {}", winnerIndex));
    Stop();
    callback = std::move(onResult);
    winnerStripe = stripes[winnerIndex];
    pointer->Object().SetActive(true);
    pointer->SetOffset({0, 0});

    const float inside = Random::Range(0.f, winnerStripe->Width());
    target = WidthOf(0, winnerIndex) + inside;
    // The growth still plays here and calls ReportResult again at its end, by when the callback
    // has been taken.
    if (skipAnimation) {
        ChoseStripe();
        ReportResult();
        return;
    }

    // Easing from a speed to rest covers half of speed × time. The usual run decides how many whole lengths the
    // pointer makes, and the speed is then stretched so that the last one ends at the target.
    const float usualTravel = startPointerSpeed * pointerMoveDuration / 2;
    // At speed 500 for 3 seconds the usual travel is 750, which holds one whole length of a bar
    // 400 wide. If the pointer bounces, its last leg then runs leftward, so a target at 130 is 270
    // from the right end. The whole way is 670, and the speed becomes 500 * 670 / 750, about 447.
    const int lengths = Math::FloorToInt(usualTravel / Bar().Width());
    const bool endsLeftward = isBouncing && lengths % 2 == 1;
    const float lastLeg = endsLeftward ? WidthOf(winnerIndex, shownCount) - inside : target;
    actualStartPointerSpeed = startPointerSpeed * (Bar().Width() * static_cast<float>(lengths) + lastLeg) / usualTravel;
    movingTimer = 0;
    lastStripe = -1;
    isNegativeDirection = false;
    isPointerMoving = true;
}

void VariationStripes::OnFrame() {
    if (!isPointerMoving)
        return;
    if (movingTimer >= pointerMoveDuration) {
        isPointerMoving = false;
        ChoseStripe();
    } else if (Time::Delta() > 0) {
        MovePointer();
    }
}

void VariationStripes::MovePointer() {
    const float delta = Time::Delta(), width = Bar().Width();
    // Taken at the middle of the frame: the speed is falling, so its value at the frame's start
    // would carry the pointer too far.
    const float speed = Easing::InOutCubic(actualStartPointerSpeed, 0, (movingTimer + delta / 2) / pointerMoveDuration);
    movingTimer += delta;
    float x = pointer->Offset().x + (isNegativeDirection ? -delta : delta) * speed;
    // What goes past the end is turned back or carried over: on a bar 400 wide, 410 becomes 390
    // when bouncing and 10 when not.
    if (x >= width) {
        isNegativeDirection = isBouncing;
        x = isBouncing ? 2 * width - x : x - width;
    } else if (x <= 0) {
        isNegativeDirection = false;
        x = -x;
    }
    pointer->SetOffset({x, 0});
    Tick(x);
}

void VariationStripes::Tick(float x) {
    int stripe = 0;
    while (stripe + 1 < shownCount && x >= WidthOf(0, stripe + 1))
        ++stripe;
    // lastStripe is -1 when a run starts, so the first stripe sounds as well.
    if (std::exchange(lastStripe, stripe) != stripe)
        sound.Play();
}

void VariationStripes::ChoseStripe() {
    // Uneven frames leave the pointer a little off, which near an edge would be in the neighbour.
    pointer->SetOffset({target, 0});

    Bar().RebuildLayout();
    chosenStripe->Object().SetActive(true);
    chosenStripe->SetData(*winnerStripe);
    Rect& overlay = chosenStripe->GetRect();
    overlay.SetSize(winnerStripe->GetRect().Size());
    overlay.Object().SetLocalPosition(winnerStripe->Object().LocalPosition());

    // Size and offset are caught at the start, while the bar is measured at each step. A stripe
    // 100 wide on a bar of 400 is 250 wide at progress 0.5, with half its offset left.
    const auto grow = [this, size = overlay.Size(), offset = overlay.Offset()](float progress) {
        chosenStripe->GetRect().SetSize(glm::mix(size, Bar().Size(), progress));
        chosenStripe->GetRect().SetOffset(offset * (1 - progress));
    };
    growth = Tweens::Progress(this, growthSeconds, grow).SetEase(Ease::InQuad).Unscaled().OnComplete(this, [this] {
        ReportResult();
    });
}

void VariationStripes::Clear() {
    // In this order, since the callback may start the next run.
    Stop();
    ReportResult();
}

void VariationStripes::Stop() {
    isPointerMoving = false;
    growth.Kill();
    pointer->Object().SetActive(false);
    chosenStripe->Object().SetActive(false);
}

void VariationStripes::ReportResult() {
    // Emptied before the call, so that a callback which starts a new run does not have the new
    // run's callback wiped afterwards.
    std::exchange(callback, {})();
}
