/*
 * Registers the fields of the drawable widgets and turns their state into draw list entries for
 * boxes, sprites and text. Colours, fill and outlines are read afresh at each draw, so changing
 * them needs no new layout. A label also keeps a typeset layout, which `Typeset` remakes when the
 * box has changed or `Invalidate` has dropped it. Measuring works from the text and style instead,
 * so it does not depend on that kept layout.
 */
#include "engine/ui/Graphics.h"

#include "engine/base/Global.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Register.h"
#include "engine/ui/text/RichText.h"

namespace {

struct Theme {
    Color ink = Palette::Get("ink");
};
Global<Theme> theme;

constexpr float usualTextOutline = 0.1f;

} // namespace

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Optional("color", &Graphic::color);
    fields.Optional("blocksTaps", &Graphic::blocksTaps);
}

void FilledGraphic::Describe(Fields<FilledGraphic>& fields) {
    fields.Base<Graphic>();
    fields.Optional("fill", &FilledGraphic::fill);
    fields.Optional("fillAmount", &FilledGraphic::fillAmount);
    fields.Optional("reverseFill", &FilledGraphic::reverseFill);
}

REGISTER_COMPONENT(Panel) {
    fields.Base<FilledGraphic>();
    fields.Optional("radius", &Panel::radius);
    fields.Optional("outline", &Panel::outline);
    fields.Optional("outlineColor", &Panel::outlineColor);
    fields.Optional("lip", &Panel::lip);
    fields.Optional("highlight", &Panel::highlight);
}

void Panel::Draw(DrawList& list, Color tint) {
    // The ink that stands in for a missing outline colour takes the panel's own alpha: at alpha
    // 0.5 the outline is half see-through too. A given outline colour keeps its own alpha.
    const PanelStyle style{.color = color * tint,
                           .radius = radius,
                           .outline = outline,
                           .outlineColor = outlineColor.value_or(theme->ink.WithAlpha(color.a)),
                           .lip = lip,
                           .highlight = highlight};
    list.AddPanel(GetRect().Bounds(), style, GetFill());
}

REGISTER_COMPONENT(Image) {
    fields.Base<FilledGraphic>();
    fields.Optional("sprite", &Image::sprite);
    fields.Optional("texture", &Image::texture);
    fields.Optional("stretch", &Image::stretch);
}

void Image::SetSprite(Sprite value) {
    sprite = std::move(value);
    sprite.Verify();
}

void Image::Draw(DrawList& list, Color tint) {
    const Sprite shown = sprite ? sprite : Sprite(texture);
    Box2 box = GetRect().Bounds();
    if (!stretch) {
        // The tighter side decides. In a box of 200 x 100, a sprite of aspect 4 gets height
        // min(100, 50) = 50 and fills the width, while one of aspect 1 gets 100 x 100, centred.
        const float height = std::min(box.Height(), box.Width() / shown.Aspect());
        box = Box2::Around(box.Center(), {height * shown.Aspect(), height});
    }
    list.AddSprite(box, shown, color * tint, GetFill());
}

REGISTER_COMPONENT(Label) {
    fields.Base<Graphic>();
    fields.Optional("text", &Label::text);
    fields.Optional("size", &Label::size);
    fields.Optional("minSize", &Label::minSize);
    fields.Optional("lineSpacing", &Label::lineSpacing);
    fields.Optional("align", &Label::align);
    fields.Optional("verticalAlign", &Label::verticalAlign);
    fields.Optional("wrap", &Label::wrap);
    fields.Optional("bold", &Label::bold);
    fields.Optional("outline", &Label::outline);
    fields.Optional("outlineColor", &Label::outlineColor);
    fields.Rule([](const Label& label, const Checker&) { RichText::VerifySprites(label.text); });
}

void Label::SetText(std::string value) {
    // Setting the same text again keeps the layout, so callers may do it every frame.
    if (value == text)
        return;
    text = std::move(value);
    RichText::VerifySprites(text);
    Invalidate();
}

void Label::SetFontSize(float value) {
    if (std::exchange(size, value) != value)
        Invalidate();
}

void Label::SetAlign(TextAlign value) {
    if (std::exchange(align, value) != value)
        Invalidate();
}

void Label::SetMinFontSize(float value) {
    if (std::exchange(minSize, value) != value)
        Invalidate();
}

void Label::Invalidate() {
    // Both steps are needed: the kept layout is stale, and the size that `Measure` reports may
    // have changed for the rectangles around it.
    layout.reset();
    GetRect().InvalidateLayout();
}

TextStyle Label::Style() const {
    // A minimum that is not below the size becomes 0, which means no shrinking: size 24 with
    // minimum 30 stays at 24.
    return {size, minSize < size ? minSize : 0, align, verticalAlign, wrap, bold, lineSpacing};
}

const TextLayout& Label::Typeset() {
    const Vec2 box = GetRect().Size();
    // The exchange stands first so that the new box is stored even when there is no layout yet.
    if (std::exchange(layoutBox, box) != box || !layout)
        layout = std::make_shared<TextLayout>(text, Style(), box);
    return *layout;
}

std::optional<SizeHint> Label::Measure(Axis axis) {
    const TextStyle style = Style();
    // The height depends on the width at which the text wraps, so the rectangle's width must be
    // settled before the vertical measure.
    const float width = axis == Horizontal ? TextLayout::unbounded : GetRect().Width();
    const float full = std::ceil(TextLayout::PreferredSize(text, style, width)[axis]);
    // The least length is scaled by the font sizes: 200 units at size 40 become 150 with a minimum
    // of 30. A wrapping text reports 0 as its least width instead.
    const float shrunk = style.minSize > 0 ? full * style.minSize / size : full;
    return SizeHint{axis == Horizontal && wrap ? 0 : shrunk, full};
}

void Label::Draw(DrawList& list, Color tint) {
    if (text.empty())
        return;
    // Called to bring `layout` up to date, since the list is handed that pointer below.
    Typeset();
    list.AddText(GetRect().Bounds(), layout,
                 {.color = color * tint,
                  .outline = outline.value_or(IsLight(color) ? usualTextOutline : 0),
                  .outlineColor = outlineColor.value_or(theme->ink),
                  .lightOutline = outline ? 0 : usualTextOutline,
                  .visibleCharacters = visibleCharacters});
}
