#include "engine/ui/Inspection.h"

#include "engine/base/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphics.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/RichText.h"

#include <fmt/format.h>

namespace {

using Inspection::Shown;

constexpr float faintestVisible = 0.01f;
constexpr float smallestTouchTarget = 96;
/// On any screen, whatever its shape: a finger and an eye need this many pixels.
constexpr float smallestTouchPixels = 40;
constexpr float smallestReadablePixels = 14;
/// Lengths that differ by less than this look the same.
constexpr float tolerance = 0.5f;
/// A text under a graphic at least this opaque cannot be read.
constexpr float opaqueEnough = 0.5f;

std::vector<Shown> AllShown() {
    Rect::RunPendingLayouts();
    std::vector<Shown> shown;
    Canvas::WalkAll([&](Rect& rect, const Inherited& inherited) {
        if (inherited.tint.a < faintestVisible)
            return false;
        shown.push_back({&rect, inherited});
        return true;
    });
    return shown;
}

template <class T>
Ref<T> Enabled(const Shown& shown) {
    const Ref<T> component = shown.rect->Object().Get<T>();
    return component && component->IsEnabled() ? component : nullptr;
}

std::string TextOf(const Shown& shown) {
    const Ref<Label> label = Enabled<Label>(shown);
    return label && label->Alpha() >= faintestVisible ? RichText::Plain(label->Text()) : "";
}

bool IsUnderAny(const Shown& shown, const std::vector<Ref<SceneObject>>& tops) {
    return std::ranges::any_of(tops, [&](const Ref<SceneObject>& top) { return shown.rect->Object().IsUnder(*top); });
}

/// The objects that the path names. Steps before the last may be objects outside any canvas.
std::vector<Ref<SceneObject>> Match(const std::vector<Shown>& all, std::string_view path) {
    std::optional<std::vector<Ref<SceneObject>>> tops;
    for (std::string_view step : Strings::Split(path, '/')) {
        if (step.empty())
            continue;
        const std::size_t mark = step.rfind('#');
        const auto number = mark == step.npos ? std::nullopt : Strings::Parse<std::size_t>(step.substr(mark + 1));
        if (number)
            step = step.substr(0, mark);

        std::vector<Ref<SceneObject>> named, labelled;
        for (const Shown& shown : all) {
            if (tops && !IsUnderAny(shown, *tops))
                continue;
            if (TextOf(shown) == step)
                labelled.emplace_back(&shown.rect->Object());
            for (Ref object = &shown.rect->Object(); object; object = object->Parent()) {
                if (tops && std::ranges::count(*tops, object) > 0)
                    break;
                if (object->Name() == step && std::ranges::count(named, object) == 0)
                    named.push_back(object);
            }
        }
        tops = named.empty() ? labelled : named;
        if (number)
            tops = *number - 1 < tops->size() ? std::vector{(*tops)[*number - 1]} : std::vector<Ref<SceneObject>>();
    }
    return tops.value_or(std::vector<Ref<SceneObject>>());
}

bool Encloses(const Box2& outer, const Box2& inner) {
    return outer.Grown(tolerance).Contains(inner.min) && outer.Grown(tolerance).Contains(inner.max);
}

std::vector<std::string> Flaws(const Shown& shown) {
    std::vector<std::string> flaws;
    Rect& rect = *shown.rect;
    const Box2 box = rect.ScreenBounds();
    const Ref<Control> control = Enabled<Control>(shown);
    const std::string text = TextOf(shown);

    // Pictures may bleed off the screen, and what is under a mask is meant to be cut off.
    const bool mustFit = control || !text.empty() || Enabled<Panel>(shown);
    bool isMasked = false;
    for (Ref<Rect> above = rect.Parent(); above; above = above->Parent())
        isMasked |= above->AnyWidget(&Widget::Clips);
    if (mustFit && !isMasked && !Encloses(Screen::Bounds(), box))
        flaws.emplace_back(fmt::format("is off the screen (from {:.0f}, {:.0f} to {:.0f}, {:.0f})", box.min.x,
                                       box.min.y, box.max.x, box.max.y));

    if (rect.IsLaidOut()) {
        const Vec2 position = rect.Object().LocalPosition();
        if (!Encloses(rect.Parent()->Bounds(), {rect.Bounds().min + position, rect.Bounds().max + position}))
            flaws.emplace_back("overflows its parent");
    }

    const bool isGauge = control.As<Slider>() && !control->IsInteractable();
    const float pixels = Screen::PixelsPerUnit();
    const float touchable = std::max(smallestTouchTarget, smallestTouchPixels / pixels);
    if (control && !isGauge && std::min(box.Width(), box.Height()) < touchable - tolerance)
        flaws.push_back(fmt::format("is too small to tap ({:.0f} x {:.0f})", box.Width(), box.Height()));

    if (!text.empty()) {
        const TextLayout& layout = Enabled<Label>(shown)->Typeset();
        const float size = layout.FontSize() * std::abs(rect.Object().WorldScale().y);
        if (layout.Overflows() || layout.SplitsWord())
            flaws.push_back(fmt::format("has no room for \"{}\"", text));
        if (size < std::max(Label::smallestReadableSize, smallestReadablePixels / pixels) - tolerance)
            flaws.push_back(fmt::format("is too small to read (size {:.0f})", size));
    }
    return flaws;
}

/// Whether a graphic hides what is drawn before it under its box: a picture, or a box filled all but see-through.
/// A backdrop over the whole screen only dims what lies behind it.
bool Hides(const Shown& shown) {
    Ref<Graphic> drawn = Enabled<Panel>(shown);
    if (const Ref<Image> image = Enabled<Image>(shown); image && image->GetSprite())
        drawn = image;
    if (!drawn)
        return false;
    if (drawn->Alpha() * shown.inherited.tint.a < opaqueEnough || !shown.IsInView())
        return false;
    return !Encloses(shown.VisiblePart(), Screen::Bounds().Grown(-tolerance));
}

/// Where the letters and inline pictures of a text are on the screen: near the middle of each.
std::vector<Vec2> InkPoints(const Shown& shown) {
    std::vector<Vec2> points;
    Rect& rect = *shown.rect;
    const Vec2 origin = rect.Bounds().At({0, 1});
    const Box2 visible = shown.VisiblePart();
    for (const TextLayout::Piece& piece : Enabled<Label>(shown)->Typeset().Pieces()) {
        if (piece.size <= 0)
            continue;
        const Vec2 middle = origin + piece.position + piece.size * (piece.sprite ? Vec2(0.5f) : Vec2(0.25f, 0.3f));
        const Vec2 point = Screen::BoxAround({middle, middle}, rect.Object(), false).min;
        if (visible.Contains(point))
            points.push_back(point);
    }
    return points;
}

/// Where the letters and inline pictures of a text stand on the screen, a box about each, within what is in view.
std::vector<Box2> InkBoxes(const Shown& shown) {
    std::vector<Box2> boxes;
    Rect& rect = *shown.rect;
    const Vec2 origin = rect.Bounds().At({0, 1});
    const Box2 visible = shown.VisiblePart();
    const std::vector<TextLayout::Piece>& pieces = Enabled<Label>(shown)->Typeset().Pieces();
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const TextLayout::Piece& piece = pieces[k];
        if (piece.size <= 0)
            continue;
        Box2 local{piece.position, piece.position + Vec2(piece.size)};
        if (!piece.sprite) {
            // A glyph reaches to the next on its line, and no further than a wide letter would.
            float right = piece.position.x + piece.size * 0.6f;
            if (k + 1 < pieces.size() && pieces[k + 1].position.y == piece.position.y
                && pieces[k + 1].position.x > piece.position.x)
                right = std::min(right, pieces[k + 1].position.x);
            local = {{piece.position.x, piece.position.y - piece.size * 0.2f},
                     {right, piece.position.y + piece.size * 0.7f}};
        }
        const Box2 box =
            Screen::BoxAround({origin + local.min, origin + local.max}, rect.Object(), false).Intersection(visible);
        if (!box.IsEmpty())
            boxes.push_back(box);
    }
    return boxes;
}

