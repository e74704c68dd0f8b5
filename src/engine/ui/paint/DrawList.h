#pragma once

#include "engine/base/Box2.h"
#include "engine/base/Color.h"
#include "engine/base/Enum.h"
#include "engine/ui/paint/Sprite.h"

#include <limits>
#include <memory>
#include <variant>
#include <vector>

class TextLayout;

/// A rounded box. Lengths are in the units of its rectangle, and everything lies inside that rectangle.
struct PanelStyle {
    Color color;
    /// At most half the shorter side is used, so a large one makes a pill or a disc.
    float radius = 0;
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};
    /// The height of the darker band along the bottom, which makes the panel look raised.
    float lip = 0;
    /// The height of the lighter band along the top.
    float highlight = 0;
};

/// Horizontal grows from the left, Vertical from the bottom, Radial clockwise from the top.
NAMED_ENUM(FillMethod, Horizontal, Vertical, Radial);

/// How much of a picture or panel shows.
struct Fill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;
    /// From the opposite side, or anticlockwise.
    bool isReversed = false;
};

/// Too bright to be read on paper without a dark outline.
constexpr bool IsLight(Color color) {
    return 0.3f * color.r + 0.59f * color.g + 0.11f * color.b > 0.7f;
}

/// What can change about a text without laying it out again.
struct TextPaint {
    /// For text outside colour tags. Its opacity applies to everything.
    Color color;
    /// As a fraction of the font size, up to 0.16; 0.1 suits most texts.
    float outline = 0;
    Color outlineColor{0, 0, 0, 1};
    /// Where the text is not outlined, the outline of a piece whose colour tag is light, such as a gold name among
    /// grey words on a pale card.
    float lightOutline = 0;
    /// Only this many characters show, for text that types itself out.
    int visibleCharacters = std::numeric_limits<int>::max();
};

/// What the interface wants drawn, from back to front. Filling one makes no pixels; see Painter. y is up.
class DrawList {
public:
    static constexpr int noClip = -1;

    struct PanelItem {
        Box2 rect;
        PanelStyle style;
        Fill fill;
    };
    struct SpriteItem {
        Box2 rect;
        Sprite sprite;
        Color tint;
        Fill fill;
    };
    struct TextItem {
        Box2 rect;
        std::shared_ptr<const TextLayout> layout;
        TextPaint paint;
    };
    struct Item {
        Mat4 transform;
        float opacity;
        /// An index into Clips(), or noClip.
        int clip;
        std::variant<PanelItem, SpriteItem, TextItem> content;
    };
    struct Clip {
        Mat4 transform;
        Box2 rect;
        int parent;
    };

    /// Takes what is added from now on into the list's space: screen pixels or the world, as the painter is told.
    void SetTransform(const Mat4& value) { transform = value; }
    void SetOpacity(float value) { opacity = value; }

    /// Until the matching PopClip, only what is inside `rect` (under the current transform) shows. Clips nest.
    void PushClip(const Box2& rect);
    void PopClip();

    void AddPanel(const Box2& rect, const PanelStyle& style, Fill fill = {});
    /// Stretches the sprite over `rect`. An empty sprite draws nothing.
    void AddSprite(const Box2& rect, const Sprite& sprite, Color tint = {}, Fill fill = {});
    /// `rect` is where the box that the text was laid out in lies.
    void AddText(const Box2& rect, std::shared_ptr<const TextLayout> layout, const TextPaint& paint = {});

    /// Starts over, keeping the memory.
    void Clear();

    const std::vector<Item>& Items() const { return items; }
    const std::vector<Clip>& Clips() const { return clips; }

private:
    void Add(decltype(Item::content) content);

    Mat4 transform{1};
    float opacity = 1;
    int clip = noClip;
    std::vector<Item> items;
    std::vector<Clip> clips;
};
