/*
 * Turns the items of a draw list into triangles in clip space and gathers them in batches. For
 * each item, Enter works out the projection, pixel scale, opacity and clip planes, which the
 * matching Add and its helpers then read as shared state. An Add calls Begin, which rejects a
 * hidden rectangle or chooses its batch, and then AddQuad, which cuts the rectangle to its fill
 * and clips and appends vertices to that batch. So Begin has to succeed before a quad is added,
 * and the batches have to be drawn in the order they stand in.
 */
#include "engine/ui/paint/Batcher.h"

#include "engine/render/RenderTexture.h"
#include "engine/ui/paint/Atlas.h"
#include "engine/ui/paint/Rasteriser.h"
#include "engine/ui/text/TextLayout.h"

#include <numbers>

namespace {

constexpr Box2 unitBox{{0, 0}, {1, 1}};
constexpr Box2 clipSpace{{-1, -1}, {1, 1}};
constexpr float widestTextOutline = 0.16f;
/// A text's outline hangs low by this share of its width, which reads as a shadow.
constexpr float outlineDrop = 0.25f;
/// The plain middle of a panel with more pixels than this is worth drawing with the cheapest shader.
constexpr float largePanel = 15'000;

/// What a transform does to the plane z = 0: takes (x, y, 1) to (x, y, w).
glm::mat3 Flatten(const Mat4& transform) {
    // The third column is left out because z is 0, and the z row because only x, y and w are
    // needed.
    const auto column = [&](int i) { return Vec3(transform[i].x, transform[i].y, transform[i].w); };
    return {column(0), column(1), column(3)};
}

// In order round the rectangle, since Cut takes consecutive points as the ends of an edge.
std::array<Vec2, 4> Corners(const Box2& rect) {
    return {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)};
}

// The dot product with (p, 1) equals dot(inward, p - through), so it is positive on the inward
// side and zero on the line.
Vec3 HalfPlane(Vec2 through, Vec2 inward) {
    return {inward, -glm::dot(inward, through)};
}

/// The part of `to` that corresponds to `part` of `from`.
Box2 Remap(const Box2& part, const Box2& from, const Box2& to) {
    return {to.At((part.min - from.min) / from.Size()), to.At((part.max - from.min) / from.Size())};
}

/// The convex pieces of a rectangle that a fill shows, each as two half-planes.
std::vector<std::array<Vec3, 2>> FilledPieces(const Box2& rect, Fill fill) {
    const float sign = fill.isReversed ? -1 : 1;
    if (fill.method != FillMethod::Radial) {
        const Vec2 axis = fill.method == FillMethod::Horizontal ? Vec2(1, 0) : Vec2(0, 1);
        // Only the coordinate along the axis counts. Across x from 0 to 10, an amount of 0.3 keeps
        // x up to 3, or from 7 when reversed. The edge is given twice just to fill the pair; the
        // second cut changes nothing.
        const Vec3 edge = HalfPlane(rect.At(Vec2(fill.isReversed ? 1 - fill.amount : fill.amount)), -sign * axis);
        return {{edge, edge}};
    }
    // The half-plane clockwise of a ray that starts at the top: 0 turns gives the right half and
    // 0.25 the lower half. Negating it gives the other side.
    const auto after = [&](float turns) {
        const float angle = turns * 2 * std::numbers::pi_v<float>;
        return HalfPlane(rect.Center(), {sign * std::cos(angle), -std::sin(angle)});
    };
    // Up to half a turn is one wedge: 0.25 keeps what is both right and above, the top right
    // quarter.
    if (fill.amount <= 0.5f)
        return {{after(0), -after(fill.amount)}};
    // More than half a turn is not convex, so it becomes the whole right half and a wedge on the
    // left. An amount of 0.75 adds the lower left quarter.
    return {{after(0), after(0)}, {-after(0), -after(fill.amount)}};
}

} // namespace

Batcher::Batcher(const DrawList& list, const Mat4& toClipSpace, Vec2 targetSize, Atlas& atlas)
    : atlas(atlas), targetSize(targetSize) {
    for (const DrawList::Item& item : list.Items())
        if (Enter(item, list, toClipSpace))
            std::visit([this](const auto& content) { Add(content); }, item.content);
}

