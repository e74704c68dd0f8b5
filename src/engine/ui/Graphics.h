#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/paint/DrawList.h"
#include "engine/ui/text/TextLayout.h"

/// Base of the widgets that draw something in one colour.
class Graphic : public Widget {
public:
    static void Describe(Fields<Graphic>& fields);

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float value) { color.a = value; }

    bool BlocksTaps() const override { return blocksTaps; }

protected:
    Color color;
    bool blocksTaps = false;
};

/// A graphic that can show only a share of itself, for bars and dials.
class FilledGraphic : public Graphic {
public:
    static void Describe(Fields<FilledGraphic>& fields);

    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1; not-a-number gives 0.
    void SetFillAmount(float value) { fillAmount = value > 0 ? std::min(value, 1.f) : 0; }

protected:
    Fill GetFill() const { return {fill, fillAmount, reverseFill}; }

private:
    FillMethod fill = FillMethod::Horizontal;
    float fillAmount = 1;
    bool reverseFill = false;
};

/// A rounded, outlined box. Unless told otherwise, it stops taps.
class Panel : public FilledGraphic {
public:
    static void Describe(Fields<Panel>& fields);
    Panel() { blocksTaps = true; }

    void SetOutlineColor(Color value) { outlineColor = value; }

private:
    void Draw(DrawList& list, Color tint) override;

    float radius = 0, outline = 0, lip = 0, highlight = 0;
    /// The theme's ink if not given.
    std::optional<Color> outlineColor;
};

/// A sprite, as large as fits without changing its shape.
class Image : public FilledGraphic {
public:
    static void Describe(Fields<Image>& fields);

    const Sprite& GetSprite() const { return sprite; }
    void SetSprite(Sprite value);

private:
    void Draw(DrawList& list, Color tint) override;

    Sprite sprite;
    /// Shown while there is no sprite.
    Ref<RenderTexture> texture;
    bool stretch = false;
};

/// A rich text (see RichText). It wraps, then shrinks to `minSize`. Light text is outlined unless told otherwise.
class Label : public Graphic {
public:
    /// Smaller text cannot be read on a phone.
    static constexpr float smallestReadableSize = 30;

    static void Describe(Fields<Label>& fields);

    const std::string& Text() const { return text; }
    void SetText(std::string value);
    float FontSize() const { return size; }
    void SetFontSize(float value);
    /// 0 switches the shrinking off.
    void SetMinFontSize(float value);
    TextAlign Align() const { return align; }
    void SetAlign(TextAlign value);
    /// For text that types itself out; tags do not count.
    void SetVisibleCharacters(int count) { visibleCharacters = count; }

    /// The text as it is set into the rectangle now.
    const TextLayout& Typeset();
    /// How it is set: its size, the least it may shrink to, its alignment and wrapping.
    TextStyle Style() const;

private:
    std::optional<SizeHint> Measure(Axis axis) override;
    void Draw(DrawList& list, Color tint) override;
    void Invalidate();

    std::string text;
    float size = 40, minSize = smallestReadableSize, lineSpacing = 1;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    bool wrap = true, bold = false;
    std::optional<float> outline;
    std::optional<Color> outlineColor;
    int visibleCharacters = std::numeric_limits<int>::max();

    std::shared_ptr<const TextLayout> layout;
    Vec2 layoutBox{0};
};
