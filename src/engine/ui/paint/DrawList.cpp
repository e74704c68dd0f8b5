/*
 * Records what to draw, storing the current transform, opacity and clip with each item, and leaves
 * out items that could not show.
 */
#include "engine/ui/paint/DrawList.h"

void DrawList::PushClip(const Box2& rect) {
    clips.push_back({transform, rect, clip});
    // Popped clips stay in the list until Clear, because items refer to them by index.
    clip = static_cast<int>(clips.size()) - 1;
}

void DrawList::PopClip() {
    // Without an open clip, noClip turns into a huge index and at() throws.
    clip = clips.at(clip).parent;
}

void DrawList::AddPanel(const Box2& rect, const PanelStyle& style, Fill fill) {
    const bool shows = style.color.a > 0 || (style.outline > 0 && style.outlineColor.a > 0);
    if (shows && !rect.IsEmpty() && fill.amount > 0)
        Add(PanelItem{rect, style, fill});
}

void DrawList::AddSprite(const Box2& rect, const Sprite& sprite, Color tint, Fill fill) {
    if (sprite && tint.a > 0 && !rect.IsEmpty() && fill.amount > 0)
        Add(SpriteItem{rect, sprite, tint, fill});
}

void DrawList::AddText(const Box2& rect, std::shared_ptr<const TextLayout> layout, const TextPaint& paint) {
    if (layout && paint.color.a > 0)
        Add(TextItem{rect, std::move(layout), paint});
}

void DrawList::Clear() {
    transform = Mat4(1);
    opacity = 1;
    clip = noClip;
    items.clear();
    clips.clear();
}

void DrawList::Add(decltype(Item::content) content) {
    if (opacity > 0)
        items.push_back({transform, opacity, clip, std::move(content)});
}