bool Batcher::Enter(const DrawList::Item& item, const DrawList& list, const Mat4& toClipSpace) {
    projection = Flatten(toClipSpace * item.transform);
    opacity = item.opacity;
    const Vec2 center = std::visit([](const auto& content) { return content.rect.Center(); }, item.content);
    const float w = (projection * Vec3(center, 1)).z;
    // The determinant over w cubed is how much the projection enlarges area at the centre. Clip
    // space is 2 by 2, hence the target's size over 4. For a plain pixel projection on 800 by 600
    // this is (2/800) * (2/600) * 800 * 600 / 4 = 1.
    const float pixelsPerSquareUnit =
        std::abs(glm::determinant(projection)) / (w * w * w) * targetSize.x * targetSize.y / 4;
    // Drops items squashed to nothing or seen edge-on, and those whose centre is not in front of
    // the eye. Later code divides by the scale, so it must not be zero.
    if (!std::isnormal(pixelsPerSquareUnit) || w <= 0)
        return false;
    pixelsPerUnit = std::sqrt(pixelsPerSquareUnit);

    clipPlanes.clear();
    // Goes from the innermost clip outwards; each one adds four planes, and an empty or edge-on
    // clip hides the item.
    for (int index = item.clip; index != DrawList::noClip; index = list.Clips()[index].parent) {
        const DrawList::Clip& clip = list.Clips()[index];
        const glm::mat3 clipProjection = Flatten(toClipSpace * clip.transform);
        if (clip.rect.IsEmpty() || !std::isnormal(glm::determinant(clipProjection)))
            return false;
        // Takes a point of the item to clip space and back onto the clip's own plane, so item and
        // clip may have different transforms.
        const glm::mat3 toClip = glm::inverse(clipProjection) * projection;
        for (const Vec2 axis : {Vec2(1, 0), Vec2(0, 1)}) {
            // A row vector times the matrix moves the plane instead of the points, so Cut can test
            // corners in the item's own coordinates.
            clipPlanes.push_back(HalfPlane(clip.rect.min, axis) * toClip);
            clipPlanes.push_back(HalfPlane(clip.rect.max, -axis) * toClip);
        }
    }
    return true;
}

void Batcher::Add(const DrawList::PanelItem& panel) {
    const PanelStyle& style = panel.style;
    const Vec2 half = panel.rect.Size() / 2.f;
    const float radius = Math::Clamp(style.radius, 0, std::min(half.x, half.y));
    const Vertex vertex{.color = Pack(style.color),
                        .outlineColor = Pack(style.outlineColor),
                        .shape = Vec4(half, radius, style.outline) * pixelsPerUnit,
                        .bands = Vec2(style.lip, style.highlight) * pixelsPerUnit};
    // Points are measured from the middle of the whole panel, whichever part is drawn, so that the
    // parts together look like one panel.
    const auto add = [&](const Box2& part, Fill fill = {}) {
        const Vec2 center = panel.rect.Center();
        AddQuad(part, {(part.min - center) * pixelsPerUnit, (part.max - center) * pixelsPerUnit}, vertex, fill);
    };

    // Smoothing reaches half a pixel to either side of an edge.
    const float fringe = 0.5f / pixelsPerUnit;
    const Box2 outer = panel.rect.Grown(fringe);
    if (!Begin(outer, Kind::Panel))
        return;
    // What is left inside the outline, corner rows, lip and highlight. At one pixel per unit, a
    // 300 by 200 panel with radius 20, outline 2 and lip 4 leaves 295 by 155, or 45,725 pixels,
    // enough for the grid below.
    Box2 middle = panel.rect.Grown(-style.outline - fringe);
    const float cornerHeight = std::max(radius - style.outline, 0.f);
    middle.min.y += cornerHeight + style.lip;
    middle.max.y -= cornerHeight + style.highlight;
    const float middlePixels = middle.Width() * middle.Height() * pixelsPerUnit * pixelsPerUnit;
    // Emptiness is tested on its own, as two negative sides would multiply to a positive area.
    if (panel.fill.amount < 1 || middle.IsEmpty() || middlePixels < largePanel)
        return add(outer, panel.fill);

    // Cut as a grid, so that neighbours share their corners exactly and no crack opens when it is turned.
    const std::array stops{outer.min, middle.min, middle.max, outer.max};
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            if (x != 1 || y != 1)
                add({{stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}});
    // This Begin changes the current batch, so it has to follow the eight outer pieces.
    if (style.color.a > 0 && Begin(middle, Kind::Flat))
        add(middle);
}

