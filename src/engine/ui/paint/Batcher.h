#pragma once

#include "engine/base/Box2.h"
#include "engine/ui/paint/DrawList.h"

class Atlas;

/// Cuts a draw list into triangles and groups them for few draw calls. An item joins an earlier group of its kind
/// whenever it overlaps nothing that lies between, so a list of twenty cards takes no more calls than one card.
class Batcher {
public:
    struct Vertex {
        /// x, y and w of clip space.
        Vec3 position;
        /// In the texture; for a panel, in pixels from its middle.
        Vec2 point;
        glm::u8vec4 color;
        glm::u8vec4 outlineColor;
        /// A panel's half width, half height, radius and outline in pixels. A picture's gain and bias.
        Vec4 shape;
        /// A panel's lip and highlight in pixels.
        Vec2 bands;
    };

    enum class Kind { Flat, Panel, Picture };

    struct Batch {
        Kind kind;
        unsigned texture;
        std::vector<Vertex> vertices;
        /// Of each item, in clip space.
        std::vector<Box2> areas;
    };

    Batcher(const DrawList& list, const Mat4& toClipSpace, Vec2 targetSize, Atlas& atlas);

    const std::vector<Batch>& Batches() const { return batches; }

private:
    bool Enter(const DrawList::Item& item, const DrawList& list, const Mat4& toClipSpace);
    void Add(const DrawList::PanelItem& panel);
    void Add(const DrawList::SpriteItem& sprite);
    void Add(const DrawList::TextItem& text);
    void AddGlyphs(const DrawList::TextItem& text, Vec2 origin, bool isOutline);

    /// Notes that `rect` is about to be drawn on, and picks the batch for it. False if it is out of sight.
    bool Begin(const Box2& rect, Kind kind, unsigned texture = 0);
    void AddPicture(const Box2& rect, const Box2& region, Color tint, Fill fill = {}, Vec2 gainAndBias = {1, 0});
    /// `points` is what Vertex::point runs through across `rect`.
    void AddQuad(const Box2& rect, const Box2& points, Vertex vertex, Fill fill = {});
    void Cut(Vec3 halfPlane);
    glm::u8vec4 Pack(Color color) const;

    Atlas& atlas;
    Vec2 targetSize;
    std::vector<Batch> batches;

    // Of the item in hand.
    glm::mat3 projection{1};
    /// A point (x, y, 1) shows if its dot product with each is positive.
    std::vector<Vec3> clipPlanes;
    float opacity = 1;
    float pixelsPerUnit = 1;
    std::size_t batch = 0;

    std::vector<Vec2> polygon, scratch;
};
