#pragma once

#include "engine/animation/Tween.h"
#include "engine/audio/Audio.h"
#include "engine/base/OwnedCallback.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/paint/Sprite.h"

class Graphic;
class Image;
class Label;
class Rect;
class Row;

/// One outcome of a roll. `fraction` is its chance, and so its share of the bar.
struct StripeData {
    Color color;
    std::string name;
    float fraction = 0;
};

/// The same with an icon in place of the name.
struct StripeImageData {
    Color color;
    Sprite icon;
    float fraction = 0;
};

/// One coloured stretch of a roulette's bar. It drops its name when it is too narrow for it.
class Stripe : public Component {
public:
    static void Describe(Fields<Stripe>& fields);

    /// `spacingWidth`, which is negative, is what it gives up to the gaps between the stripes.
    void SetData(const StripeData& data, Vec2 size, float spacingWidth);
    void SetData(const StripeImageData& data, Vec2 size, float spacingWidth);
    /// Takes the other's look and width, and shows the name whatever the width.
    void SetData(const Stripe& other);

    Rect& GetRect() const;
    /// Its share of the bar, with nothing given up to the gaps.
    float Width() const { return realWidth; }
    Color GetColor() const;
    std::string Name() const;
    Sprite Icon() const;
    float Fraction() const { return fraction; }

private:
    void SetLook(Color color, std::string name, Sprite icon, float newFraction);
    void SetSize(Vec2 size, float spacingWidth);

    Ref<Graphic> backgroundImage;
    Ref<Label> nameText;
    Ref<Image> nameImage;
    Ref<SceneObject> nameObject;

    float realWidth = 0;
    float fraction = 0;
};

/// Shows a roll that has already been made as a roulette: a pointer runs along a bar of the chances, slows down and
/// stops inside the winner, which then grows over the whole bar.
class VariationStripes : public Component {
public:
    static void Describe(Fields<VariationStripes>& fields);

    /// The fractions should add up to 1.
    void SetData(const std::vector<StripeData>& data);
    void SetData(const std::vector<StripeImageData>& data);

    /// `onResult` runs once: when the winner has been shown, at once with `skipAnimation`, or in Clear.
    void StartPointer(int winnerIndex, bool skipAnimation, OwnedCallback onResult = {});
    /// Ends a run. Its callback still gets the result, so closing a window loses nothing.
    void Clear();

private:
    template <class Data>
    void LayOut(const std::vector<Data>& data);

    void OnFrame() override;
    Rect& Bar() const;
    /// Of the shown stripes from `first` up to but without `last`.
    float WidthOf(int first, int last) const;
    void MovePointer();
    void Tick(float x);
    void ChoseStripe();
    void Stop();
    void ReportResult();

    Prefab<Stripe> stripeTemplate;
    Ref<Stripe> chosenStripe;
    Ref<Rect> pointer;
    Ref<Row> layoutGroup;
    float startPointerSpeed = 500;
    float pointerMoveDuration = 3;
    bool isBouncing = true;

    std::vector<Ref<Stripe>> stripes;
    int shownCount = 0;

    Ref<Stripe> winnerStripe;
    /// Where the pointer comes to rest, from the bar's left end.
    float target = 0;
    float actualStartPointerSpeed = 0;
    float movingTimer = 0;
    bool isPointerMoving = false;
    bool isNegativeDirection = false;
    int lastStripe = -1;
    Tween growth;
    OwnedCallback callback;
    Sound sound{"variationstripes", Output::Interface};
};