void Batcher::Add(const DrawList::SpriteItem& sprite) {
    if (const Ref<RenderTexture>& texture = sprite.sprite.Texture()) {
        if (texture->Drawn() && Begin(sprite.rect, Kind::Picture, texture->Drawn()->Picture().Name()))
            AddPicture(sprite.rect, unitBox, sprite.tint, sprite.fill);
    } else if (Begin(sprite.rect, Kind::Picture, atlas.TextureName())) {
        // The longer side decides which size of the sprite is asked of the atlas, and only once
        // Begin has found it in sight.
        const float pixels = std::max(sprite.rect.Width(), sprite.rect.Height()) * pixelsPerUnit;
        AddPicture(sprite.rect, atlas.FindSprite(sprite.sprite.Name(), pixels), sprite.tint, sprite.fill);
    }
}

void Batcher::Add(const DrawList::TextItem& text) {
    const auto& pieces = text.layout->Pieces();
    if (pieces.empty())
        return;
    // Pieces are placed relative to the top left corner.
    const Vec2 origin = text.rect.At({0, 1});
    Box2 area{pieces[0].position, pieces[0].position};
    for (const TextLayout::Piece& piece : pieces) {
        // A generous guess at the ink around each piece, since Begin needs bounds before glyphs
        // are looked up. Characters not yet visible count too.
        area.min = glm::min(area.min, piece.position - piece.size * Vec2(0.25f, 0.45f));
        area.max = glm::max(area.max, piece.position + piece.size * 1.25f);
    }
    if (!Begin({origin + area.min, origin + area.max}, Kind::Picture, atlas.TextureName()))
        return;

    // Glyph colours below leave out the paint's alpha because it is applied here, once, to
    // everything in the text. Enter sets the opacity anew for the next item.
    opacity *= text.paint.color.a;
    // All outlines go first, or each would cut into the letter before it.
    if (text.paint.outline > 0 || text.paint.lightOutline > 0)
        AddGlyphs(text, origin, true);
    for (const TextLayout::Piece& piece : pieces) {
        if (piece.sprite && piece.character < text.paint.visibleCharacters) {
            const Box2 rect{origin + piece.position, origin + piece.position + piece.size};
            AddPicture(rect, atlas.FindSprite(piece.sprite.Name(), piece.size * pixelsPerUnit), {});
        }
    }
    AddGlyphs(text, origin, false);
}

void Batcher::AddGlyphs(const DrawList::TextItem& text, Vec2 origin, bool isOutline) {
    for (const TextLayout::Piece& piece : text.layout->Pieces()) {
        // A size of zero would also divide by zero below.
        if (piece.sprite || piece.size <= 0 || piece.character >= text.paint.visibleCharacters)
            continue;
        float outline = 0;
        if (isOutline) {
            // The text's own outline wins; without one, only pieces with a light colour tag get
            // the light outline.
            outline = text.paint.outline > 0                 ? text.paint.outline
                      : piece.color && IsLight(*piece.color) ? text.paint.lightOutline
                                                             : 0;
            if (outline <= 0)
                continue;
            outline = std::min(outline, widestTextOutline);
        }
        const Atlas::Glyph& glyph = atlas.FindGlyph(piece.glyph);
        const float pixelsPerEm = piece.size * pixelsPerUnit;
        // Only as much of the field is drawn as can show.
        const Box2 extent = glyph.extent.Grown(std::min(outline + 0.75f / pixelsPerEm - Rasteriser::fieldReach, 0.f));
        const Vec2 pen = origin + piece.position - Vec2(0, outline * outlineDrop * piece.size);

        // The field runs from 0 to 1 over twice its reach, so the gain turns a field value into
        // pixels.
        const float gain = 2 * Rasteriser::fieldReach * pixelsPerEm;
        // On the glyph's edge the field is 0.5, and 0.5 * gain + bias comes to 0.5 plus the
        // outline in pixels: half covered without an outline. The bias is kept from going above 0,
        // so that an empty field stays clear in small text.
        const float bias = std::min(0.5f + outline * pixelsPerEm - gain / 2, 0.f);
        Color color = piece.color.value_or(text.paint.color.WithAlpha(1));
        if (isOutline)
            color = text.paint.outlineColor.WithAlpha(text.paint.outlineColor.a * color.a);
        AddPicture({pen + extent.min * piece.size, pen + extent.max * piece.size},
                   Remap(extent, glyph.extent, glyph.region), color, {}, {gain, bias});
    }
}