/// Whether the graphic is a text other than the one given, which a copy of it drawn as its shadow is not. A faint one,
/// such as a panel's while it fades in over a window, cuts nothing yet: the panel itself hides what it covers once it
/// is opaque enough.
bool IsOtherText(const Shown& shown, const std::string& than) {
    const std::string text = TextOf(shown);
    return !text.empty() && text != than && Enabled<Label>(shown)->Alpha() * shown.inherited.tint.a >= opaqueEnough;
}

/// Whether anything under the object says something.
bool HasWords(const SceneObject& object) {
    return std::ranges::any_of(object.GetAllInChildren<Label>(), [](const Ref<Label>& label) {
        return label->Object().IsActive() && !label->Text().empty();
    });
}

/// The canvas whose drawing this is part of. A picture inside another canvas that takes no taps and says nothing, such
/// as a marker drawn in front of its button, belongs to the one it is in: it is no window or note that may cover it.
Ref<Canvas> CanvasOf(const Shown& shown) {
    Ref<Canvas> canvas = shown.rect->Object().GetInParents<Canvas>();
    while (canvas && !canvas->IsInputEnabled() && !HasWords(canvas->Object())) {
        const Ref<SceneObject> parent = canvas->Object().Parent();
        const Ref<Canvas> outer = parent ? parent->GetInParents<Canvas>() : nullptr;
        if (!outer)
            break;
        canvas = outer;
    }
    return canvas;
}

