// Hands the canvases to the painter: one list for those in the world and one for those on the screen.

#include "engine/base/Global.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/paint/DrawList.h"
#include "engine/ui/paint/Painter.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

/// Kept between frames for its memory.
Global<DrawList> drawList;

/// Outlines and long texts reach a little beyond their rectangles.
constexpr float overhang = 64;
/// A canvas in the world is drawn while its object is this near the picture, as a share of the picture.
constexpr float worldOverhang = 0.5f;

void Add(const Canvas& canvas, const Mat4& toTarget) {
    DrawList& list = *drawList;
    const auto enter = [&](Rect& rect, const Inherited& inherited) {
        if (inherited.tint.a <= 0)
            return false;
        if (rect.Widgets().empty())
            return true;
        const SceneObject& object = rect.Object();
        list.SetTransform(glm::translate(toTarget * object.WorldMatrix(), Vec3(inherited.nudge, 0)));
        list.SetOpacity(inherited.tint.a);
        if (inherited.isInWorld
            || !Screen::BoxAround(rect.Bounds(), object, false).Grown(overhang).Intersection(inherited.clip).IsEmpty())
            for (const Ref<Widget>& widget : rect.Widgets())
                if (widget && widget->IsEnabled())
                    widget->Draw(list, inherited.tint.WithAlpha(1));
        if (rect.AnyWidget(&Widget::Clips))
            list.PushClip(rect.Bounds());
        return true;
    };
    canvas.Walk(enter, [&](Rect& rect) {
        if (rect.AnyWidget(&Widget::Clips))
            list.PopClip();
    });
}

bool Sees(const Camera& camera, const SceneObject& object) {
    const Vec3 seen = camera.WorldToViewport(object.Position());
    return camera.Shows(object.Layer()) && seen.z > 0 && Box2{Vec2(0), Vec2(1)}.Grown(worldOverhang).Contains(seen);
}

void DrawWorldCanvases(const DrawView& view) {
    drawList->Clear();
    for (const Ref<Canvas>& canvas : Canvas::Layers())
        if (canvas->IsInWorld() && Sees(*view.camera, canvas->Object()))
            Add(*canvas, Mat4(1));
    Painter::Paint(*drawList, view.size, view.viewProjection);
}
REGISTER_DRAW(DrawPass::WorldCanvases, DrawWorldCanvases);

void DrawScreenCanvases(const DrawView& view) {
    const Mat4 toPixels =
        glm::scale(glm::translate(Mat4(1), Vec3(Screen::ToPixels(Vec2(0)), 0)), Vec3(Vec2(Screen::PixelsPerUnit()), 0));
    drawList->Clear();
    for (const Ref<Canvas>& canvas : Canvas::Layers())
        if (!canvas->IsInWorld())
            Add(*canvas, toPixels);
    Painter::Paint(*drawList, view.size);
}
REGISTER_DRAW(DrawPass::ScreenCanvases, DrawScreenCanvases);

} // namespace