bool Batcher::Begin(const Box2& rect, Kind kind, unsigned texture) {
    const auto corners = Corners(rect);
    // Hidden if all four corners lie beyond one plane. A rectangle that passes may still be cut
    // away entirely later.
    for (const Vec3 plane : clipPlanes)
        if (std::ranges::all_of(corners, [&](Vec2 corner) { return glm::dot(plane, Vec3(corner, 1)) <= 0; }))
            return false;
    Box2 area{clipSpace.max, clipSpace.min};
    for (const Vec2 corner : corners) {
        const Vec3 point = projection * Vec3(corner, 1);
        // Dividing by a w that is not positive would mirror the point, so one such corner drops
        // the whole rectangle.
        if (point.z <= 0)
            return false;
        area = {glm::min(area.min, Vec2(point) / point.z), glm::max(area.max, Vec2(point) / point.z)};
    }
    if (area.Intersection(clipSpace).IsEmpty())
        return false;

    // The size stands for "none found". Going backwards, the match is tested before the overlap,
    // because joining an overlapped batch still draws later than its contents. With a panel batch
    // and then a picture batch, a new panel joins the first unless it overlaps a picture; then it
    // starts a third.
    batch = batches.size();
    const auto overlaps = [&](const Box2& other) { return !area.Intersection(other).IsEmpty(); };
    for (std::size_t i = batches.size(); i-- > 0;) {
        if (batches[i].kind == kind && batches[i].texture == texture)
            batch = i;
        if (std::ranges::any_of(batches[i].areas, overlaps))
            break;
    }
    if (batch == batches.size())
        batches.push_back({.kind = kind, .texture = texture});
    batches[batch].areas.push_back(area);
    return true;
}

void Batcher::AddPicture(const Box2& rect, const Box2& region, Color tint, Fill fill, Vec2 gainAndBias) {
    if (!region.IsEmpty())
        AddQuad(rect, region, {.color = Pack(tint), .shape = Vec4(gainAndBias, 0, 0)}, fill);
}

void Batcher::AddQuad(const Box2& rect, const Box2& points, Vertex vertex, Fill fill) {
    const auto emit = [&](Vec2 corner) {
        vertex.position = projection * Vec3(corner, 1);
        // Taken from the corner's place in the rectangle, so a cut reveals less of a picture
        // instead of squeezing it.
        vertex.point = points.At((corner - rect.min) / rect.Size());
        batches[batch].vertices.push_back(vertex);
    };
    const auto addPiece = [&](std::span<const Vec3> halfPlanes) {
        const auto corners = Corners(rect);
        polygon.assign(corners.begin(), corners.end());
        for (const Vec3 plane : halfPlanes)
            Cut(plane);
        for (const Vec3 plane : clipPlanes)
            Cut(plane);
        // A fan from the first corner works because cutting a convex shape by half-planes keeps it
        // convex. Fewer than three corners left give no triangles.
        for (std::size_t i = 2; i < polygon.size(); ++i)
            for (const Vec2 corner : {polygon[0], polygon[i - 1], polygon[i]})
                emit(corner);
    };
    if (fill.amount >= 1)
        return addPiece({});
    for (const auto& piece : FilledPieces(rect, fill))
        addPiece(piece);
}

// Walks the edges, keeping corners on or inside the line and adding a point wherever an edge
// crosses it.
void Batcher::Cut(Vec3 halfPlane) {
    scratch.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i], to = polygon[(i + 1) % polygon.size()];
        const float fromDepth = glm::dot(halfPlane, Vec3(from, 1)), toDepth = glm::dot(halfPlane, Vec3(to, 1));
        if (fromDepth >= 0)
            scratch.push_back(from);
        // Depths of 3 and -1 put the crossing 3/4 of the way along. The signs differ here, so the
        // divisor is not zero.
        if ((fromDepth >= 0) != (toDepth >= 0))
            scratch.push_back(from + (to - from) * (fromDepth / (fromDepth - toDepth)));
    }
    polygon.swap(scratch);
}

glm::u8vec4 Batcher::Pack(Color color) const {
    // Colour and alpha are scaled alike, as premultiplied colours need. Adding 0.5 makes the
    // truncating conversion round: 0.5 becomes 128.
    return glm::clamp(Rasteriser::Premultiplied(color) * opacity, 0.f, 1.f) * 255.f + 0.5f;
}