/// A line for each text that a later graphic or text of its own canvas cuts, naming the first that does. A window in
/// front of another, or a card that flies over both, covers them on purpose; so does a lock or a veil that hides a text
/// whole, and then what is drawn on that lock cuts nothing that can be read. A text cuts another where their letters
/// meet, not where their boxes do.
std::vector<std::string> CoveredTexts(const std::vector<Shown>& all) {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string words = TextOf(all[i]);
        if (all[i].inherited.isInWorld || words.empty() || !all[i].IsInView())
            continue;
        const SceneObject& text = all[i].rect->Object();
        const Box2 area = all[i].VisiblePart();
        const Ref<Canvas> canvas = CanvasOf(all[i]);
        std::vector<Vec2> ink;
        const Shown* cut = nullptr;
        bool isHidden = false;
        for (std::size_t j = i + 1; j < all.size() && !isHidden; ++j) {
            const Shown& over = all[j];
            if (over.inherited.isInWorld || over.rect->Object().IsUnder(text)
                || over.VisiblePart().Intersection(area).IsEmpty())
                continue;
            const bool hides = Hides(over);
            if ((!hides && !IsOtherText(over, words)) || CanvasOf(over) != canvas)
                continue;
            if (ink.empty())
                ink = InkPoints(all[i]);
            if (!hides) {
                const std::vector<Box2> letters = InkBoxes(over);
                const bool meets = std::ranges::any_of(ink, [&](Vec2 point) {
                    return std::ranges::any_of(letters, [&](const Box2& letter) { return letter.Contains(point); });
                });
                if (meets && !cut)
                    cut = &over;
                continue;
            }
            const Box2 cover = over.VisiblePart();
            const auto covered = std::ranges::count_if(ink, [&](Vec2 point) { return cover.Contains(point); });
            isHidden = !ink.empty() && covered == std::ssize(ink);
            if (covered > 0 && !cut)
                cut = &over;
        }
        if (cut && !isHidden)
            lines.push_back(
                fmt::format("{} is covered by {} (\"{}\")", text.Path(), cut->rect->Object().Path(), TextOf(all[i])));
    }
    return lines;
}

} // namespace

std::vector<Shown> Inspection::Find(std::string_view path) {
    std::vector<Shown> shown = AllShown();
    const auto matches = Match(shown, path);
    std::erase_if(shown, [&](const Shown& one) { return std::ranges::count(matches, Ref(&one.rect->Object())) == 0; });
    return shown;
}

bool Inspection::IsVisible(std::string_view path) {
    return std::ranges::any_of(Find(path), &Shown::IsInView);
}

std::vector<std::string> Inspection::VisibleTexts(std::string_view path) {
    const std::vector<Shown> all = AllShown();
    const auto tops = Match(all, path);
    std::vector<std::string> texts;
    for (const Shown& shown : all)
        if (std::string text = TextOf(shown); !text.empty() && shown.IsInView())
            if (path.empty() || IsUnderAny(shown, tops))
                texts.push_back(std::move(text));
    return texts;
}

std::vector<std::string> Inspection::Describe() {
    std::vector<std::string> lines;
    for (const Shown& shown : AllShown()) {
        const SceneObject& object = shown.rect->Object();
        std::string notes;
        if (const Ref<Control> control = Enabled<Control>(shown); control || object.Get<PointerHandler>())
            notes += control && !control->IsUsable() ? " (disabled)" : " (tap)";
        if (const std::string text = TextOf(shown); !text.empty())
            notes += fmt::format(" \"{}\"", text);
        if (!notes.empty() && shown.IsInView())
            lines.push_back(object.Path() + notes);
    }
    return lines;
}

std::vector<std::string> Inspection::Audit() {
    std::vector<std::string> lines;
    const std::vector<Shown> all = AllShown();
    for (const Shown& shown : all)
        if (!shown.inherited.isInWorld)
            for (const std::string& flaw : Flaws(shown))
                lines.push_back(fmt::format("{} {}", shown.rect->Object().Path(), flaw));
    std::ranges::move(CoveredTexts(all), std::back_inserter(lines));
    return lines;
}
